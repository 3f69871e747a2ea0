// Booking printed cards up to a callsign: each printed QSO of the print copy finds its own log
// record, also where several QSOs of a station share the day and start time (imports without a
// time, two bands in one minute).
#pragma once

#include <string>

#include "platform/xbase/value.h"

namespace table {
class DbServer;
}

namespace qsl {

// Sets GQSL := `sent` in the log QSO of every printed QSO up to and including the run of
// `callsign` in print order. REQUIRES: `log` in the order log1 (callsign, date, start time).
// Of records with equal keys each is booked once: the one that holds the printed QSO's prefix,
// band, mode and frequency, else the first one not booked yet; a printed QSO whose key the log
// lacks is skipped.
void bookPrintedUpTo(table::DbServer& log, table::DbServer& printed, const std::string& callsign,
                     const std::string& sent);

// bookPrintedUpTo on the log of a window's view: the log is put in the order log1 with its
// notices held, and given back after, also when a QSO another user holds locked stops the
// booking: committed, in `viewOrder` (0: record order), on the record it was on, its windows told.
void bookPrintedInView(table::DbServer& log, table::DbServer& printed, const std::string& callsign,
                       const std::string& sent, const xbase::Value& viewOrder);

}  // namespace qsl
