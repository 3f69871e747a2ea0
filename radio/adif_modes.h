// The ADIF 3.1 submodes and the mode each belongs to. The log keeps one mode field, which for a
// QSO of a submode holds the submode (FT4, JS8, PSK31); these look-ups give its ADIF mode.
// Names are compared without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace radio {

// The ADIF mode of `submode` ("FT4" -> "MFSK", "USB" -> "SSB"); "" when it is no submode
// ("FT8" and "CW" are modes themselves).
std::string adifModeOfSubmode(std::string_view submode);
bool isAdifSubmode(std::string_view name);

}  // namespace radio
