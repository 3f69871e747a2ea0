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

void removeAll(std::string& s, std::string_view what) {
  for (std::size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}

std::string cleaned(std::string line) {
  removeAll(line, "\"");
  removeAll(line, "NULL");
  removeAll(line, "\\N");
  return line;
}

std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = line.find(separator, start);
    fields.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return fields;
    start = at + 1;
  }
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
    start = end + 1;
  }
  return out;
}

}  // namespace

DigSource parseDigSource(const std::string& text) {
  DigSource source;
  const std::vector<std::string> all = lines(text);
  if (all.empty()) {
    source.outcome = DigSource::Outcome::kWrongFormat;
    return source;
  }
  const std::string first = xbase::UPPER(all.front());
  const bool header = first.starts_with("\"LFDNR\"");
  const char separator = header ? ';' : ',';
  std::array<std::size_t, 5> columns{};  // 0-based
  if (header) {
    const std::vector<std::string> names = split(cleaned(first), ';');
    for (std::size_t c = 0; c < kHeaderNames.size(); ++c) {
      auto found = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
        return n.starts_with(kHeaderNames[c]);
      });
      if (found == names.end()) {
        source.outcome = DigSource::Outcome::kWrongFormat;
        return source;
      }
      columns[c] = std::size_t(found - names.begin());
    }
  } else {
    if (split(first, ',').size() < kCommaColumns.back()) {
      source.outcome = DigSource::Outcome::kWrongFormat;
      return source;
    }
    for (std::size_t c = 0; c < columns.size(); ++c) columns[c] = kCommaColumns[c] - 1;
  }
  const std::size_t needed = *std::max_element(columns.begin(), columns.end()) + 1;
  for (std::size_t i = header ? 1 : 0; i < all.size(); ++i) {
    if (all[i].empty()) continue;
    const std::vector<std::string> f = split(cleaned(all[i]), separator);
    if (f.size() < needed) {
      ++source.skippedLines;
      continue;
    }
    source.members.push_back(
        {f[columns[0]], f[columns[1]], f[columns[2]], f[columns[3]], f[columns[4]]});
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
