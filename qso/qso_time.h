// Times of the QSO entry: UTC from the system clock, whatever the time zone, and the local time
// at the station worked.
#pragma once

#include <string>

#include "platform/xbase/clock.h"

namespace qso {

// "HH:MM" of a time of day.
std::string hoursMinutes(const xbase::LocalDateTime& time);

// "HH:MM" at a station whose local time is UTC + `entityHours`, at `utcSeconds` since midnight
// UTC; wrapped into the day both ways.
std::string stationTime(int utcSeconds, double entityHours);

}  // namespace qso
