// The band scan behind the worked/confirmed matrix: for one award reference, which search bands
// hold it in the log and whether a paper QSL came back there. Only key counts inside index scopes
// are asked for, so no log record is read whatever the log's size.
#pragma once

#include <string>
#include <string_view>

#include "radio/bands.h"

namespace table {
class DbServer;
}

namespace qso {

// The band search mask: one character per band of the table, "N" for a search band, else " ".
std::string bandSearchMask(const radio::VEL_BANDS& bands);

// Raises the letters of `mask` for the reference `key` on the log's current order (an award
// order: reference, STR(BAND), QSL class, MODE). "N" may become "W" or "C" and "W" may become
// "C"; blanks stay. With `modeSpecific` only keys ending in `mode` (padded or cut to 8) count.
// Leaves both scopes cleared.
void scanBands(table::DbServer& log, std::string_view key, std::string_view mode, bool modeSpecific,
               const radio::VEL_BANDS& bands, std::string& mask);

}  // namespace qso
