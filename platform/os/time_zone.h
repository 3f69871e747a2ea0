// The process time zone as the program asks about it: daylight-saving state now, the current
// UTC, the offset to UTC and the first day of the week of the user's locale. "Now" is read
// from xbase::clock(), the zone from TZ (or /etc/localtime when TZ is unset), as the C library
// does.
#pragma once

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

// Local time minus UTC now, in seconds, by the process time zone.
int utcOffsetSeconds();

// The first day of the week of the user's LC_TIME locale, numbered as DOW() numbers days:
// 1 Sunday, 2 Monday ... 7 Saturday. The C locale's answer (Sunday) when the locale is missing.
int firstDayOfWeek();

}  // namespace os
