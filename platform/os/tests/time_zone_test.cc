/*
 * Checks the daylight-saving state, the UTC offsets, the UTC clock and the first day of the week.
 * EnvGuard sets the variables these depend on, and a fixed clock, read as UTC, supplies the time.
 * The environment belongs to the whole process, so each guard restores it at the end of its scope.
 */
#include "platform/os/time_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace os {
namespace {

// Sets an environment variable for the test and puts the old value back afterwards.
class EnvGuard {
 public:
  // The old value is copied before the change, because setenv may invalidate the pointer from
  // getenv. The name is kept as a bare pointer and must outlive the guard, as a literal does.
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~EnvGuard() { set(old_ ? old_->c_str() : nullptr); }
  void set(const char* value) {
    if (value) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
    // The C library keeps the zone it has worked out; tzset makes it read TZ again after either
    // change.
    tzset();
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

xbase::LocalDateTime utc(int year, int month, int day) {
  // Noon keeps the local date equal to the given one in the zones tested: Sydney in January, 11
  // hours ahead, is at 23:00.
  return {year, month, day, 12, 0, 0};
}

TEST(TimeZone, CheckDstByZoneAndDate) {
  struct Case {
    const char* tz;
    xbase::LocalDateTime when;  // UTC
    int state;
    int offset;    // seconds east of UTC
    int standard;  // the same outside daylight-saving time
  };
  // kDstNone is for zones without daylight-saving time, kDstStandard for zones that have it but
  // not on that date; Sydney has it in January. In the POSIX form the sign counts west of UTC, so
  // EST5 gives -5 * 3600 = -18000.
  const Case cases[] = {
      {"Europe/Berlin", utc(2024, 7, 15), kDstDaylight, 7200, 3600},
      {"Europe/Berlin", utc(2024, 1, 15), kDstStandard, 3600, 3600},
      {"America/New_York", utc(2024, 7, 15), kDstDaylight, -14400, -18000},
      {"UTC", utc(2024, 7, 15), kDstNone, 0, 0},
      {"Asia/Kolkata", utc(2024, 7, 15), kDstNone, 19800, 19800},
      {"Australia/Sydney", utc(2024, 1, 15), kDstDaylight, 39600, 36000},
      {"Australia/Sydney", utc(2024, 7, 15), kDstStandard, 36000, 36000},
      {":Europe/Berlin", utc(2024, 7, 15), kDstDaylight, 7200, 3600},
      {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2024, 1, 15), kDstStandard, 3600, 3600},
      {"EST5", utc(2024, 7, 15), kDstNone, -18000, -18000},
      {"Nowhere/Invalid", utc(2024, 7, 15), kDstInvalid, 0, 0},
  };
  for (const Case& c : cases) {
    EnvGuard tz("TZ", c.tz);
    xbase::FixedClock clock(c.when);
    xbase::ClockGuard guard(clock);
    EXPECT_EQ(CHECK_DST(), c.state) << c.tz;
    if (c.state != kDstInvalid) {
      EXPECT_EQ(utcOffsetSeconds(), c.offset) << c.tz;
      EXPECT_EQ(standardUtcOffsetSeconds(), c.standard) << c.tz;
    }
  }
}

TEST(TimeZone, UtcNowIgnoresTheZone) {
  EnvGuard tz("TZ", "Asia/Kolkata");
  // Converted as Kolkata time, 5:30 ahead, this would already be 05:29:58 of the next day.
  xbase::FixedClock clock({2023, 12, 31, 23, 59, 58});
  xbase::ClockGuard guard(clock);
  xbase::LocalDateTime u = utcNow();
  EXPECT_EQ(std::tie(u.year, u.month, u.day, u.hour, u.minute, u.second),
            std::make_tuple(2023, 12, 31, 23, 59, 58));
  // Two seconds carry over through every field into the next year.
  clock.advance(std::chrono::seconds(2));
  u = utcNow();
  EXPECT_EQ(std::tie(u.year, u.month, u.day, u.hour), std::make_tuple(2024, 1, 1, 0));
  EXPECT_EQ(utcClockText(), "00:00:00");
  // Counted from midnight, where the clock now stands.
  clock.advance(std::chrono::seconds(13 * 3600 + 5 * 60 + 9));
  EXPECT_EQ(utcClockText(), "13:05:09");
}

TEST(TimeZone, FirstDayOfWeekFromTheLocale) {
  // LC_ALL overrides LC_TIME, so it has to be out of the way first.
  EnvGuard all("LC_ALL", nullptr);
  EnvGuard time("LC_TIME", "C");
  EXPECT_EQ(firstDayOfWeek(), 1);  // Sunday
  time.set("xx_NOWHERE.UTF-8");    // not installed: the C answer
  EXPECT_EQ(firstDayOfWeek(), 1);
}

}  // namespace
}  // namespace os
