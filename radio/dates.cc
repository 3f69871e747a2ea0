#include "radio/dates.h"

#include <cstdlib>

#include "platform/xbase/numbers.h"

namespace radio {
namespace {

// Floor division, so that negative minutes fall on the day before.
int floorDiv(int a, int b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

bool TIMEVALID(std::string_view time) {
  std::string_view hours = time.substr(0, 2);
  std::string_view minutes = time.size() >= 2 ? time.substr(time.size() - 2) : time;
  if (hours == "  " || minutes == "  ") return false;
  return xbase::VAL(hours) <= 23 && xbase::VAL(minutes) <= 59;
}

int utcOffsetHours(int difference, bool daylight, int dstState) {
  return daylight && dstState == os::kDstDaylight ? difference - 1 : difference;
}

xbase::Date CORRECTDATE() {
  const xbase::LocalDateTime now = os::utcNow();
  return xbase::Date::fromYmd(now.year, now.month, now.day);
}

xbase::Date _BOM(xbase::Date date) {
  return date - (xbase::DAY(date) - 1);
}

xbase::Date _EOM(xbase::Date date) {
  int year = 0, month = 0, day = 0;
  date.ymd(year, month, day);
  if (date.empty()) return date;
  return xbase::Date::fromYmd(year, month, xbase::daysInMonth(year, month));
}

xbase::Date DATEDEC(xbase::Date date, int days) {
  return date - days;
}

xbase::Date _ADDMONTH(xbase::Date date, int months) {
  int year = 0, month = 0, day = 0;
  date.ymd(year, month, day);
  if (date.empty()) return date;
  // Whole months count from the month index, so that day cuts never carry over.
  int index = year * 12 + (month - 1) + months;
  int newYear = floorDiv(index, 12);
  int newMonth = index - newYear * 12 + 1;
  int last = xbase::daysInMonth(newYear, newMonth);
  return xbase::Date::fromYmd(newYear, newMonth, day < last ? day : last);
}

xbase::Date _ADDMONTH(int months) {
  return _ADDMONTH(xbase::DATE(), months);
}

int FIRSTDAYOFWEEK(xbase::Date date) {
  return xbase::DOW(_BOM(date));
}

bool _ISLEAP(int year) {
  return xbase::isLeapYear(year);
}

std::string MMMONTH2MM(std::string_view name) {
  struct Month {
    std::string_view name, number;
  };
  static constexpr Month kMonths[] = {
      {"JAN", "01"}, {"FEB", "02"}, {"MAR", "03"}, {"APR", "04"}, {"MAY", "05"},
      {"MAI", "05"}, {"JUN", "06"}, {"JUL", "07"}, {"AUG", "08"}, {"SEP", "09"},
      {"OCT", "10"}, {"OKT", "10"}, {"NOV", "11"}, {"DEC", "12"}, {"DEZ", "12"},
  };
  for (const Month& m : kMonths)
    if (m.name == name) return std::string(m.number);
  return "00";
}

}  // namespace radio
