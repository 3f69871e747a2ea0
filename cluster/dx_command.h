// The cluster command a DX message sends, and the frequency text it carries.
#pragma once

#include <string>
#include <string_view>

namespace cluster {

// A frequency in MHz as kHz text with two decimals ("14.025" gives "14025.00", "3.5" gives
// "3500.00"); a value without a point is kept; the result is at most 10 characters, trimmed.
std::string dxFrequencyKhz(std::string_view mhz);

// "DX " + callsign + " " + frequency without a final "." + " " + remark + CR, each field trimmed;
// an empty field keeps its blanks.
std::string dxCommand(std::string_view callsign, std::string_view frequency,
                      std::string_view remark);

}  // namespace cluster
