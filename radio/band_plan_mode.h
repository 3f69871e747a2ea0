// The mode text the logbook writes for a frequency taken from a spot: what the band plan puts
// there, in the words of the CAT mode translations.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace radio {

// For a phone segment the sideband of the band (CatXltLSB below 10 MHz, CatXltUSB from 10 MHz
// on); for any other segment, and outside every segment, CatXltCWW. An empty segment name is
// never phone, whatever empty members the phone group holds.
std::string bandPlanModeText(std::string_view qrg, const settings::VEL_DEFINITIONS& d);

}  // namespace radio
