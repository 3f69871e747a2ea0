#include "radio/bands.h"

#include <algorithm>

#include "framework/tokens.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/band_plan_update.h"

namespace radio {
namespace {

constexpr std::string_view kFreqSection = "velmar_freq_values";
constexpr std::string_view kSearchSection = "velmar_search_bands";
constexpr std::string_view kPacketSection = "packet_search_bands";
constexpr double kShortWaveLimit = 50;

const std::vector<int> kDefaultSearchBands = {80, 40, 20, 15, 10};

std::string seedPath() {
  return os::resolvePath(os::joinNative(os::programFolder(), "velfreq.ini"));
}

int wholeNumber(std::string_view text) {
  return static_cast<int>(xbase::VAL(text));
}

// The number of the text as the runtime writes it back: with the decimals it was written with.
std::string numberText(std::string_view text) {
  xbase::ParsedNumber n = xbase::parseNumber(text);
  return xbase::ALLTRIM(xbase::STR(n.value, 30, n.decimals));
}

std::vector<int> searchList(const settings::ConfigReader& config, std::string_view section,
                            bool packet) {
  std::vector<std::string> keys = config.keys(section);
  if (keys.empty()) return kDefaultSearchBands;
  std::vector<int> list;
  for (const std::string& key : keys) {
    int value = wholeNumber(config.upper(section, key));
    if (packet && xbase::UPPER(key) == "ALLBANDS") {
      if (value == 1) list.push_back(kAllBands);
    } else {
      list.push_back(value);
    }
  }
  return list;
}

// The section's rows in file order, values upper-cased.
std::vector<BandPlanRow> rowsOf(const settings::ConfigReader& file) {
  std::vector<BandPlanRow> rows;
  for (const std::string& key : file.keys(kFreqSection))
    rows.emplace_back(key, file.upper(kFreqSection, key));
  return rows;
}

std::vector<settings::BandPair> pairsWhere(const std::vector<BandEntry>& bands,
                                           bool (*keep)(const BandEntry&)) {
  std::vector<settings::BandPair> pairs;
  for (const BandEntry& b : bands)
    if (keep(b)) pairs.push_back({b.adifName, b.number});
  return pairs;
}

}  // namespace

xbase::Symbol VEL_BANDS::className() const {
  static const xbase::Symbol name("VEL_BANDS");
  return name;
}

std::vector<BandItem> VEL_BANDS::PARSEBANDSTRING(std::string_view value, std::string_view key) {
  std::vector<BandItem> items;
  std::string firstName;
  for (int i = 1;; ++i) {
    std::string field = framework::TOKEN(value, i);
    if (field.empty()) break;
    std::size_t colon = field.find(':');
    if (colon == std::string::npos) break;
    std::string name = field.substr(0, colon);
    if (i == 1) firstName = name;
    std::size_t dash = field.find('-');
    if (dash == std::string::npos || dash < colon) continue;
    items.push_back({name, i == 1 ? xbase::SUBSTR(key, 5) : firstName,
                     field.substr(colon + 1, dash - colon - 1), field.substr(dash + 1)});
  }
  return items;
}

void VEL_BANDS::readRows(const settings::ConfigReader& rows, const std::vector<std::string>& keys) {
  bands_.clear();
  segments_.clear();
  for (Slot& slot : flags_) slot.clear();
  for (const std::string& key : keys) {
    std::vector<BandItem> items = PARSEBANDSTRING(rows.upper(kFreqSection, key), key);
    if (items.empty()) continue;
    const BandItem& band = items.front();
    bands_.push_back({wholeNumber(band.name), band.group, xbase::VAL(band.low),
                      xbase::VAL(band.high), numberText(band.low), numberText(band.high)});
    for (Slot& slot : flags_) slot.push_back({bands_.back().number, 0});
    for (auto item = items.begin() + 1; item != items.end(); ++item)
      segments_.push_back({item->name, wholeNumber(item->group), xbase::VAL(item->low),
                           xbase::VAL(item->high), numberText(item->low), numberText(item->high)});
  }
}

void VEL_BANDS::CREATEBANDSARRAY() {
  std::string configPath = settings::configurationPath();
  const settings::ConfigReader seed(seedPath());
  const std::vector<BandPlanRow> seedRows = rowsOf(seed);
  {
    const settings::ConfigReader config(configPath);
    std::vector<BandPlanRow> rows = rowsOf(config);
    settings::ConfigWriter writer(configPath);
    if (rows.empty()) {
      for (const BandPlanRow& row : seedRows) writer.put(kFreqSection, row.first, row.second);
      std::vector<std::string> offered;
      for (const BandPlanRow& row : seedRows)
        offered.push_back(xbase::UPPER(xbase::SUBSTR(row.first, 5)));
      if (!offered.empty()) writer.put(kOfferedSection, kOfferedKey, joinOffered(offered));
    } else {
      const BandPlanUpdate update =
          updateBandPlan(rows, seedRows, splitOffered(config.stored(kOfferedSection, kOfferedKey)));
      if (update.rowsChanged) writer.replaceSection(kFreqSection, update.rows);
      if (update.offeredChanged)
        writer.put(kOfferedSection, kOfferedKey, joinOffered(update.offered));
    }
  }
  const settings::ConfigReader config(configPath);
  readRows(config, config.keys(kFreqSection));
  CREATESEARCHBANDARRAYS();
}

void VEL_BANDS::CREATESTANDARDBANDSARRAY() {
  settings::ConfigReader seed(seedPath());
  readRows(seed, seed.keys(kFreqSection));
}

void VEL_BANDS::CREATESEARCHBANDARRAYS() {
  settings::ConfigReader config(settings::configurationPath());
  searchBands_ = searchList(config, kSearchSection, false);
  packetSearchBands_ = searchList(config, kPacketSection, true);
}

int VEL_BANDS::GETBAND(std::string_view frequency) const {
  double f = xbase::VAL(frequency);
  for (const BandEntry& b : bands_)
    if (b.low <= f && f <= b.high) return b.number;
  return 0;
}

std::string VEL_BANDS::GETMODE(std::string_view frequency) const {
  double f = xbase::VAL(frequency);
  for (const ModeSegment& s : segments_)
    if (s.low <= f && f <= s.high) return s.mode;
  return "";
}

std::string VEL_BANDS::GETFREQ(int band) const {
  for (const BandEntry& b : bands_)
    if (b.number == band) return b.lowText;
  return "";
}

int VEL_BANDS::GETADIFBAND(std::string_view adifName) const {
  std::string sought = xbase::LOWER(adifName);
  for (const BandEntry& b : bands_)
    if (xbase::LOWER(b.adifName) == sought) return b.number;
  return 0;
}

bool VEL_BANDS::ISBANDVALID(int band) const {
  return GETBANDNR(band) != 0;
}

int VEL_BANDS::GETBANDNR(int band) const {
  for (std::size_t i = 0; i < bands_.size(); ++i)
    if (bands_[i].number == band) return static_cast<int>(i + 1);
  return 0;
}

std::vector<int> VEL_BANDS::GETACTIVEBANDS() const {
  std::vector<int> numbers;
  for (const BandEntry& b : bands_) numbers.push_back(b.number);
  return numbers;
}

std::vector<std::string> VEL_BANDS::GETACTIVEBANDNAMES() const {
  std::vector<std::string> names;
  for (const BandEntry& b : bands_) names.push_back(b.adifName);
  return names;
}

std::vector<settings::BandPair> VEL_BANDS::GETACTIVENAMESBANDS() const {
  return pairsWhere(bands_, [](const BandEntry&) { return true; });
}

std::vector<settings::BandPair> VEL_BANDS::GETACTIVENAMESBANDSSW() const {
  return pairsWhere(bands_, [](const BandEntry& b) { return b.low <= kShortWaveLimit; });
}

std::vector<settings::BandPair> VEL_BANDS::GETACTIVENAMESBANDSUHF() const {
  return pairsWhere(bands_, [](const BandEntry& b) { return b.low >= kShortWaveLimit; });
}

bool VEL_BANDS::ISSEARCHBAND(int band) const {
  return std::ranges::find(searchBands_, band) != searchBands_.end();
}

bool VEL_BANDS::ISPRSEARCHBAND(int band) const {
  return std::ranges::find(packetSearchBands_, band) != packetSearchBands_.end();
}

bool VEL_BANDS::ISPRALLBAND() const {
  return ISPRSEARCHBAND(kAllBands);
}

VEL_BANDS& velBands() {
  static VEL_BANDS bands;
  static const bool registered = [] {
    settings::setSearchBandsReload([] { bands.CREATESEARCHBANDARRAYS(); });
    return true;
  }();
  (void)registered;
  return bands;
}

}  // namespace radio
