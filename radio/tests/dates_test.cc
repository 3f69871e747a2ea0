#include "radio/dates.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/xbase/clock.h"
#include "settings/settings.h"

namespace radio {
namespace {

using xbase::Date;

Date d(int year, int month, int day) {
  return Date::fromYmd(year, month, day);
}

TEST(DatesTest, TimeValid) {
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

TEST(DatesTest, UtcDateCrossesMidnightByTheDifference) {
  const Date today = d(2006, 3, 1);
  struct Case {
    int hour, minute, difference;
    Date expected;
  };
  const Case cases[] = {
      {0, 59, -1, d(2006, 2, 28)}, {1, 0, -1, today},
      {18, 59, 5, today},          {19, 0, 5, d(2006, 3, 2)},
      {1, 59, -2, d(2006, 2, 28)}, {2, 0, -2, today},
      {12, 0, 0, today},           {23, 59, 0, today},
      {0, 0, -24, d(2006, 2, 28)}, {10, 0, -30, d(2006, 2, 28)},
      {1, 0, -30, d(2006, 2, 27)}, {10, 0, 30, d(2006, 3, 2)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(utcDate(today, c.hour, c.minute, c.difference), c.expected)
        << c.hour << ":" << c.minute << " " << c.difference;
}

class CorrectDateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = getenv("TZ");
    previousTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    settings::definitions() = settings::VEL_DEFINITIONS();
  }
  void TearDown() override {
    if (previousTz_)
      setenv("TZ", previousTz_->c_str(), 1);
    else
      unsetenv("TZ");
    settings::definitions() = settings::VEL_DEFINITIONS();
  }
  std::optional<std::string> previousTz_;
};

TEST_F(CorrectDateTest, DaylightSavingTakesOneHourOffTheDifference) {
  settings::definitions().DEF_TD = -1;
  // 01:30 local summer time is 23:30 UTC of the day before.
  xbase::FixedClock summer({2006, 7, 15, 1, 30, 0}, 2 * 3600, true);
  xbase::ClockGuard guard(summer);
  ASSERT_EQ(CHECK_DST(), os::kDstDaylight);
  EXPECT_EQ(CORRECTDATE(), d(2006, 7, 15));
  settings::definitions().DEF_DAYLIGHT = true;
  EXPECT_EQ(CORRECTDATE(), d(2006, 7, 14));
  summer.set({2006, 7, 15, 2, 0, 0});
  EXPECT_EQ(CORRECTDATE(), d(2006, 7, 15));
}

TEST(DatesTest, MonthBoundaries) {
  for (int day : {1, 15, 29}) {
    EXPECT_EQ(_EOM(d(2004, 2, day)), d(2004, 2, 29));
    EXPECT_EQ(_BOM(d(2004, 2, day)), d(2004, 2, 1));
  }
  EXPECT_EQ(_EOM(d(2100, 2, 10)), d(2100, 2, 28));
  EXPECT_EQ(_EOM(d(2005, 12, 15)), d(2005, 12, 31));
  EXPECT_EQ(DATEDEC(d(2005, 3, 1), 1), d(2005, 2, 28));
  EXPECT_EQ(DATEDEC(d(2005, 3, 1), -1), d(2005, 3, 2));
  EXPECT_TRUE(_BOM(Date()).empty());
  EXPECT_TRUE(_EOM(Date()).empty());
  EXPECT_EQ(FIRSTDAYOFWEEK(d(2006, 12, 24)), 6);  // 1 December 2006 was a Friday
  EXPECT_EQ(FIRSTDAYOFWEEK(Date()), 0);
}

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
  xbase::FixedClock clock({2005, 1, 31, 12, 0, 0});
  xbase::ClockGuard guard(clock);
  EXPECT_EQ(_ADDMONTH(), d(2005, 2, 28));
}

TEST(DatesTest, LeapYearsAndMonthNames) {
  EXPECT_FALSE(_ISLEAP(1900));
  EXPECT_TRUE(_ISLEAP(2000));
  EXPECT_TRUE(_ISLEAP(2004));
  EXPECT_FALSE(_ISLEAP(2005));
  EXPECT_EQ(MMMONTH2MM("OKT"), "10");
  EXPECT_EQ(MMMONTH2MM("MAI"), "05");
  EXPECT_EQ(MMMONTH2MM("DEZ"), "12");
  EXPECT_EQ(MMMONTH2MM("JAN"), "01");
  EXPECT_EQ(MMMONTH2MM("jan"), "00");
  EXPECT_EQ(MMMONTH2MM("JANUARY"), "00");
}

}  // namespace
}  // namespace radio
