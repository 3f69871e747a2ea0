// The parts of a typed callsign and the look-up key the entry window's analysis takes from them;
// the rules live in radio/ (radio/call_split.h), where the import shares them.
#pragma once

#include "radio/call_split.h"

namespace qso {

using radio::CallParts;
using radio::chooseLookupKey;
using radio::districtCall;
using radio::kNoPrefix;
using radio::kNoSuffix;
using radio::LookupKey;
using radio::splitCall;

}  // namespace qso
