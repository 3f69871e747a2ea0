// The private-profile file format, in one place: how a line is classified, how names match and
// how the lines a writer adds are spelled. Everything here works on Windows-1252 bytes as they
// lie in the file; the UTF-8 conversion happens at the API boundary (profile.h).
//
//   [section]        a header; the name lies between '[' and the first ']'
//   key=value        an entry; key and value are taken without the blanks around them
//   ; text           a comment
// Blank lines and any other line are kept as they are but mean nothing.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ini {

enum class LineKind { kBlank, kComment, kSection, kEntry, kOther };

// One classified line. name and value view into the line text given to parseLine.
struct Line {
  LineKind kind = LineKind::kBlank;
  std::string_view name;   // section or key name, trimmed; empty for other kinds
  std::string_view value;  // entry value, trimmed, quotes still on; empty for other kinds
};

// Classifies one line (without its line end).
Line parseLine(std::string_view text);

// The bytes of a file in the code page the layer reads (Windows-1252). A file an editor saved
// as UTF-8, with its byte-order mark or, as editors on Linux save it, without one but with
// nothing else than well-formed UTF-8 beyond ASCII, or as UTF-16 with its byte-order mark
// (Notepad's "Unicode", which Windows reads too), is converted when every character has a
// place in the code page, so that its letters read as written and a write leaves one code page
// in it; any other file (and such a file holding other characters) is returned as it is.
std::string fromFileBytes(std::string bytes);

// Splits file bytes into lines, accepting CR LF and LF ends. The views point into bytes.
// A last line without a line end counts; an empty file has no lines. A UTF-8 byte-order mark
// before the first line is no part of it.
std::vector<std::string_view> splitLines(std::string_view bytes);

// Every line is written with this end.
inline constexpr std::string_view kLineEnd = "\r\n";

// True when two names are equal ignoring the case of Windows-1252 letters (A-Z, À-Þ, Š, Œ, Ž, Ÿ).
bool sameName(std::string_view a, std::string_view b);
// The name with those letters in lower case: sameName(a, b) == (foldName(a) == foldName(b)).
std::string foldName(std::string_view name);

// Drops blanks (space, tab) at both ends.
std::string_view trimBlanks(std::string_view s);

// A value wholly enclosed in a matching pair of single or double quotes, without them;
// any other value unchanged.
std::string_view unquote(std::string_view value);

// The lines a writer adds. REQUIRES: the parts passed checkSection/checkEntry.
std::string sectionLine(std::string_view section);
std::string entryLine(std::string_view key, std::string_view value);

// Whether a name or value can be written so that it reads back the same: no line breaks, no ']'
// in a section name, no '=' in a key, and no key that would read as a comment or a header.
// Returns EINVAL otherwise. Names are given trimmed.
std::error_code checkSection(std::string_view section);
std::error_code checkEntry(std::string_view key, std::string_view value);

}  // namespace ini
