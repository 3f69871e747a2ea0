// The DIG member list as its text file gives it: a semicolon file whose header line begins with
// "LFDNR" in double quotes and names the columns, or a comma file without a header in a fixed
// column order. The whole file is read and checked before the table is touched.
#pragma once

#include <string>
#include <vector>

namespace lists {

struct DigMember {
  std::string number;     // DIGNR
  std::string call;       // CALL_AKT
  std::string firstName;  // VORNAME
  std::string dok;        // DOK
  std::string silentKey;  // SK
};

struct DigSource {
  enum class Outcome { kUnreadable, kWrongFormat, kRead };
  Outcome outcome = Outcome::kUnreadable;
  std::vector<DigMember> members;  // in file order
  int skippedLines = 0;            // data lines with fewer fields than the columns need
  std::string refusal;  // kUnreadable: why, for a name that is no plain file (list_file.h)
};

// Reads the file at `path`. A line is cleaned before it is split: double quotes, the text "NULL"
// and the two characters "\N" are removed wherever they stand. Empty lines (blanks or separators
// only, too) are passed over. Values and header names lose the blanks around them; the callsign is
// upper-cased.
DigSource readDigSource(const std::string& path);

// The same from the file's text (lines ending in CR LF or LF).
DigSource parseDigSource(const std::string& text);

}  // namespace lists
