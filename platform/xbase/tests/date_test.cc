/*
 * Exercises the date type, its conversions to and from text, and the functions that read the
 * clock. Impossible dates and unreadable text give the empty date instead of an error, so many
 * checks look for that value. Text conversion depends on global state: the date format, the
 * century switch, the epoch and the clock. The tests change these through scoped guards, and the
 * fixture fixes the clock so that two-digit years read the same on any day.
 */
#include "platform/xbase/date.h"

#include <gtest/gtest.h>

#include "platform/xbase/clock.h"
#include "platform/xbase/settings.h"

namespace xbase {
namespace {

constexpr const char* kEuropean = "DD.MM.YYYY";
constexpr const char* kAmerican = "MM/DD/YYYY";

// Does no checking of its own: an impossible day comes back as the empty date.
Date ymd(int y, int m, int d) {
  return Date::fromYmd(y, m, d);
}

// Dates read as text run in 2026, so the epoch is 1956.
class DateText : public testing::Test {
 protected:
  // The clock must be declared before its guard, since members are built in this order and
  // destroyed in reverse. The guard thus ends while the clock still exists.
  FixedClock clock_{LocalDateTime{2026, 6, 1, 12, 0, 0}};
  ClockGuard clockGuard_{clock_};
};

TEST(Date, CalendarRangeAndEmptyDate) {
  Date empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.julian(), 0);
  // Years run from 1 to 9999. Anything outside is empty, and so is the result of arithmetic that
  // steps over either end.
  EXPECT_TRUE(ymd(0, 12, 31).empty());
  EXPECT_TRUE(ymd(10000, 1, 1).empty());
  EXPECT_TRUE(ymd(2024, 2, 30).empty());
  EXPECT_TRUE(ymd(2024, 13, 1).empty());
  EXPECT_FALSE(ymd(1, 1, 1).empty());
  EXPECT_FALSE(ymd(9999, 12, 31).empty());
  EXPECT_TRUE((ymd(9999, 12, 31) + 1).empty());
  EXPECT_TRUE((ymd(1, 1, 1) - 1).empty());
  EXPECT_TRUE((empty + 5).empty());
  EXPECT_LT(empty, ymd(1, 1, 1));
  EXPECT_EQ(YEAR(empty) + MONTH(empty) + DAY(empty) + DOW(empty), 0);
}

TEST(Date, LeapYears) {
  EXPECT_FALSE(isLeapYear(1900));
  EXPECT_TRUE(isLeapYear(2000));
  EXPECT_TRUE(isLeapYear(2004));
  EXPECT_FALSE(isLeapYear(2005));
  EXPECT_TRUE(ymd(1900, 2, 29).empty());
  EXPECT_FALSE(ymd(2000, 2, 29).empty());
  EXPECT_EQ(daysInMonth(2025, 2), 28);
}

TEST(Date, ArithmeticAndJulianDays) {
  EXPECT_EQ(ymd(2000, 1, 1).julian(), 2451545);
  EXPECT_EQ(ymd(1, 1, 1).julian(), 1721426);
  EXPECT_EQ(Date::fromJulian(2451545), ymd(2000, 1, 1));
  EXPECT_EQ(Date::fromJulian(ymd(1959, 8, 28).julian()), ymd(1959, 8, 28));
  EXPECT_TRUE(Date::fromJulian(0).empty());
  // One day before 1 January of year 1, whose day number is 1721426.
  EXPECT_TRUE(Date::fromJulian(1721425).empty());
  EXPECT_EQ(ymd(2024, 2, 28) + 1, ymd(2024, 2, 29));
  EXPECT_EQ(ymd(2024, 12, 31) + 1, ymd(2025, 1, 1));
  EXPECT_EQ(ymd(2025, 3, 1) - 1, ymd(2025, 2, 28));
  // The span contains 29 February 2024, hence 366 and not 365.
  EXPECT_EQ(ymd(2025, 1, 1) - ymd(2024, 1, 1), 366);
  EXPECT_EQ(ymd(2024, 1, 1) - ymd(2025, 1, 1), -366);
  // A difference with the empty date is 0, not the other date's full day number.
  EXPECT_EQ(ymd(2024, 1, 1) - Date(), 0);
  Date d = ymd(2024, 2, 29);
  d += 365;
  // 365 days after 29 February 2024 fall one day short of 1 March 2025.
  EXPECT_EQ(d, ymd(2025, 2, 28));
}

TEST(Date, DayOfWeekAndParts) {
  // Days count from Sunday = 1 to Saturday = 7, and 0 is left for the empty date.
  EXPECT_EQ(DOW(ymd(1996, 10, 20)), 1);  // a Sunday
  EXPECT_EQ(DOW(ymd(2026, 3, 1)), 1);    // Sunday: column 7 in a Monday-first calendar
  EXPECT_EQ(DOW(ymd(2024, 3, 16)), 7);   // Saturday
  Date d = ymd(2024, 3, 15);
  EXPECT_EQ(DAY(d), 15);
  EXPECT_EQ(MONTH(d), 3);
  EXPECT_EQ(YEAR(d), 2024);
}

TEST(Date, NamesFollowTheLanguage) {
  Date d = ymd(2024, 3, 15);  // a Friday
  {
    LanguageGuard lang(Language::kEnglish);
    EXPECT_EQ(CDOW(d), "Friday");
    EXPECT_EQ(CMONTH(d), "March");
    EXPECT_EQ(CDOW(ymd(1996, 10, 20)), "Sunday");
  }
  {
    LanguageGuard lang(Language::kGerman);
    EXPECT_EQ(CDOW(d), "Freitag");
    EXPECT_EQ(CMONTH(d), "März");
    EXPECT_EQ(CMONTH(ymd(2024, 12, 1)), "Dezember");
    EXPECT_EQ(CDOW(Date()), "");
    EXPECT_EQ(CMONTH(Date()), "");
  }
}

TEST(Date, DtosAndStod) {
  EXPECT_EQ(DTOS(ymd(2024, 3, 15)), "20240315");
  // The year 56 is taken literally here and padded to four digits. The epoch applies only to years
  // read from text.
  EXPECT_EQ(DTOS(ymd(56, 1, 2)), "00560102");
  // The empty date keeps the width of eight characters, and STOD turns these blanks back into the
  // empty date.
  EXPECT_EQ(DTOS(Date()), "        ");
  EXPECT_EQ(STOD("20240315"), ymd(2024, 3, 15));
  EXPECT_EQ(STOD(" 20240315 "), ymd(2024, 3, 15));
  // The list covers a digit too few, one too many, an impossible day, separators and the year 0.
  for (const char* bad :
       {"", "        ", "2024031", "202403155", "20240230", "2024-3-1", "00000101"})
    EXPECT_TRUE(STOD(bad).empty()) << bad;
}

struct TextCase {
  const char* format;
  const char* text;
  int year, month, day;  // 0 = the empty date
};

TEST_F(DateText, CtodVectors) {
  // With the epoch at 1956, two-digit years fall between 1956 and 2055: "56" reads as 1956 and
  // "55" as 2055.
  const TextCase cases[] = {
      {kEuropean, "24.12.2005", 2005, 12, 24},
      {kAmerican, "12/24/2005", 2005, 12, 24},
      {kEuropean, "01.01.56", 1956, 1, 1},
      {kEuropean, "01.01.55", 2055, 1, 1},
      {kAmerican, "01/01/99", 1999, 1, 1},
      {kAmerican, "1/2/00", 2000, 1, 2},
      {kEuropean, "31.02.2024", 0, 0, 0},
      {kEuropean, "29.02.2024", 2024, 2, 29},
      {kEuropean, "29.02.2023", 0, 0, 0},
      // A text whose separator is not the format's is read by its separator.
      {kEuropean, "15.11.1945", 1945, 11, 15},
      {kAmerican, "15.11.1945", 1945, 11, 15},
      {kAmerican, "03.01.1959", 1959, 1, 3},
      {kAmerican, "28.08.1959", 1959, 8, 28},
      {kEuropean, "03/01/1959", 1959, 3, 1},
      {"YYYY.MM.DD", "2024.03.15", 2024, 3, 15},
      {"YYYY/MM/DD", "15.03.2024", 2024, 3, 15},
      {kEuropean, " 5. 3.2024 ", 2024, 3, 5},
      {kEuropean, "0001.01.01", 0, 0, 0},
      // Unreadable text.
      {kEuropean, "  .  .    ", 0, 0, 0},
      {kAmerican, "  /  /    ", 0, 0, 0},
      {kEuropean, "", 0, 0, 0},
      {kEuropean, "20240315", 0, 0, 0},
      {kEuropean, "15.03", 0, 0, 0},
      {kEuropean, "15.03.2024.1", 0, 0, 0},
      {kEuropean, "15.03/2024", 0, 0, 0},
      {kEuropean, "15.03.2024 12:00", 0, 0, 0},
      {kEuropean, "-1.03.2024", 0, 0, 0},
      {kEuropean, "15.03.20245", 0, 0, 0},
      {kEuropean, "00.00.0000", 0, 0, 0},
  };
  for (const TextCase& c : cases) {
    DateFormatGuard format(c.format);
    // A zero year stands for the empty date, so rows that must fail need no separate flag.
    Date expected = c.year ? ymd(c.year, c.month, c.day) : Date();
    EXPECT_EQ(DTOS(CTOD(c.text)), DTOS(expected)) << c.format << " \"" << c.text << '"';
  }
}

TEST_F(DateText, DtocByFormat) {
  Date d = ymd(2005, 12, 24);
  // For the empty date, digits become blanks and separators stay, so the text is as wide as a
  // filled one. Format letters work in either case.
  const struct {
    const char* format;
    const char* date;
    const char* empty;
  } cases[] = {
      {kEuropean, "24.12.2005", "  .  .    "},
      {kAmerican, "12/24/2005", "  /  /    "},
      {"DD.MM.YY", "24.12.05", "  .  .  "},
      {"yyyy-mm-dd", "2005-12-24", "    -  -  "},
  };
  for (const auto& c : cases) {
    DateFormatGuard format(c.format);
    EXPECT_EQ(DTOC(d), c.date);
    EXPECT_EQ(DTOC(Date()), c.empty);
  }
  DateFormatGuard format(kEuropean);
  // With the century off, YYYY is written with two digits although the format itself is unchanged.
  CenturyGuard century(false);
  EXPECT_EQ(DTOC(d), "24.12.05");
}

TEST_F(DateText, DtocAndCtodRoundTripUnderBothFormats) {
  for (const char* f : {kEuropean, kAmerican, "DD.MM.YY"}) {
    DateFormatGuard format(f);
    // The range is exactly the hundred years that start at the epoch. Under DD.MM.YY, 1 January
    // 2056 would be written 01.01.56 and read back as 1956. Steps of 97 days vary both day and
    // month.
    for (Date d = ymd(1956, 1, 1); d < ymd(2056, 1, 1); d += 97)
      ASSERT_EQ(CTOD(DTOC(d)), d) << f << ' ' << DTOC(d);
  }
}

// A date field's text that would store the empty date over a day: something typed that names
// none. An empty field, in either format, is no such text.
TEST_F(DateText, TextsThatNameNoDay) {
  DateFormatGuard format(kEuropean);
  // A partly filled field such as "  .03.2024" counts as typed text, while blanks with separators
  // alone count as an empty field.
  const std::pair<const char*, bool> cases[] = {
      {"", false},           {"  .  .    ", false}, {"  /  /    ", false}, {"01.03.2024", false},
      {"29.02.2024", false}, {"31.02.2024", true},  {"29.02.2023", true},  {"32.01.2024", true},
      {"2025-05-21", true},  {"abc", true},         {"  .03.2024", true},
  };
  for (const auto& [text, noDay] : cases) EXPECT_EQ(namesNoDay(text), noDay) << text;
}

TEST_F(DateText, EpochFollowsTheClockAndTheSetting) {
  DateFormatGuard format(kEuropean);
  // Moving the clock to 2030 moves the epoch to 1960, so 59 now belongs to the next century and 60
  // does not.
  clock_.set(LocalDateTime{2030, 1, 1});
  EXPECT_EQ(YEAR(CTOD("01.01.59")), 2059);
  EXPECT_EQ(YEAR(CTOD("01.01.60")), 1960);
  // An epoch that is set takes precedence over the clock: years now run from 1900 to 1999, and
  // "05" reads as 1905.
  EpochGuard epoch(1900);
  EXPECT_EQ(YEAR(CTOD("01.01.05")), 1905);
}

TEST(Date, ClockFunctions) {
  // The seventh value is in nanoseconds: 250000000 is a quarter second, which SECONDS keeps and
  // TIME drops.
  FixedClock fixed(LocalDateTime{2024, 3, 15, 7, 5, 9, 250000000}, 3600);
  ClockGuard guard(fixed);
  EXPECT_EQ(DATE(), ymd(2024, 3, 15));
  EXPECT_EQ(TIME(), "07:05:09");
  EXPECT_DOUBLE_EQ(SECONDS(), 7 * 3600 + 5 * 60 + 9.25);
  // 07:05:09 plus 17 hours passes midnight, so the date and the time must both change.
  fixed.advance(std::chrono::hours(17));
  EXPECT_EQ(DATE(), ymd(2024, 3, 16));
  EXPECT_EQ(TIME(), "00:05:09");
}

}  // namespace
}  // namespace xbase
