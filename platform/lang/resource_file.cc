/*
 * Turns resource text into a table of numbered messages, or into an error that names the faulty
 * line. parseResourceFile reads the whole file as bytes and passes them to parseResource, which
 * cuts them into lines and checks the number, the encoding and the escapes before it stores a
 * text. Every fault leaves through failure(), which builds a fresh result, so texts already read
 * from a bad file never reach the caller.
 */
#include "platform/lang/resource_file.h"

#include <fstream>
#include <iterator>

#include "platform/xbase/codepage.h"

namespace lang {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// nextChar reads an invalid byte as a Windows-1252 character, which re-encodes differently.
bool validUtf8(std::string_view s) {
  return xbase::fromChars(xbase::toChars(s)) == s;
}

// Decodes the escapes of one text; false on a backslash that starts no known escape.
bool unescape(std::string_view raw, std::string& out) {
  out.clear();
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      out.push_back(raw[i]);
      continue;
    }
    // A backslash as the last character has nothing to escape, so the text is refused.
    if (++i == raw.size()) return false;
    if (raw[i] == 'n')
      out.push_back('\n');
    else if (raw[i] == '\\')
      out.push_back('\\');
    else
      return false;
  }
  return true;
}

ParseResult failure(int line, std::string error) {
  ParseResult r;
  r.errorLine = line;
  r.error = std::move(error);
  return r;
}

}  // namespace

ParseResult parseResource(std::string_view content) {
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  ParseResult result;
  int lineNo = 0;
  std::string text;
  while (!content.empty()) {
    std::size_t end = content.find('\n');
    // On a last line without a line feed `end` is npos, and substr then takes all that is left.
    std::string_view line = content.substr(0, end);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    ++lineNo;
    if (line.ends_with('\r')) line.remove_suffix(1);

    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;

    // The first '=' ends the number; later ones belong to the text, so "5=c=d" gives "c=d".
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return failure(lineNo, "missing '='");
    std::string_view digits = line.substr(0, eq);
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow.
    if (digits.empty() || digits.size() > 9) return failure(lineNo, "bad message number");
    int number = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return failure(lineNo, "bad message number");
      number = number * 10 + (c - '0');
    }
    std::string_view raw = line.substr(eq + 1);
    if (!validUtf8(raw)) return failure(lineNo, "text is not UTF-8");
    if (!unescape(raw, text)) return failure(lineNo, "unknown escape");
    // emplace leaves an existing entry alone and reports it. Numbers are compared by value, so
    // "7=" and "007=" collide.
    if (!result.texts.emplace(number, text).second)
      return failure(lineNo, "number " + std::to_string(number) + " repeated");
  }
  result.ok = true;
  return result;
}

ParseResult parseResourceFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure(0, "cannot read " + path);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return failure(0, "cannot read " + path);
  return parseResource(content);
}

}  // namespace lang
