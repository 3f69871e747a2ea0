#include "lists/korrin_source.h"

#include <optional>

#include "lists/list_file.h"
#include "platform/xbase/strings.h"

namespace lists {
namespace {

constexpr int kCallWidth = 13;
constexpr int kInfoWidth = 100;

// Columns count characters, so that a UTF-8 list (or a Windows-1252 one: a byte that starts no
// UTF-8 sequence is one character) keeps every text in its place.
std::string fixed(const std::string& line, int from, int width) {
  return xbase::PADR(xbase::SUBSTR(line, from + 1, width), width);
}

}  // namespace

KorrinSource parseKorrinSource(const std::string& text) {
  KorrinSource source;
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      first = false;
      if (xbase::LEN(line) < kCallWidth || xbase::SUBSTR(line, kCallWidth, 1) != " ") {
        source.outcome = KorrinSource::Outcome::kWrongFormat;
        source.entries.clear();
        return source;
      }
    }
    if (line.empty()) continue;
    // The readers seek callsigns in upper case: one the list wrote in small letters would never
    // be found.
    source.entries.push_back(
        {xbase::UPPER(fixed(line, 0, kCallWidth)), fixed(line, kCallWidth, kInfoWidth)});
  }
  source.outcome = first ? KorrinSource::Outcome::kWrongFormat : KorrinSource::Outcome::kRead;
  return source;
}

KorrinSource readKorrinSource(const std::string& path) {
  KorrinSource source;
  const std::optional<std::string> text = readListFile(path, source.refusal);
  return text ? parseKorrinSource(*text) : source;
}

}  // namespace lists
