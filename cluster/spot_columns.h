// The stored column layout of a spot list ("ClusterCols", "ExtraCallCols"): eleven groups of
// four digits, one width in characters per column, in the column order of the list.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace cluster {

inline constexpr int kSpotColumns = 11;

// The eleven texts of a spot in ADDCALLSIGN's order: callsign, QRG, time, DXCC, zone, ITU zone,
// country, QTF, spotter, comment, status ("N" new, "W" worked, "C" confirmed).
using SpotTexts = std::array<std::string, kSpotColumns>;

// The widths of a stored value: the default layout for one shorter than 44 characters, only the
// first 44 of a longer one; a group that is no number gives 0.
std::array<int, kSpotColumns> spotColumnWidths(std::string_view stored);

// The value to store: each width as four zero-padded digits (negative as 0, cut to 9999).
std::string spotColumnLayout(const std::array<int, kSpotColumns>& widths);

}  // namespace cluster
