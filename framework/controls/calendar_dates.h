// The date arithmetic of the month calendar: weekday columns for weeks that begin on Sunday (1)
// or Monday (2), the six week rows of a month, and moves by months and years that keep the day
// where the target month has it. Plain functions; the empty date stays empty.
#pragma once

#include "platform/xbase/date.h"

namespace framework {

// The years the calendar offers; a typed year outside them is brought inside.
inline constexpr int kCalendarFirstYear = 1752;
inline constexpr int kCalendarLastYear = 2999;

bool ISLEAPYEAR(int year);
int daysInMonth(int year, int month);
xbase::Date firstOfMonth(xbase::Date d);
xbase::Date lastOfMonth(xbase::Date d);
bool sameMonth(xbase::Date a, xbase::Date b);

// Column 1..7 of `d`'s weekday; `firstDay` 1 (Sunday) or 2 (Monday).
int dateColumn(xbase::Date d, int firstDay);
// Week row 1..6 of `d` within its month.
int dateRow(xbase::Date d, int firstDay);
// The date the cell (row 1..6, column 1..7) stands for in the month of `current`; it may lie in
// the month before or after.
xbase::Date cellDate(xbase::Date current, int row, int column, int firstDay);

// One month back or forward (n = -1 / +1) or to a month of the same year; crossing a year lands
// in December or January. The day is kept, or the target month's last day when it has fewer.
xbase::Date addMonths(xbase::Date d, int n);
// The same day and month `n` years on; 29 February becomes 28 February in a common year.
xbase::Date addYears(xbase::Date d, int n);

// A typed year: its leading digits as a number, brought into the calendar's years; `fallback`
// when the text holds no digits.
int typedYear(const std::string& text, int fallback);

}  // namespace framework
