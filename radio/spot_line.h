// Taking apart DX-cluster spot lines: "DX de <spotter>:  <kHz> <call> <comment> <hhmm>Z\r".
// Positions are counted in characters from 1, as the monitor windows count them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace radio {

// The band number the band table gives for a frequency text in MHz ("14.0250"); 0 for none.
using BandOfFrequency = std::function<int(std::string_view mhz)>;

// What GETDXBAND reads from one spot line. A line it cannot read keeps every member empty or 0.
struct DxSpotInfo {
  int band = 0;           // band number of the frequency, 0 when no band holds it
  std::string frequency;  // MHz with four decimals, no leading blanks ("14.0250")
  std::string time;       // "1234Z", also before a locator; empty when not beyond position 50
  std::string spotter;    // characters 7 to the one before the first ":"
  std::string comment;    // trimmed; empty together with the time
  int decimalPoint = 0;   // position of the frequency's "." (its last digit when it has none)
};

// Reads a spot line. Nothing is read unless the first ":" lies beyond position 7 and the first "."
// beyond it, or, for a spotter whose ":" the node cut off, the first "." follows the spotter
// and a number; for a frequency in whole kHz ("14025") its last digit stands for the point. The
// frequency text runs from the ":" to one character after the "." (a second decimal of the kHz
// value is not read); `bandOf` gives its band.
DxSpotInfo GETDXBAND(std::string_view line, const BandOfFrequency& bandOf);
// The same with the program-wide band table (VEL_BANDS:GETBAND).
DxSpotInfo GETDXBAND(std::string_view line);

// The DX call split by SEPCALL.
struct SplitCall {
  std::string base;    // leading blanks removed; trailing ones only when the call held a "/"
  std::string prefix;  // portable prefix padded or cut to 8; 8 blanks for none
  std::string suffix;  // one to three characters after a final "/", padded to 6; 6 blanks for none
  std::string joined;  // "prefix/base/suffix" without blanks, the parts that exist
};

// Splits the call held in the 13 characters after the first blank of `text` (from the start when
// there is no blank), up to the blank or line end that follows it; callers pass the spot line
// from the frequency's decimal point on.
SplitCall SEPCALL(std::string_view text);

// The first IOTA reference tagged "AF-", "AN-", "AS-", "EU-", "NA-", "OC-" or "SA-" (tags tried in
// this order, wherever they stand) as the log stores it: "EU005". A piece of 3 characters or less
// ("EU-" at the end) is returned unchanged; "" when no tag occurs.
std::string FINDDXSPOTIOTA(std::string_view comment);

}  // namespace radio
