// The award mode names of the active configuration, as the award evaluations and the QSO entry
// window group modes.
#pragma once

#include <array>
#include <string>

namespace awards {

// Phone 1-6, CW 7-12, RTTY 13-18, satellite 19-24.
inline constexpr int kAwardModeCount = 24;
using AwardModes = std::array<std::string, kAwardModeCount>;

// The 24 names of DXCC_Phonie1..6, DXCC_CW1..6, DXCC_RTTY1..6 and DXCC_SAT1..6 of the section
// DiplomModes, upper-cased, a missing key as "". Without the key DXCC_Phonie1 the built-in set:
// the six phone, CW and RTTY modes, then SAT and SATEL and four empty names.
AwardModes GETDXCCMODEVALUES();

}  // namespace awards
