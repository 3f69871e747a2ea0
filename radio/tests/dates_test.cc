/*
 * Checks the date and time helpers: time texts, the UTC date, month arithmetic, leap years and
 * month names. Most tests compare fixed inputs with fixed results, and an empty date must pass
 * through the month functions as empty. Where the current time matters, a guard puts a fixed clock
 * in place for the scope, so no result depends on the day or the machine's zone.
 */
#include "radio/dates.h"

#include <gtest/gtest.h>

#include "platform/os/testing/zone_guard.h"
#include "platform/xbase/clock.h"
#include "settings/settings.h"

namespace radio {
namespace {

using xbase::Date;

Date d(int year, int month, int day) {
  return Date::fromYmd(year, month, day);
}

TEST(DatesTest, TimeValid) {
  // A blank half makes the time invalid, but letters and a minus sign pass, and so does an empty
  // text. Only values such as hour 24 or minute 60 are rejected as out of range.
  struct Case {
    std::string time;
    bool valid;
  };
  for (const Case& c :
       {Case{"23:59", true}, Case{"00:00", true}, Case{"24:00", false}, Case{"12:60", false},
        Case{"  :  ", false}, Case{"7 :30", true}, Case{"ab:30", true}, Case{"12:  ", false},
        Case{"  :30", false}, Case{"-5:30", true}, Case{"", true}})
    EXPECT_EQ(TIMEVALID(c.time), c.valid) << "'" << c.time << "'";
}

TEST(DatesTest, AConfiguredDifferenceLosesAnHourOnlyInDaylightSavingTimeWhenSwitchedOn) {
  EXPECT_EQ(utcOffsetHours(-1, true, os::kDstDaylight), -2);
  EXPECT_EQ(utcOffsetHours(-1, false, os::kDstDaylight), -1);
  EXPECT_EQ(utcOffsetHours(-1, true, os::kDstStandard), -1);
}

// Instants near midnight UTC, each broken down by its zone, with a configured difference that
// no longer fits (the default 0, or the winter value in summer): the date is always UTC's.
TEST(DatesTest, CorrectDateIsTheSystemsUtcDateInAnyZone) {
  struct Case {
    const char* tz;
    xbase::LocalDateTime utc;
    int timediff;
    bool daylight;
    Date expected;
  };
  const Case cases[] = {
      {"Europe/Berlin", {2006, 7, 14, 23, 30, 0}, -1, false, d(2006, 7, 14)},
      {"Europe/Berlin", {2006, 12, 31, 23, 30, 0}, 0, false, d(2006, 12, 31)},
      {"Europe/Berlin", {2007, 1, 1, 0, 10, 0}, -1, true, d(2007, 1, 1)},
      {"America/New_York", {2006, 12, 18, 0, 30, 0}, 0, false, d(2006, 12, 18)},
      {"America/New_York", {2006, 7, 1, 3, 59, 0}, 5, false, d(2006, 7, 1)},
      {"America/New_York", {2006, 6, 30, 20, 0, 0}, 5, true, d(2006, 6, 30)},
  };
  // The settings are shared by the process, so the whole set is copied here and put back after the
  // loop.
  const settings::VEL_DEFINITIONS saved = settings::definitions();
  for (const Case& c : cases) {
    // The zone must be set before the clock breaks the instant down. In the first row, 23:30 UTC
    // on 14 July is 01:30 on the 15th in Berlin; taking off the configured hour would still leave
    // the 15th, but the 14th is expected.
    os::testing::ZoneGuard zone(c.tz);
    xbase::FixedClock instant(c.utc);
    os::testing::ZoneClock clock(instant);
    xbase::ClockGuard guard(clock);
    settings::definitions().DEF_TD = c.timediff;
    settings::definitions().DEF_DAYLIGHT = c.daylight;
    EXPECT_EQ(CORRECTDATE(), c.expected) << c.tz << " " << c.utc.month << "-" << c.utc.day;
  }
  settings::definitions() = saved;
}

TEST(DatesTest, MonthBoundaries) {
  for (int day : {1, 15, 29}) {
    EXPECT_EQ(_EOM(d(2004, 2, day)), d(2004, 2, 29));
    EXPECT_EQ(_BOM(d(2004, 2, day)), d(2004, 2, 1));
  }
  EXPECT_EQ(_EOM(d(2100, 2, 10)), d(2100, 2, 28));
  EXPECT_EQ(_EOM(d(2005, 12, 15)), d(2005, 12, 31));
  // The count is subtracted, so a negative one moves the date forward.
  EXPECT_EQ(DATEDEC(d(2005, 3, 1), 1), d(2005, 2, 28));
  EXPECT_EQ(DATEDEC(d(2005, 3, 1), -1), d(2005, 3, 2));
  EXPECT_TRUE(_BOM(Date()).empty());
  EXPECT_TRUE(_EOM(Date()).empty());
  // Days count from Sunday as 1, so Friday is 6. The weekday is that of the month's first day; the
  // 24th itself was a Sunday and would give 1.
  EXPECT_EQ(FIRSTDAYOFWEEK(d(2006, 12, 24)), 6);  // 1 December 2006 was a Friday
  EXPECT_EQ(FIRSTDAYOFWEEK(Date()), 0);
}

// The cut applies to the target month only: 31 January plus 2 gives 31 March, not the 28th left
// over from passing through February. Negative counts cross years, as 13 months back from January
// 2005 is December 2003.
TEST(DatesTest, AddMonthKeepsTheDayOrCutsItToTheMonthsEnd) {
  struct Case {
    Date from;
    int months;
    Date expected;
  };
  const Case cases[] = {
      {d(2005, 1, 31), 1, d(2005, 2, 28)},   {d(2005, 1, 31), 2, d(2005, 3, 31)},
      {d(2005, 1, 31), -1, d(2004, 12, 31)}, {d(2004, 2, 29), 12, d(2005, 2, 28)},
      {d(2004, 2, 29), 48, d(2008, 2, 29)},  {d(2005, 11, 30), 3, d(2006, 2, 28)},
      {d(2005, 11, 30), 0, d(2005, 11, 30)}, {d(2005, 1, 15), -13, d(2003, 12, 15)},
      {d(2005, 3, 31), -1, d(2005, 2, 28)},  {d(2005, 12, 1), 11, d(2006, 11, 1)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(_ADDMONTH(c.from, c.months), c.expected) << xbase::DTOS(c.from) << " " << c.months;
  EXPECT_TRUE(_ADDMONTH(Date(), 1).empty());
  // Without arguments the function adds one month to today, so the clock is fixed to a day that
  // needs the cut.
  xbase::FixedClock clock({2005, 1, 31, 12, 0, 0});
  xbase::ClockGuard guard(clock);
  EXPECT_EQ(_ADDMONTH(), d(2005, 2, 28));
}

TEST(DatesTest, LeapYearsAndMonthNames) {
  EXPECT_FALSE(_ISLEAP(1900));
  EXPECT_TRUE(_ISLEAP(2000));
  EXPECT_TRUE(_ISLEAP(2004));
  EXPECT_FALSE(_ISLEAP(2005));
  // The names are German three-letter forms in capitals. Anything else, lower case or a full name
  // included, gives "00".
  EXPECT_EQ(MMMONTH2MM("OKT"), "10");
  EXPECT_EQ(MMMONTH2MM("MAI"), "05");
  EXPECT_EQ(MMMONTH2MM("DEZ"), "12");
  EXPECT_EQ(MMMONTH2MM("JAN"), "01");
  EXPECT_EQ(MMMONTH2MM("jan"), "00");
  EXPECT_EQ(MMMONTH2MM("JANUARY"), "00");
}

}  // namespace
}  // namespace radio
