/*
 * Turns the mode lists of six awards into configuration keys and back, and tests whether a mode
 * belongs to a group. One static table gives each award its key prefix, group keys and built-in
 * names; key building, list sizes and defaults all derive from it, so they agree on order. Reading
 * and writing walk the same key order, which makes a list index stand for a fixed key. A caller
 * reads a list, cuts one group out with modeGroup and passes that to inModeGroup. No list is
 * cached between calls.
 */
#include "exchange/award_modes.h"

#include <algorithm>
#include <array>

#include "platform/xbase/compare.h"
#include "radio/adif_modes.h"
#include "settings/config_file.h"
#include "settings/settings_band_plan.h"

namespace awards {
namespace {

constexpr std::string_view kSection = "DiplomModes";

using Group = std::array<std::string_view, 6>;
constexpr Group kPhone = {"SSB", "J3E", "FM", "F3E", "AM", "A3E"};
// WAS and WAZ count no FM or AM as phone.
constexpr Group kSsb = {"SSB", "J3E", "A3E", "F3E", "", ""};
constexpr Group kCw = {"CW", "A1A", "A2A", "J2A", "F1A", "F2A"};
constexpr Group kRtty = {"RTTY", "BPSK", "MFSK", "A2B", "J2B", "F2B"};
// The "" entries pad a group to six slots, so that the group after it in a flat list still starts
// at a multiple of six.
constexpr Group kSat = {"SAT", "SATEL", "", "", "", ""};
constexpr Group kSstv = {"SSTV", "", "", "", "", ""};
constexpr Group kDigital = {"PSK31", "AMTOR", "PACTOR", "", "", ""};

// `keys` and `defaults` run in parallel: entry n of both describes group n + 1, and they must have
// the same length, or the built-in list would differ in size from the configured one.
struct AwardGroups {
  std::string_view prefix;
  std::vector<std::string_view> keys;
  std::vector<const Group*> defaults;
};

// The enum value is the row index, so the rows must stay in the order of Award. The table is
// static, which keeps the views and spans handed out from it valid after the call.
const AwardGroups& groupsOf(Award award) {
  static const AwardGroups kAwards[] = {
      {"DXCC", {"Phonie", "CW", "RTTY", "SAT"}, {&kPhone, &kCw, &kRtty, &kSat}},
      {"IOTA", {"Phonie", "CW", "RTTY"}, {&kPhone, &kCw, &kRtty}},
      {"WAE", {"Phonie", "CW", "RTTY"}, {&kPhone, &kCw, &kRtty}},
      {"WAS", {"SSB", "CW", "RTTY", "SSTV"}, {&kSsb, &kCw, &kRtty, &kSstv}},
      {"WAZ", {"SSB", "CW", "RTTY", "SSTV", "DIGITAL"}, {&kSsb, &kCw, &kRtty, &kSstv, &kDigital}},
      {"WAC", {"Phonie", "CW", "RTTY", "SSTV", "SAT"}, {&kPhone, &kCw, &kRtty, &kSstv, &kSat}},
  };
  return kAwards[static_cast<int>(award)];
}

// The keys of the award in list order.
std::vector<std::string> keysOf(Award award) {
  const AwardGroups& groups = groupsOf(award);
  std::vector<std::string> keys;
  // Groups outside, slots inside: for DXCC, index 0 is DXCC_Phonie1, index 5 DXCC_Phonie6 and
  // index 6 DXCC_CW1.
  for (std::string_view group : groups.keys)
    for (int n = 1; n <= 6; ++n)
      keys.push_back(std::string(groups.prefix) + "_" + std::string(group) + std::to_string(n));
  return keys;
}

}  // namespace

std::span<const std::string_view> modeGroupKeys(Award award) {
  return groupsOf(award).keys;
}
std::string_view awardPrefix(Award award) {
  return groupsOf(award).prefix;
}
std::size_t modeListSize(Award award) {
  return 6 * groupsOf(award).keys.size();
}

std::vector<std::string> modeGroup(const ModeList& list, int group) {
  std::vector<std::string> names;
  // Group 2 covers indexes 6 to 11. A list that is too short ends the loop early, so a group
  // beyond its end comes back empty.
  for (std::size_t i = std::size_t(6 * (group - 1)); i < std::size_t(6 * group) && i < list.size();
       ++i)
    if (!list[i].empty()) names.push_back(list[i]);
  return names;
}

bool inModeGroup(std::string_view mode, std::span<const std::string> group,
                 std::string (*modeOfSubmode)(std::string_view)) {
  auto member = [&](std::string_view name) {
    // An empty name is refused first, so neither a blank MODE nor the "" of an unknown submode can
    // match an empty entry in `group`.
    return !name.empty() && std::ranges::any_of(group, [&](const std::string& m) {
      return xbase::textExactEquals(name, m);
    });
  };
  if (member(mode)) return true;
  // A null `modeOfSubmode` limits the test to direct membership. With MFSK in the group, FT4 fails
  // the first test and passes here through its ADIF mode.
  return modeOfSubmode && member(modeOfSubmode(mode));
}

bool inModeGroup(std::string_view mode, std::span<const std::string> group) {
  return inModeGroup(mode, group, [](std::string_view submode) {
    return std::string(radio::adifModeOfSubmode(submode));
  });
}

ModeList readAwardModes(Award award) {
  settings::ConfigReader config(settings::configurationPath());
  const std::vector<std::string> keys = keysOf(award);
  ModeList modes;
  // The first key alone decides for the whole list; configured and built-in names are never mixed.
  if (config.upper(kSection, keys.front()).empty()) {
    for (const Group* group : groupsOf(award).defaults)
      for (std::string_view name : *group) modes.emplace_back(name);
    return modes;
  }
  for (const std::string& key : keys) modes.push_back(config.upper(kSection, key));
  return modes;
}

ModeList GETDXCCMODEVALUES() {
  return readAwardModes(Award::kDxcc);
}
ModeList GETIOTAMODEVALUES() {
  return readAwardModes(Award::kIota);
}
ModeList GETWAEMODEVALUES() {
  return readAwardModes(Award::kWae);
}
ModeList GETWASMODEVALUES() {
  return readAwardModes(Award::kWas);
}
ModeList GETWAZMODEVALUES() {
  return readAwardModes(Award::kWaz);
}
ModeList GETWACMODEVALUES() {
  return readAwardModes(Award::kWac);
}

std::error_code writeAwardModes(Award award, std::span<const std::string> modes) {
  const std::vector<std::string> keys = keysOf(award);
  // Surplus entries are cut and missing ones filled with "", so old values in the later keys are
  // overwritten: 20 names for DXCC write 24 keys, the last four empty.
  std::vector<std::string> full(modes.begin(), modes.begin() + std::min(modes.size(), keys.size()));
  full.resize(keys.size());
  // WAC goes through the settings function, which takes a span of fixed length; `full` must hold
  // at least kWacModeKeys strings.
  if (award == Award::kWac)
    return settings::PUTWACMODEVALUES(
        std::span<const std::string, settings::kWacModeKeys>(full.data(), settings::kWacModeKeys));
  settings::ConfigWriter writer;
  // The status is asked for only after the loop, so a failed key does not keep the later ones from
  // being tried.
  for (std::size_t i = 0; i < keys.size(); ++i) writer.putUpper(kSection, keys[i], full[i]);
  return writer.status();
}

std::error_code PUTDXCCMODEVALUES(std::span<const std::string> m) {
  return writeAwardModes(Award::kDxcc, m);
}
std::error_code PUTIOTAMODEVALUES(std::span<const std::string> m) {
  return writeAwardModes(Award::kIota, m);
}
std::error_code PUTWAEMODEVALUES(std::span<const std::string> m) {
  return writeAwardModes(Award::kWae, m);
}
std::error_code PUTWASMODEVALUES(std::span<const std::string> m) {
  return writeAwardModes(Award::kWas, m);
}
std::error_code PUTWAZMODEVALUES(std::span<const std::string> m) {
  return writeAwardModes(Award::kWaz, m);
}

}  // namespace awards
