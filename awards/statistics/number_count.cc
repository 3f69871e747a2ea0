#include "awards/statistics/number_count.h"

#include <algorithm>
#include <cstring>

#include "platform/table/raw_scan.h"
#include "platform/table/table_settings.h"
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

// A value's stored bytes with a rank byte last (0: card received), compared bytewise: the
// Windows-1252 order of the index key "value + QSL rank", with received cards first.
struct SortKey {
  static constexpr std::size_t kValueBytes = 15;
  std::array<char, kValueBytes + 1> bytes;

  static SortKey of(std::string_view value, bool received) {
    SortKey k{};
    std::memcpy(k.bytes.data(), value.data(), std::min(value.size(), kValueBytes));
    k.bytes[kValueBytes] = received ? 0 : 1;
    return k;
  }
  bool received() const { return bytes[kValueBytes] == 0; }
  std::string_view value() const {
    std::string_view v(bytes.data(), kValueBytes);
    return v.substr(0, std::min(v.find('\0'), v.size()));
  }
  bool sameValue(const SortKey& o) const {
    return std::memcmp(bytes.data(), o.bytes.data(), kValueBytes) == 0;
  }
  bool operator<(const SortKey& o) const {
    return std::memcmp(bytes.data(), o.bytes.data(), bytes.size()) < 0;
  }
};

bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// The number a numeric BAND field holds; -1 when it holds none.
int bandNumber(std::string_view stored) {
  int n = 0;
  bool digits = false;
  for (char ch : stored) {
    if (ch == ' ') continue;
    if (ch < '0' || ch > '9') return -1;
    n = n * 10 + (ch - '0');
    digits = true;
  }
  return digits ? n : -1;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::array<CategoryCount, kCategoryCount> countNumbers(table::WorkArea& log,
                                                       const NumberStatRun& run) {
  const int bandPos = log.fieldPos("BAND");
  const int modePos = log.fieldPos("MODE");
  const int eqslPos = log.fieldPos("EQSL");
  const std::string mode = xbase::utf8ToCp1252(run.mode);
  const bool hideDeleted = !table::deletedVisible();

  std::array<int, kCategoryCount> fieldPos{};
  for (int c = 0; c < kCategoryCount; ++c)
    if (run.categories[c]) fieldPos[c] = log.fieldPos(kNumberCategories[c].field);

  // One pass over the stored bytes, read in blocks; the keys of the counted records are then
  // sorted as the order would hold them.
  std::array<std::vector<SortKey>, kCategoryCount> keys;
  table::RawScan scan(log);
  while (scan.next()) {
    if (hideDeleted && !scan.live()) continue;
    const int band = bandNumber(scan.field(bandPos));
    if (std::find(run.bands.begin(), run.bands.end(), band) == run.bands.end()) continue;
    if (!mode.empty() && trimRight(scan.field(modePos)) != mode) continue;
    const bool received = isCardReceived(trimRight(scan.field(eqslPos)));
    for (int c = 0; c < kCategoryCount; ++c) {
      if (!fieldPos[c]) continue;
      std::string_view value = scan.field(fieldPos[c]);
      if (const std::size_t width = kNumberCategories[c].valueWidth)
        value = value.substr(0, std::min(value.size(), width));
      if (!blank(value)) keys[c].push_back(SortKey::of(value, received));
    }
  }

  std::array<CategoryCount, kCategoryCount> out;
  for (int c = 0; c < kCategoryCount; ++c) {
    std::sort(keys[c].begin(), keys[c].end());
    // Within a value the received cards sort first, so the first key of a value decides.
    const SortKey* previous = nullptr;
    for (const SortKey& k : keys[c]) {
      if (previous && k.sameValue(*previous)) continue;
      previous = &k;
      out[c].values.push_back({xbase::cp1252ToUtf8(k.value()), k.received()});
      ++out[c].worked;
      if (k.received()) ++out[c].confirmed;
    }
    std::vector<SortKey>().swap(keys[c]);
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
