/*
 * Turns instants into broken-down local time and back, and decides which clock the rest of the
 * program reads. Clock::toLocal asks the C library for the process time zone, while FixedClock
 * relies on the calendar arithmetic here, so its results do not depend on the machine's zone.
 * clock() looks at gClock on every call and falls back to the system clock while it is null;
 * ClockGuard swaps that pointer and puts it back.
 */
#include "platform/xbase/clock.h"

#include <ctime>

namespace xbase {
namespace {

class SystemClock : public Clock {
 public:
  TimePoint now() const override { return std::chrono::system_clock::now(); }
};

const Clock* gClock = nullptr;

// Division truncates toward zero, so an instant before 1970 leaves a negative rest and borrows a
// day: -1 second becomes day -1 with rest 86399, which is 1969-12-31 23:59:59.
LocalDateTime breakDown(std::int64_t seconds, int nanos) {
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  LocalDateTime l;
  civilFromDays(days, l.year, l.month, l.day);
  l.hour = static_cast<int>(rest / 3600);
  l.minute = static_cast<int>(rest / 60 % 60);
  l.second = static_cast<int>(rest % 60);
  l.nanosecond = nanos;
  return l;
}

}  // namespace

// Years are counted from March, which puts the leap day last; January and February belong to the
// year before. 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 +
// 135080 - 719468 is 0.
std::int64_t daysFromCivil(int year, int month, int day) {
  std::int64_t y = year - (month <= 2 ? 1 : 0);
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  auto yoe = static_cast<unsigned>(y - era * 400);
  unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  auto doe = static_cast<unsigned>(z - era * 146097);
  // The corrections remove the leap days before dividing. On the last day of an era, doe 146096,
  // they give 145999 / 365 = 399; without the final term the result would be 400, a year outside
  // the era.
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month index with March as 0, so 10 and 11 are January and February, which fall in the next
  // civil year.
  unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

LocalDateTime Clock::toLocal(TimePoint t) const {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ns / 1000000000);
  int nanos = static_cast<int>(ns % 1000000000);
  // Keeps nanoseconds within 0 to 999999999 before 1970: -1 ns becomes second -1 with 999999999
  // ns.
  if (nanos < 0) {
    nanos += 1000000000;
    --secs;
  }
  std::tm tm{};
  localtime_r(&secs, &tm);
  LocalDateTime l;
  l.year = tm.tm_year + 1900;
  l.month = tm.tm_mon + 1;
  l.day = tm.tm_mday;
  l.hour = tm.tm_hour;
  l.minute = tm.tm_min;
  l.second = tm.tm_sec;
  l.nanosecond = nanos;
  // A negative tm_isdst means the library does not know, and counts as no daylight saving.
  l.dst = tm.tm_isdst > 0;
  return l;
}

FixedClock::FixedClock(const LocalDateTime& local, int utcOffsetSeconds, bool dst)
    : offset_(utcOffsetSeconds), dst_(dst) {
  set(local);
}

void FixedClock::set(const LocalDateTime& local) {
  // The offset is local minus UTC, so it is subtracted here and added back in toLocal: 02:00 on
  // 1970-01-01 with offset 7200 is second 0.
  std::int64_t secs = daysFromCivil(local.year, local.month, local.day) * 86400 +
                      local.hour * 3600 + local.minute * 60 + local.second - offset_;
  now_ = TimePoint(std::chrono::duration_cast<TimePoint::duration>(
      std::chrono::seconds(secs) + std::chrono::nanoseconds(local.nanosecond)));
}

LocalDateTime FixedClock::toLocal(TimePoint t) const {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  std::int64_t secs = ns / 1000000000;
  int nanos = static_cast<int>(ns % 1000000000);
  if (nanos < 0) {
    nanos += 1000000000;
    --secs;
  }
  LocalDateTime l = breakDown(secs + offset_, nanos);
  l.dst = dst_;
  return l;
}

const Clock& clock() {
  // Never destroyed: objects kept in statics (a table closing at exit) still ask for the date.
  static const SystemClock& system = *new SystemClock;
  return gClock ? *gClock : system;
}

// Guards nest by remembering the pointer they replaced, so they must end in reverse order of
// creation, and the clock passed in must outlive its guard.
ClockGuard::ClockGuard(const Clock& c) : previous_(gClock) {
  gClock = &c;
}
ClockGuard::~ClockGuard() {
  gClock = previous_;
}

}  // namespace xbase
