#include "cluster/spot_filter.h"

#include <algorithm>
#include <cctype>

namespace cluster {
namespace {

constexpr std::size_t kBandKeyPrefix = 14;  // "PacketSpotBand"

// The runtime's reading of a number: leading blanks skipped, then the digits that follow.
int leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    n = n * 10 + (text[i] - '0');
  return n;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::vector<SpotFilterRow> buildSpotFilter(
    const std::vector<std::pair<std::string, std::string>>& entries,
    const ContinentLists& continents) {
  std::vector<SpotFilterRow> rows;
  for (const auto& [key, stored] : entries) {
    SpotFilterRow row;
    row.band = key.size() > kBandKeyPrefix ? leadingNumber(key.substr(kBandKeyPrefix)) : 0;
    const std::string marks = upper(stored);
    if (marks.find("CONT_") != std::string::npos) {
      if (marks.find("CONT_ALL") != std::string::npos) {
        row.allEntities = true;
      } else {
        const std::pair<const char*, const std::string*> lists[] = {
            {"CONT_AF", &continents.af}, {"CONT_AS", &continents.as}, {"CONT_EU", &continents.eu},
            {"CONT_NA", &continents.na}, {"CONT_SA", &continents.sa}, {"CONT_OC", &continents.oc}};
        for (const auto& [mark, list] : lists)
          if (marks.find(mark) != std::string::npos) row.entities += *list;
      }
    } else {
      row.entities = stored;
      std::replace(row.entities.begin(), row.entities.end(), '_', ' ');
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool spotterPasses(const std::vector<SpotFilterRow>& filter, int band,
                   std::string_view spotterDxcc) {
  const auto row = std::find_if(filter.begin(), filter.end(),
                                [band](const SpotFilterRow& r) { return r.band == band; });
  if (row == filter.end() || row->allEntities) return true;
  return row->entities.find(spotterDxcc) != std::string::npos;
}

}  // namespace cluster
