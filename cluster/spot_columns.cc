#include "cluster/spot_columns.h"

#include <algorithm>
#include <cctype>

#include "settings/settings_packet.h"

namespace cluster {

std::array<int, kSpotColumns> spotColumnWidths(std::string_view stored) {
  constexpr std::size_t kLength = 4 * kSpotColumns;
  if (stored.size() < kLength) stored = settings::kDefaultClusterColumns;
  std::array<int, kSpotColumns> widths{};
  for (int i = 0; i < kSpotColumns; ++i) {
    const std::string_view group = stored.substr(4 * i, 4);
    const bool digits =
        std::all_of(group.begin(), group.end(), [](char c) { return std::isdigit(uint8_t(c)); });
    widths[i] = digits ? std::stoi(std::string(group)) : 0;
  }
  return widths;
}

std::string spotColumnLayout(const std::array<int, kSpotColumns>& widths) {
  std::string out;
  for (int w : widths) {
    const std::string digits = std::to_string(std::clamp(w, 0, 9999));
    out += std::string(4 - digits.size(), '0') + digits;
  }
  return out;
}

}  // namespace cluster
