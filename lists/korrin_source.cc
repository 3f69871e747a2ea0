#include "lists/korrin_source.h"

#include <optional>

#include "lists/list_file.h"

namespace lists {
namespace {

constexpr std::size_t kCallWidth = 13;
constexpr std::size_t kInfoWidth = 100;

std::string fixed(const std::string& line, std::size_t from, std::size_t width) {
  std::string out = from < line.size() ? line.substr(from, width) : std::string();
  out.resize(width, ' ');
  return out;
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
      if (line.size() < kCallWidth || line[kCallWidth - 1] != ' ') {
        source.outcome = KorrinSource::Outcome::kWrongFormat;
        source.entries.clear();
        return source;
      }
    }
    if (line.empty()) continue;
    source.entries.push_back({fixed(line, 0, kCallWidth), fixed(line, kCallWidth, kInfoWidth)});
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
