// Times of the QSO entry: UTC from the PC clock and the configured difference, and the local time
// at the station worked.
#pragma once

#include <string>

#include "radio/dates.h"

namespace qso {

using radio::utcOffsetHours;

// "HH:MM" of local `hour`:`minute` moved by `offset` hours and wrapped once into the day, as the
// decimal HH.MM arithmetic does it (offsets from -24 to +24).
std::string utcTime(int hour, int minute, int offset);

// "HH:MM" at a station whose local time is UTC + `entityHours`, for local clock `seconds` since
// midnight and UTC = local + `offset` hours.
std::string stationTime(int seconds, int offset, double entityHours);

// The offset of the settings and the operating system now.
int currentUtcOffset();

}  // namespace qso
