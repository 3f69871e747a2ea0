// The process time zone as the program asks about it: daylight-saving state now, the current
// UTC, the offset to UTC now and in standard time, and the first day of the week of the user's
// locale. "Now" is read from xbase::clock(), the zone from TZ (or /etc/localtime when TZ is unset),
// as the C library does.
#pragma once

#include <string>

#include "platform/xbase/clock.h"

namespace os {

// CHECK_DST results.
constexpr int kDstNone = 0;      // the zone has no transition in the current year
constexpr int kDstStandard = 1;  // standard time in force
constexpr int kDstDaylight = 2;  // daylight-saving time in force
constexpr int kDstInvalid = -1;  // the zone cannot be read

// The daylight-saving state of the process time zone now.
int CHECK_DST();

// The current UTC date and time (dst is always false).
xbase::LocalDateTime utcNow();
// The current UTC time of day, "HH:MM:SS".
std::string utcClockText();

// Local time minus UTC now, in seconds, by the process time zone.
int utcOffsetSeconds();

// Local standard time minus UTC, in seconds: the zone's offset on the first day of the current
// year without daylight-saving time (for a zone in daylight-saving time all year, the offset
// now less one hour).
int standardUtcOffsetSeconds();

// The first day of the week of the user's LC_TIME locale, numbered as DOW() numbers days:
// 1 Sunday, 2 Monday ... 7 Saturday. The C locale's answer (Sunday) when the locale is missing.
int firstDayOfWeek();

}  // namespace os
