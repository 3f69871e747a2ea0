/*
 * Fills one flat array of 24 mode names, either wholly from the configuration or wholly from a
 * built-in set. One key decides between the two, and they are not mixed: once it exists, other
 * keys that are absent do not fall back to the built-in names.
 */
#include "awards/award_modes.h"

#include <algorithm>

#include "platform/xbase/strings.h"
#include "settings/config_file.h"

namespace awards {
namespace {

constexpr std::string_view kSection = "DiplomModes";
constexpr const char* kGroups[] = {"DXCC_Phonie", "DXCC_CW", "DXCC_RTTY", "DXCC_SAT"};

}  // namespace

AwardModes GETDXCCMODEVALUES() {
  settings::ConfigReader config(settings::configurationPath());
  const std::vector<std::string> keys = config.keys(kSection);
  // An empty value still counts as configured: only the missing key brings the built-in set.
  const bool configured = std::any_of(keys.begin(), keys.end(), [](const std::string& k) {
    return xbase::UPPER(k) == "DXCC_PHONIE1";
  });
  if (!configured)
    return {"SSB",  "J3E",  "FM",   "F3E", "AM",  "A3E", "CW",  "A1A",   "A2A", "J2A", "F1A", "F2A",
            "RTTY", "BPSK", "MFSK", "A2B", "J2B", "F2B", "SAT", "SATEL", "",    "",    "",    ""};
  AwardModes modes;
  int i = 0;
  // i runs on while n restarts for each group, so DXCC_RTTY2 lands in slot 2 * 6 + 1 = 13.
  for (const char* group : kGroups)
    for (int n = 1; n <= 6; ++n)
      modes[std::size_t(i++)] = config.upper(kSection, group + std::to_string(n));
  return modes;
}

}  // namespace awards
