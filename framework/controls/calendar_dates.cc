#include "framework/controls/calendar_dates.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace framework {

bool ISLEAPYEAR(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ISLEAPYEAR(year)) return 29;
  return kDays[(month - 1) % 12];
}

xbase::Date firstOfMonth(xbase::Date d) {
  return d - xbase::DAY(d) + 1;
}

xbase::Date lastOfMonth(xbase::Date d) {
  return xbase::Date::fromYmd(xbase::YEAR(d), xbase::MONTH(d),
                              daysInMonth(xbase::YEAR(d), xbase::MONTH(d)));
}

bool sameMonth(xbase::Date a, xbase::Date b) {
  return xbase::YEAR(a) == xbase::YEAR(b) && xbase::MONTH(a) == xbase::MONTH(b);
}

int dateColumn(xbase::Date d, int firstDay) {
  int column = xbase::DOW(d) - (firstDay - 1);
  return column <= 0 ? column + 7 : column;
}

int dateRow(xbase::Date d, int firstDay) {
  return (xbase::DAY(d) + dateColumn(firstOfMonth(d), firstDay) - 2) / 7 + 1;
}

xbase::Date cellDate(xbase::Date current, int row, int column, int firstDay) {
  const xbase::Date first = firstOfMonth(current);
  return first + (row - 1) * 7 + (column - dateColumn(first, firstDay));
}

namespace {

xbase::Date clampedDay(int year, int month, int day) {
  return xbase::Date::fromYmd(year, month, std::min(day, daysInMonth(year, month)));
}

}  // namespace

xbase::Date addMonths(xbase::Date d, int n) {
  if (d.empty()) return d;
  const int month = xbase::MONTH(d) + n;
  const int year = xbase::YEAR(d);
  if (month < 1) return clampedDay(year - 1, 12, xbase::DAY(d));
  if (month > 12) return clampedDay(year + 1, 1, xbase::DAY(d));
  return clampedDay(year, month, xbase::DAY(d));
}

xbase::Date addYears(xbase::Date d, int n) {
  if (d.empty()) return d;
  return clampedDay(xbase::YEAR(d) + n, xbase::MONTH(d), xbase::DAY(d));
}

int typedYear(const std::string& text, int fallback) {
  auto it = std::find_if(text.begin(), text.end(), [](unsigned char c) { return c != ' '; });
  long long year = 0;
  bool digits = false;
  for (; it != text.end() && std::isdigit(static_cast<unsigned char>(*it)) && year < 100000; ++it) {
    year = year * 10 + (*it - '0');
    digits = true;
  }
  if (!digits) return fallback;
  return int(std::clamp<long long>(year, kCalendarFirstYear, kCalendarLastYear));
}

}  // namespace framework
