// Calendar dates (proleptic Gregorian, years 0001-9999) and the xBase date and time functions.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace xbase {

// A calendar date or the empty date. Held as its Julian day number, 0 for the empty date, so the
// empty date orders before every date. Anything outside 0001-01-01 ... 9999-12-31 is the empty
// date.
class Date {
 public:
  constexpr Date() = default;  // the empty date

  // The date, or the empty date when year, month or day is out of range.
  static Date fromYmd(int year, int month, int day);
  // The date of a Julian day number; the empty date for 0 and for days outside the years 1-9999.
  static Date fromJulian(std::int64_t jdn);

  bool empty() const { return jdn_ == 0; }
  // Julian day number (2451545 for 2000-01-01), 0 for the empty date.
  std::int64_t julian() const { return jdn_; }
  // Year, month and day; all 0 for the empty date.
  void ymd(int& year, int& month, int& day) const;

  // Days added or taken away. The empty date stays empty; leaving the years 1-9999 gives it.
  Date operator+(std::int64_t days) const;
  Date operator-(std::int64_t days) const { return *this + (-days); }
  Date& operator+=(std::int64_t days) { return *this = *this + days; }
  Date& operator-=(std::int64_t days) { return *this = *this - days; }
  // Days from b to a; 0 when either is the empty date.
  friend std::int64_t operator-(Date a, Date b);

  friend constexpr bool operator==(Date a, Date b) = default;
  friend constexpr std::strong_ordering operator<=>(Date a, Date b) { return a.jdn_ <=> b.jdn_; }

 private:
  explicit constexpr Date(std::int32_t jdn) : jdn_(jdn) {}
  std::int32_t jdn_ = 0;  // Julian day number, 0 = empty
};

bool isLeapYear(int year);
// Days in a month of a year; 0 when month is not 1-12.
int daysInMonth(int year, int month);

// Parts of a date; 0 for the empty date. DOW: 1 = Sunday ... 7 = Saturday.
int DAY(Date d);
int MONTH(Date d);
int YEAR(Date d);
int DOW(Date d);
// Day and month names in settings().language (German or English); "" for the empty date.
std::string CDOW(Date d);
std::string CMONTH(Date d);

// "YYYYMMDD"; eight blanks for the empty date.
std::string DTOS(Date d);
// The date of "YYYYMMDD" (surrounding blanks allowed); the empty date for anything else.
Date STOD(std::string_view text);

// The date in settings().dateFormat ("DD.MM.YYYY", "MM/DD/YYYY", any order of DD, MM and
// YY/YYYY with literal separators; two-digit years when century is off). The empty date gives
// the format with its letters blanked ("  .  .    ").
std::string DTOC(Date d);
// The edit picture that holds DTOC's text: a "9" for each digit, the separators as they stand
// ("99.99.9999", "99/99/9999").
std::string datePicture();
// Reads a date by settings().dateFormat. A text whose separator is not the format's is read
// day.month.year when it uses "." and month/day/year when it uses "/". Years of one or two
// digits fall into the hundred years beginning at effectiveEpoch(). Blank, unreadable or
// impossible text gives the empty date.
Date CTOD(std::string_view text);
// Whether a date field's `text` holds something (a letter or digit, not just the blanks and
// separators of an empty field) and yet CTOD reads no day from it ("31.02.2024"): stored, it
// would put the empty date over the one the field held.
bool namesNoDay(std::string_view text);

// Today, the local time as "HH:MM:SS", and the seconds since local midnight with their
// fraction, all read from xbase::clock().
Date DATE();
std::string TIME();
double SECONDS();

}  // namespace xbase
