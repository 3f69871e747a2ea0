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

// Hours to add to the local time for UTC: `difference`, one less when `daylight` is on and the
// daylight-saving state `dstState` is os::kDstDaylight. Every clock of the program and of the
// programs beside it takes its offset from here.
int utcOffsetHours(int difference, bool daylight, int dstState);

// The date in UTC at local date `today`, local time hour:minute, when UTC = local time +
// `difference` hours; any difference, also of a day or more.
xbase::Date utcDate(xbase::Date today, int hour, int minute, int difference);

// Today in UTC from the local clock and the settings: UTC = local time + DEF_TD hours, one hour
// less when DEF_DAYLIGHT is on and daylight-saving time is in force.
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
