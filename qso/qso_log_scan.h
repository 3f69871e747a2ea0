// The band scan behind the worked/confirmed matrix: for one award reference, which search bands
// hold it in the log and whether a paper QSL came back there. Only key counts inside index scopes
// are asked for, so no log record is read whatever the log's size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "radio/bands.h"

namespace table {
class DbServer;
}

namespace qso {

// The bands the matrix gives a column: the search bands and every band of the table that
// `logged` holds (the bands the log has QSOs on), in table order.
std::vector<int> matrixBands(const radio::VEL_BANDS& bands, const std::vector<int>& logged);

// The bands the matrices over the active log give a column: matrixBands with the bands its
// QSOs are on. Both the entry window's matrix and the QSL matrix window show these.
std::vector<int> activeLogMatrixBands(const radio::VEL_BANDS& bands);

// The bands the log at `table` holds QSOs on, read from its order log3 (ZONE, STR(BAND), ...)
// one zone and band at a time, so the cost grows with the pairs worked, not with the QSOs.
// Empty when the log or its index cannot be opened.
std::vector<int> loggedBands(const std::string& table, const std::string& index);

// The band search mask: one character per band of the table, "N" for a band of `shown`, else " ".
std::string bandSearchMask(const radio::VEL_BANDS& bands, const std::vector<int>& shown);

// Raises the letters of `mask` for the reference `key` on the log's current order (an award
// order: reference, STR(BAND), QSL class, MODE). "N" may become "W" or "C" and "W" may become
// "C"; blanks stay, and only the bands with a letter are looked up. With `modeSpecific` only keys
// ending in `mode` (padded or cut to 8) count. Leaves both scopes cleared.
void scanBands(table::DbServer& log, std::string_view key, std::string_view mode, bool modeSpecific,
               const radio::VEL_BANDS& bands, std::string& mask);

}  // namespace qso
