// The steps of a QSL label run that the QSL windows and the search result editor share: the print
// copy qsl_sort.dbf (or the label table qslMulti.dbf) of the program folder, opened exclusively
// and empty; the copy of the chosen QSOs into it; its print order DXCCMGR+CALLSIGN; the labels of
// several QSOs with a progress dialog; the report over it; and the walk of the printed QSOs up to
// a callsign. The route DXCC itself is the caller's (route_dxcc.h). GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>

#include "platform/table/bulk.h"

namespace gui {
class Window;
}
namespace table {
class DbServer;
}

namespace qsl {

// The GQSL letter of a card that went out, by the configuration's language: "A" or "S".
std::string sentLetter();

// `file` ("qsl_sort.dbf", "qslMulti.dbf", "qsl_adif.dbf") of the program folder, made when
// missing, opened exclusively and emptied; null after telling the operator why it cannot be.
std::unique_ptr<table::DbServer> openLabelTable(gui::Window* owner, const std::string& file);

// Appends the records of `source` that meet `condition` to `copy`, with the source's
// notifications suspended; the source returns to record `savedRecord`.
void copyForLabels(table::DbServer& copy, table::DbServer& source,
                   const table::Condition& condition, std::uint32_t savedRecord);

// The print order of the print copy, whose DXCCMGR is filled: __sqsl__.cdx rebuilt, order _sqsl_
// current, at its top.
void orderPrintCopy(table::DbServer& copy, gui::Window* owner);

// Whether the print copy of a run of several QSOs a label holds a QSO; the operator is told when
// it does not.
bool holdsLabels(table::DbServer& copy);

// Folds the ordered print copy into `labels`, `perLabel` QSOs a label, behind a progress dialog
// owned by `owner`; at the end both stand at their tops.
void foldWithProgress(gui::Window* owner, table::DbServer& sorted, table::DbServer& labels,
                      int perLabel);

// Offers the reports `mask` of `folder` under the program folder and previews the chosen one
// over `table` as data source `source` (its order _SQSL_ when `indexed`). Whether a report was
// shown: false when none was chosen or it could not be opened or laid out over the records (the
// operator is told).
bool printLabelReport(gui::Window* owner, const std::string& folder, const std::string& mask,
                      const std::string& caption, const std::string& source, table::DbServer& table,
                      bool indexed);

// Whether a QSO of the print copy carries `callsign` (padded to the width of CALLSIGN).
bool printedCarries(table::DbServer& sorted, const std::string& callsign);
// The printed QSOs up to and including the run of `callsign` in print order: `book` gets the key
// CALLSIGN+DTOS(DATUM)+AZEIT of each. Ask printedCarries first: without the callsign every QSO
// would be booked.
void walkPrintedUpTo(table::DbServer& sorted, const std::string& callsign,
                     const std::function<void(const std::string& key)>& book);
// The record of `table` the print copy's current QSO books among `candidates` (the records of its
// key, in order), where several QSOs of a station share the day and start time (imports without a
// time, two bands in one minute): the first not in `booked` that holds its prefix, band, mode and
// frequency (a field either table lacks tells nothing), else the first not in `booked`; 0 when
// each is booked. The record found joins `booked`. Moves `table`.
std::uint32_t bookedRecord(table::DbServer& table, const table::DbServer& printed,
                           std::span<const std::uint32_t> candidates,
                           std::set<std::uint32_t>& booked);

}  // namespace qsl
