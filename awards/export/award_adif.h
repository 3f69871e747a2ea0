// The award ADIF export: the log QSOs named by the rows of an all-band award result (DXCC, IOTA,
// WAZ, WAS) written to DIPLADIF.ADI in the program folder, through a temporary copy of the found
// log records (_a_d_i_f.dbf, without serial numbers) and the ADIF writer. A row names a QSO by
// CALL_, DATE_, TIME_, MODE_ and BAND_; its QSO is the first of that callsign, date and time in
// the log's order log1 whose mode and band are equal too. Every comparison is exact, so a result
// field narrower than its log field matches nothing. GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/window.h"
#include "platform/table/dbserver.h"

namespace awards {

// What differs between the four exports.
struct AdifExportMember {
  std::string_view award;            // on the header's first line: "DXCC" ...
  std::string_view progressCaption;  // "DXCC Award ADIF Export" ...
  int titleText;                     // the award's title, caption of the closing message
};

// The member of a result window class (DXCCDIPLOM ...; any letter case); null for a window that
// has no export.
const AdifExportMember* adifExportMember(std::string_view windowClass);

// The output file: program folder + "DIPLADIF.ADI".
std::string awardAdifPath();

enum class AdifExportResult {
  kWritten,     // a new file, header and records
  kAppended,    // records added to the existing file (no second header)
  kNotWritten,  // the log or the file could not be opened or written (reported)
};

// Runs the export over `result` from its first row, whatever row it stands on, with its
// notifications suspended meanwhile; leaves it on its first row. An existing output file is
// replaced or appended to as the user answers. Reports the outcome in a box owned by `owner`.
AdifExportResult exportAwardAdif(table::DbServer& result, const AdifExportMember& member,
                                 gui::Window* owner);

}  // namespace awards
