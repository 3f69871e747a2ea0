// Times of day, today's date in UTC, month boundaries, moving dates by days and months, and month
// names. An empty date stays empty in every function that takes one.
#pragma once

#include <string>
#include <string_view>

#include "platform/os/time_zone.h"
#include "platform/xbase/date.h"

namespace radio {

// The daylight-saving state of the operating system's time zone (os::kDst...).
using os::CHECK_DST;

// Whether a time text "HH:MM" is a time of day: FALSE when the hours or the minutes are two
// blanks, the hours (first two characters read as a number, "7 " as 7, letters as 0) exceed 23
// or the minutes (last two) exceed 59. The separator is not looked at.
bool TIMEVALID(std::string_view time);

// Hours to add to a local time for UTC by a configured difference (timediff, Daylight_time):
// `difference`, one less when `daylight` is on and the daylight-saving state `dstState` is
// os::kDstDaylight. Only for times of a zone the system cannot know; the clocks read the system's
// UTC.
int utcOffsetHours(int difference, bool daylight, int dstState);

// Today in UTC by the system clock, whatever the time zone (the settings play no part).
xbase::Date CORRECTDATE();

// The first / last day of the date's month.
xbase::Date _BOM(xbase::Date date);
xbase::Date _EOM(xbase::Date date);
// The date `days` days earlier.
xbase::Date DATEDEC(xbase::Date date, int days);
// The date `months` whole months later (earlier when negative): the day of month stays, cut to
// the last day of a shorter target month (31.01. + 1 = 28.02., + 2 = 31.03.).
xbase::Date _ADDMONTH(xbase::Date date, int months = 1);
// Today moved by `months`.
xbase::Date _ADDMONTH(int months = 1);
// Day of the week of the first of the date's month, 1 = Sunday ... 7 = Saturday; 0 for the empty
// date.
int FIRSTDAYOFWEEK(xbase::Date date);
bool _ISLEAP(int year);
// "01".."12" for the upper-case English or German three-letter month name ("MAI", "OKT",
// "DEZ"), "00" for anything else.
std::string MMMONTH2MM(std::string_view name);

}  // namespace radio
