// The published Korrin QSL-manager list as text: one entry a line, the callsign in columns 1-13
// (column 13 blank) and the manager text in columns 14-113. The file is read whole before any
// table is touched.
#pragma once

#include <string>
#include <vector>

namespace lists {

struct KorrinEntry {
  std::string callsign;  // 13 characters, blank-padded, upper case
  std::string infoText;  // 100 characters, blank-padded; text past column 113 is dropped
};

struct KorrinSource {
  enum class Outcome { kUnreadable, kWrongFormat, kRead };
  Outcome outcome = Outcome::kUnreadable;
  std::vector<KorrinEntry> entries;  // in file order; empty lines give none
  std::string refusal;  // kUnreadable: why, for a name that is no plain file (list_file.h)
};

// Only the first line is checked: it must have at least 13 characters, the 13th a blank.
KorrinSource parseKorrinSource(const std::string& text);

// The same from the file at `path`; kUnreadable when it is missing or cannot be read (with
// the refusal of a folder, FIFO or device).
KorrinSource readKorrinSource(const std::string& path);

}  // namespace lists
