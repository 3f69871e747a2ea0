/*
 * Turns calendar dates into Julian day numbers and text and back. Dates are built through fromYmd
 * or fromJulian, which yield the empty date for anything out of range, so STOD and CTOD only parse
 * digits and leave the calendar check to fromYmd. DTOC, datePicture and CTOD follow the date
 * format held in the settings at the time of the call, so text written under one format may read
 * differently under another.
 */
#include "platform/xbase/date.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/xbase/clock.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"

namespace xbase {
namespace {

constexpr std::int64_t kUnixEpochJulian = 2440588;  // Julian day number of 1970-01-01
constexpr std::int64_t kFirstJulian = 1721426;      // 0001-01-01
constexpr std::int64_t kLastJulian = 5373484;       // 9999-12-31

constexpr std::array<const char*, 7> kDaysEn = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kDaysDe = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                "Donnerstag", "Freitag", "Samstag"};
constexpr std::array<const char*, 12> kMonthsEn = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> kMonthsDe = {"Januar",    "Februar", "M\u00E4rz", "April",
                                                   "Mai",       "Juni",    "Juli",      "August",
                                                   "September", "Oktober", "November",  "Dezember"};

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  s = trimRight(s, " \t");
  return s;
}

// Writes the lowest `width` digits, zero-padded, filling from the right: 5 in width 2 gives "05",
// and higher digits that do not fit are dropped. The value must not be negative and the width at
// most 8, the size of the buffer.
void putDigits(std::string& out, int value, int width) {
  char buf[8];
  for (int i = width - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buf, static_cast<std::size_t>(width));
}

// The order of day, month and year in a date format, and its separator.
struct DateLayout {
  std::array<char, 3> order{'M', 'D', 'Y'};
  char separator = '/';
};

// A format without exactly one run each of D, M and Y falls back to month, day, year, while a
// separator it does contain is still used. Thus "DD.MM.YYYY" gives D, M, Y and '.', but "DD.MM"
// gives M, D, Y and '.'.
DateLayout layoutOf(std::string_view format) {
  DateLayout layout;
  std::array<char, 3> order{};
  std::size_t parts = 0;
  char separator = 0;
  for (std::size_t i = 0; i < format.size();) {
    char c = upperAscii(format[i]);
    if (c == 'D' || c == 'M' || c == 'Y') {
      if (parts < order.size()) order[parts] = c;
      ++parts;
      while (i < format.size() && upperAscii(format[i]) == c) ++i;
    } else {
      if (!separator && !isBlank(c)) separator = c;
      ++i;
    }
  }
  bool complete =
      parts == 3 && order[0] != order[1] && order[0] != order[2] && order[1] != order[2];
  if (complete) layout.order = order;
  if (separator) layout.separator = separator;
  return layout;
}

