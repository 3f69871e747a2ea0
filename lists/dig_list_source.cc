#include "lists/dig_list_source.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "lists/list_file.h"
#include "platform/xbase/strings.h"

namespace lists {
namespace {

// The five columns in the order of DigMember; header names and comma positions (1-based).
constexpr std::array<std::string_view, 5> kHeaderNames = {"DIG_NR", "CALL", "VORNAME", "DOK",
                                                          "SIL"};
constexpr std::array<std::size_t, 5> kCommaColumns = {3, 4, 6, 8, 12};

// Removes `what` until none is left, a match that a removal brings together included, in one
// pass: each character is kept and the kept text loses `what` as soon as it ends with it. For a
// text without an overlap with itself, as these are, that is what removing the first match over
// and over gives.
void removeAll(std::string& s, std::string_view what) {
  std::size_t kept = 0;
  for (char c : s) {
    s[kept++] = c;
    if (kept >= what.size() && std::string_view(s.data() + kept - what.size(), what.size()) == what)
      kept -= what.size();
  }
  s.resize(kept);
}

std::string cleaned(std::string line) {
  removeAll(line, "\"");
  removeAll(line, "NULL");
  removeAll(line, "\\N");
  return line;
}

// The fields of `line`, at most `limit` of them: a line of a million separators costs no more
// than the columns it is read for.
std::vector<std::string> split(const std::string& line, char separator,
                               std::size_t limit = std::string::npos) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (fields.size() < limit) {
    const std::size_t at = line.find(separator, start);
    fields.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return fields;
}

// The next line of `text` from `start` on, without its CR LF or LF; `start` moves past it.
std::string nextLine(const std::string& text, std::size_t& start) {
  std::size_t end = text.find('\n', start);
  if (end == std::string::npos) end = text.size();
  std::string line = text.substr(start, end - start);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  start = end + 1;
  return line;
}

// Each header name's column: the first field that begins with it. False when one is missing.
bool headerColumns(const std::string& header, std::array<std::size_t, 5>& columns) {
  std::array<bool, 5> found{};
  std::size_t start = 0;
  for (std::size_t column = 0;; ++column) {
    const std::size_t at = header.find(';', start);
    // Spreadsheets write "; " between the names as readily as ";".
    const std::string name = xbase::ALLTRIM(
        header.substr(start, at == std::string::npos ? std::string::npos : at - start));
    for (std::size_t c = 0; c < kHeaderNames.size(); ++c) {
      if (found[c] || !name.starts_with(kHeaderNames[c])) continue;
      found[c] = true;
      columns[c] = column;
    }
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return std::all_of(found.begin(), found.end(), [](bool f) { return f; });
}

}  // namespace

DigSource parseDigSource(const std::string& text) {
  DigSource source;
  if (text.empty()) {
    source.outcome = DigSource::Outcome::kWrongFormat;
    return source;
  }
  std::size_t next = 0;
  const std::string first = xbase::UPPER(nextLine(text, next));
  const bool header = first.starts_with("\"LFDNR\"");
  const char separator = header ? ';' : ',';
  std::array<std::size_t, 5> columns{};  // 0-based
  if (header) {
    if (!headerColumns(cleaned(first), columns)) {
      source.outcome = DigSource::Outcome::kWrongFormat;
      return source;
    }
  } else {
    if (split(first, ',', kCommaColumns.back()).size() < kCommaColumns.back()) {
      source.outcome = DigSource::Outcome::kWrongFormat;
      return source;
    }
    for (std::size_t c = 0; c < columns.size(); ++c) columns[c] = kCommaColumns[c] - 1;
    next = 0;  // the first line is a member too
  }
  const std::size_t needed = *std::max_element(columns.begin(), columns.end()) + 1;
  while (next < text.size()) {
    const std::string line = cleaned(nextLine(text, next));
    // Spreadsheets save an empty row as separators alone: no member, and no fault either.
    if (line.find_first_not_of(std::string(" ") + separator) == std::string::npos) continue;
    std::vector<std::string> f = split(line, separator, needed);
    if (f.size() < needed) {
      ++source.skippedLines;
      continue;
    }
    // Blanks around a separator belong to no value: a callsign stored as " DL1ABC" would never
    // be found. The look-ups seek callsigns in upper case, whatever case the list wrote.
    for (std::string& value : f) value = xbase::ALLTRIM(value);
    source.members.push_back(
        {f[columns[0]], xbase::UPPER(f[columns[1]]), f[columns[2]], f[columns[3]], f[columns[4]]});
  }
  source.outcome = DigSource::Outcome::kRead;
  return source;
}

DigSource readDigSource(const std::string& path) {
  DigSource source;
  const std::optional<std::string> text = readListFile(path, source.refusal);
  return text ? parseDigSource(*text) : source;
}

}  // namespace lists
