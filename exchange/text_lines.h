// An ASCII import file as text lines, and the fields of one line. A file that is valid UTF-8 is
// read as such, any other as Windows-1252; lines end at CR LF, LF or CR alone, and a last line
// without an end counts. Columns count characters, not bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qsoimport {

// True when `bytes` are valid UTF-8 (plain ASCII included).
bool isUtf8(std::string_view bytes);

// The file's bytes as UTF-8 text.
std::string decodeImportText(std::string_view bytes);

// The lines of `text`, without their ends; a final line end adds no empty line.
std::vector<std::string> splitImportLines(std::string_view text);

// True when the line is empty or holds only blanks and tabs: it gives no record.
bool blankLine(std::string_view line);

// The characters from column `start` (1 is the first; 0 counts as 1) on, at most `length` of
// them; "" when the start lies beyond the line.
std::string fixedField(std::string_view line, int start, int length);

// Field `field` (0 and 1 both the first) of a delimited line, blanks kept; "" beyond the last
// field. A field whose first character is `textEnd` runs to the text end that closes it:
// delimiters inside do not split it, a doubled text end inside stands for one, and text after the
// closing text end up to the next delimiter is kept. An unclosed field runs to the end of the
// line. An empty `textEnd` encloses nothing; an empty `delimiter` leaves the line one field.
std::string delimitedField(std::string_view line, int field, std::string_view delimiter,
                           std::string_view textEnd);

}  // namespace qsoimport
