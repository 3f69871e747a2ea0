#include "awards/statistics/number_count.h"

#include <algorithm>
#include <map>

#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"

namespace awards::statistics {

const std::array<NumberCategory, kCategoryCount> kNumberCategories = {{
    {"CALLSIGN", 0, 10, 8, 2182, 2183, 2511, 2184, 2512, 2200, "VELSTATCSCB", "VELSTATCSWKD",
     "VELSTATCSCFD"},
    {"DOK", 0, 12, 7, 2185, 2186, 2514, 2187, 2515, 2201, "VELSTATDOKCB", "VELSTATDOKWKD",
     "VELSTATDOKCFD"},
    {"LOCATOR", 4, 5, 16, 2188, 2189, 2516, 2190, 2517, 2202, "VELSTATSQUARECB", "VELSTATSQRWKD",
     "VELSTATSQRCFD"},
    {"LOCATOR", 0, 8, 10, 2191, 2192, 2518, 2193, 2519, 2203, "VELSTATLOCATORCB", "VELSTATLOCWKD",
     "VELSTATLOCCFD"},
    {"DXCC", 0, 8, 10, 2194, 2195, 2520, 2196, 2521, 2204, "VELSTATCOUNTRYCB", "VELSTATCOUNTRYWKD",
     "VELSTATCOUNTRYCFD"},
}};

char qslRank(std::string_view eqsl) {
  if (eqsl == "N" || eqsl == "J" || eqsl == "E") return eqsl[0];
  return eqsl == "R" ? 'E' : 'J';
}

bool isCardReceived(std::string_view eqsl) {
  return qslRank(eqsl) == 'E';
}

namespace {

bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::array<CategoryCount, kCategoryCount> countNumbers(table::WorkArea& log,
                                                       const NumberStatRun& run) {
  // Keys hold the stored Windows-1252 bytes, so std::string's order is the index's byte order.
  std::array<std::map<std::string, bool>, kCategoryCount> seen;
  std::array<int, kCategoryCount> fieldPos{};
  for (int c = 0; c < kCategoryCount; ++c)
    if (run.categories[c]) fieldPos[c] = log.fieldPos(kNumberCategories[c].field);
  const int bandPos = log.fieldPos("BAND");
  const int modePos = log.fieldPos("MODE");
  const int eqslPos = log.fieldPos("EQSL");
  const std::string mode = xbase::utf8ToCp1252(run.mode);

  for (log.goTop(); !log.eof(); log.skip()) {
    const xbase::Value band = log.fieldGet(bandPos);
    const int number = band.isNumber() ? static_cast<int>(band.asNumber()) : -1;
    if (std::find(run.bands.begin(), run.bands.end(), number) == run.bands.end()) continue;
    if (!mode.empty() && trimRight(log.fieldGetRaw(modePos)) != mode) continue;
    const bool received = isCardReceived(trimRight(log.fieldGetRaw(eqslPos)));
    for (int c = 0; c < kCategoryCount; ++c) {
      if (!fieldPos[c]) continue;
      std::string value = log.fieldGetRaw(fieldPos[c]);
      if (kNumberCategories[c].valueWidth)
        value.resize(std::min<std::size_t>(value.size(), kNumberCategories[c].valueWidth));
      if (blank(value)) continue;
      auto [it, added] = seen[c].try_emplace(std::move(value), received);
      if (!added && received) it->second = true;
    }
  }

  std::array<CategoryCount, kCategoryCount> out;
  for (int c = 0; c < kCategoryCount; ++c) {
    for (const auto& [value, confirmed] : seen[c]) {
      out[c].values.push_back({xbase::cp1252ToUtf8(value), confirmed});
      ++out[c].worked;
      if (confirmed) ++out[c].confirmed;
    }
  }
  return out;
}

std::vector<int> chosenBandItems(const std::vector<bool>& selected) {
  std::vector<int> items;
  const bool all = !selected.empty() && selected[0];
  for (int i = 1; i < static_cast<int>(selected.size()); ++i)
    if (all || selected[i]) items.push_back(i);
  return items;
}

void applyBandClick(std::vector<bool>& selected, int clicked) {
  if (selected.empty()) return;
  if (clicked != 0) selected[0] = false;
  if (std::none_of(selected.begin(), selected.end(), [](bool on) { return on; }))
    selected[0] = true;
}

}  // namespace awards::statistics
