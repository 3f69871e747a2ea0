#include "settings/settings_band_plan.h"

#include <array>
#include <string_view>

#include "settings/config_file.h"

namespace settings {

std::error_code PUTWACMODEVALUES(std::span<const std::string, kWacModeKeys> modes) {
  static constexpr std::array<std::string_view, 5> kGroups = {"Phonie", "CW", "RTTY", "SSTV",
                                                              "SAT"};
  ConfigWriter writer;
  for (int i = 0; i < kWacModeKeys; ++i) {
    std::string key = "WAC_" + std::string(kGroups[i / 6]) + std::to_string(i % 6 + 1);
    writer.putUpper("DiplomModes", key, modes[i]);
  }
  return writer.status();
}

std::error_code PUTFREQVALUES(std::span<const std::pair<std::string, std::string>> pairs) {
  constexpr std::string_view kSection = "velmar_freq_values";
  ConfigWriter writer;
  writer.removeSection(kSection);
  for (const auto& [key, value] : pairs) writer.putUpper(kSection, key, value);
  return writer.status();
}

}  // namespace settings
