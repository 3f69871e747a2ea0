// The ADIF 3.1 modes and their submodes: which MODE a SUBMODE belongs to. The log keeps one mode
// field; a QSO of a submode stores the submode there (FT4, JS8, PSK31), and an ADIF file names
// its mode and submode as the pair below. Names are upper case, compared without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace radio {

// The ADIF mode of `submode`, or "" when it is no submode ADIF names ("FT4" -> "MFSK",
// "USB" -> "SSB"; "FT8" and "CW" are modes themselves and give "").
std::string_view adifModeOfSubmode(std::string_view submode);

// Whether `mode` is one of the ADIF modes (not a submode).
bool isAdifMode(std::string_view mode);

// The MODE and SUBMODE an ADIF file writes for the log's mode text: a submode gives its mode and
// itself; a mode cut to the log's eight characters ("DIGITALV") the whole mode; another name of an
// ADIF mode (J3E, A1A, FSK, PACTOR) that mode; anything else gives itself and no submode.
struct AdifModePair {
  std::string mode;
  std::string submode;  // empty: no SUBMODE tag
};
AdifModePair adifModePair(std::string_view logMode);

// The log's single mode from an ADIF pair: the submode when there is one, else the mode.
std::string logModeOf(std::string_view mode, std::string_view submode);

}  // namespace radio
