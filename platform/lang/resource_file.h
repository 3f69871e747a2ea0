// The language resource format: UTF-8 text, one "number=text" line per message. Blank lines and
// lines whose first non-blank character is '#' are ignored. In a text, "\n" is a line break and
// "\\" a backslash; any other backslash makes the line malformed. The text runs to the end of the
// line unchanged (leading and trailing blanks are part of it; a CR before the LF is not).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace lang {

using TextTable = std::unordered_map<int, std::string>;

struct ParseResult {
  bool ok = false;
  TextTable texts;    // every text of the file; empty when !ok
  int errorLine = 0;  // 1-based line of the first fault; 0 when the file could not be read
  std::string error;  // what is wrong with that line
};

// Parses resource text. Fails at the first malformed line, invalid UTF-8 or repeated number.
ParseResult parseResource(std::string_view content);

// Reads and parses the file at `path`; a file that cannot be read fails with errorLine 0.
ParseResult parseResourceFile(const std::string& path);

}  // namespace lang
