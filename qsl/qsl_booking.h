// Booking printed cards up to a callsign: each printed QSO of the print copy finds its own log
// record, also where several QSOs of a station share the day and start time (imports without a
// time, two bands in one minute).
#pragma once

#include <string>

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

}  // namespace qsl
