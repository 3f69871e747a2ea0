/*
 * Stores the WAC modes and the band plan with upper-cased values. The modes are put key by key, so
 * the rest of their section stays, while the band plan replaces its section as a whole.
 */
#include "settings/settings_band_plan.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/xbase/strings.h"
#include "settings/config_file.h"

namespace settings {

std::error_code PUTWACMODEVALUES(std::span<const std::string, kWacModeKeys> modes) {
  static constexpr std::array<std::string_view, 5> kGroups = {"Phonie", "CW", "RTTY", "SSTV",
                                                              "SAT"};
  ConfigWriter writer;
  for (int i = 0; i < kWacModeKeys; ++i) {
    // Six keys to a group, numbered from 1: i = 13 gives kGroups[2] and 13 % 6 + 1 = 2, so
    // WAC_RTTY2. The last index, 29, gives WAC_SAT6.
    std::string key = "WAC_" + std::string(kGroups[i / 6]) + std::to_string(i % 6 + 1);
    writer.putUpper("DiplomModes", key, modes[i]);
  }
  return writer.status();
}

std::error_code PUTFREQVALUES(std::span<const std::pair<std::string, std::string>> pairs) {
  constexpr std::string_view kSection = "velmar_freq_values";
  // One write of the file for the whole plan: a write per band would cost a replacement each.
  std::vector<std::pair<std::string, std::string>> upper;
  upper.reserve(pairs.size());
  for (const auto& [key, value] : pairs) upper.emplace_back(key, xbase::UPPER(value));
  return ConfigWriter().replaceSection(kSection, upper).status();
}

}  // namespace settings
