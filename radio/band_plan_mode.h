// The mode text the logbook writes for a frequency taken from a spot: what the band plan puts
// there, in the words of the CAT mode translations.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace radio {

// Whether SSB at `mhz` is worked on the lower sideband: below 10 MHz, except on 60 m, where every
// country's channels and band (5.25 to 5.45 MHz) are worked on the upper one.
bool lowerSidebandAt(double mhz);

// For a phone segment the sideband of the band (CatXltLSB where lowerSidebandAt, else
// CatXltUSB); for any other segment, and outside every segment, CatXltCWW. An empty segment name
// is never phone, whatever empty members the phone group holds.
std::string bandPlanModeText(std::string_view qrg, const settings::VEL_DEFINITIONS& d);

}  // namespace radio