// A whole number of 1 to maxDigits digits with blanks around it, or -1.
int readNumber(std::string_view field, std::size_t maxDigits, std::size_t* digits) {
  field = trimBlanks(field);
  if (field.empty() || field.size() > maxDigits) return -1;
  int value = 0;
  for (char c : field) {
    if (!isDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  *digits = field.size();
  return value;
}

// A one- or two-digit year placed in the hundred years that begin at the epoch.
int windowYear(int yy) {
  // With an epoch of 1950 the base is 1900: 75 gives 1975, while 49 gives 1949, lies before the
  // epoch and moves to 2049.
  int epoch = effectiveEpoch();
  int year = epoch - epoch % 100 + yy;
  return year < epoch ? year + 100 : year;
}

}  // namespace

Date Date::fromYmd(int year, int month, int day) {
  // daysInMonth returns 0 for a month outside 1-12, so the day test rejects bad months too.
  if (year < 1 || year > 9999 || day < 1 || day > daysInMonth(year, month)) return Date();
  return Date(static_cast<std::int32_t>(daysFromCivil(year, month, day) + kUnixEpochJulian));
}

Date Date::fromJulian(std::int64_t jdn) {
  // Checked in 64 bits, before the cast to 32 could wrap a large number into a valid day.
  if (jdn < kFirstJulian || jdn > kLastJulian) return Date();
  return Date(static_cast<std::int32_t>(jdn));
}

void Date::ymd(int& year, int& month, int& day) const {
  if (empty()) {
    year = month = day = 0;
    return;
  }
  civilFromDays(jdn_ - kUnixEpochJulian, year, month, day);
}

Date Date::operator+(std::int64_t days) const {
  if (empty()) return *this;
  // A shift longer than the last day number always leaves the range; rejecting it first keeps the
  // addition from overflowing.
  if (days > kLastJulian || days < -kLastJulian) return Date();
  return fromJulian(jdn_ + days);
}

std::int64_t operator-(Date a, Date b) {
  // Equal dates also give 0, so a caller that must tell the cases apart has to test empty().
  if (a.empty() || b.empty()) return 0;
  return static_cast<std::int64_t>(a.jdn_) - b.jdn_;
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int DAY(Date d) {
  int y, m, day;
  d.ymd(y, m, day);
  return day;
}

int MONTH(Date d) {
  int y, m, day;
  d.ymd(y, m, day);
  return m;
}

int YEAR(Date d) {
  int y, m, day;
  d.ymd(y, m, day);
  return y;
}

// For 2000-01-01, day number 2451545, (2451545 + 1) % 7 is 6, and adding 1 gives 7, Saturday.
int DOW(Date d) {
  // Julian day 0 was a Monday.
  return d.empty() ? 0 : static_cast<int>((d.julian() + 1) % 7) + 1;
}

std::string CDOW(Date d) {
  if (d.empty()) return {};
  const auto& names = settings().language == Language::kGerman ? kDaysDe : kDaysEn;
  return names[static_cast<std::size_t>(DOW(d) - 1)];
}

std::string CMONTH(Date d) {
  if (d.empty()) return {};
  const auto& names = settings().language == Language::kGerman ? kMonthsDe : kMonthsEn;
  return names[static_cast<std::size_t>(MONTH(d) - 1)];
}

std::string DTOS(Date d) {
  // Blanks keep the fixed width of eight and sort before digits, so the empty date comes first in
  // text order too.
  if (d.empty()) return std::string(8, ' ');
  int y, m, day;
  d.ymd(y, m, day);
  std::string out;
  putDigits(out, y, 4);
  putDigits(out, m, 2);
  putDigits(out, day, 2);
  return out;
}

Date STOD(std::string_view text) {
  text = trimBlanks(text);
  if (text.size() != 8) return Date();
  int v[3] = {0, 0, 0};
  for (std::size_t i = 0; i < 8; ++i) {
    if (!isDigit(text[i])) return Date();
    int& part = v[i < 4 ? 0 : i < 6 ? 1 : 2];
    part = part * 10 + (text[i] - '0');
  }
  return Date::fromYmd(v[0], v[1], v[2]);
}

std::string DTOC(Date date) {
  const std::string& format = settings().dateFormat;
  int y, m, d;
  date.ymd(y, m, d);
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size();) {
    char c = upperAscii(format[i]);
    if (c != 'D' && c != 'M' && c != 'Y') {
      out.push_back(format[i++]);
      continue;
    }
    std::size_t run = 0;
    while (i < format.size() && upperAscii(format[i]) == c) ++i, ++run;
    // Only the year's width depends on its letters: three or more give four digits when century is
    // on, otherwise two. 2024-03-05 in "DD.MM.YYYY" is "05.03.2024", or "05.03.24" with century
    // off.
    int width = c != 'Y' ? 2 : (run > 2 && settings().century ? 4 : 2);
    if (date.empty())
      out.append(static_cast<std::size_t>(width), ' ');
    else
      putDigits(out, c == 'D' ? d : c == 'M' ? m : width == 4 ? y : y % 100, width);
  }
  return out;
}

std::string datePicture() {
  // Any non-empty date would do, since the widths do not depend on its value; the empty date would
  // leave blanks where digits are needed.
  std::string picture = DTOC(Date::fromYmd(2000, 1, 1));
  for (char& c : picture)
    if (c >= '0' && c <= '9') c = '9';
  return picture;
}

bool namesNoDay(std::string_view text) {
  const bool blank = std::none_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
  return !blank && CTOD(text).empty();
}

Date CTOD(std::string_view text) {
  text = trimBlanks(text);
  std::size_t sepPos = text.find_first_not_of("0123456789 \t");
  if (sepPos == std::string_view::npos) return Date();
  char separator = text[sepPos];

  DateLayout layout = layoutOf(settings().dateFormat);
  std::array<char, 3> order = layout.order;
  // Any other foreign separator, such as '-', keeps the order of the format.
  if (separator != layout.separator) {
    if (separator == '.') order = {'D', 'M', 'Y'};
    if (separator == '/') order = {'M', 'D', 'Y'};
  }

  int day = 0, month = 0, year = 0;
  std::size_t yearDigits = 0;
  for (std::size_t part = 0; part < 3; ++part) {
    // The last field takes the whole rest, so a third separator ends up inside it and makes
    // readNumber fail.
    std::size_t end = part < 2 ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return Date();
    std::size_t digits = 0;
    int value = readNumber(text.substr(0, end), order[part] == 'Y' ? 4 : 2, &digits);
    if (value < 0) return Date();
    if (order[part] == 'D') day = value;
    if (order[part] == 'M') month = value;
    if (order[part] == 'Y') year = value, yearDigits = digits;
    text.remove_prefix(part < 2 ? end + 1 : end);
  }
  // The digits as typed decide, not the value: "24" is moved into the epoch's hundred years,
  // "0024" stays year 24.
  if (yearDigits <= 2) year = windowYear(year);
  return Date::fromYmd(year, month, day);
}

Date DATE() {
  LocalDateTime now = clock().localNow();
  return Date::fromYmd(now.year, now.month, now.day);
}

std::string TIME() {
  LocalDateTime now = clock().localNow();
  std::string out;
  putDigits(out, now.hour, 2);
  out.push_back(':');
  putDigits(out, now.minute, 2);
  out.push_back(':');
  putDigits(out, now.second, 2);
  return out;
}

double SECONDS() {
  LocalDateTime now = clock().localNow();
  // Built from wall-clock fields, not elapsed time: 06:30:15 and half a second gives 23415.5.
  return now.hour * 3600.0 + now.minute * 60.0 + now.second + now.nanosecond / 1e9;
}

}  // namespace xbase
