// The clock every date and time function reads. Tests install a fixed clock; the real one reads
// the system time and the process time zone.
#pragma once

#include <chrono>
#include <cstdint>

namespace xbase {

struct LocalDateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int nanosecond = 0;
  bool dst = false;  // daylight-saving time in force
};

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~Clock() = default;
  // The current instant (UTC).
  virtual TimePoint now() const = 0;
  // Broken-down local time of an instant, by the process time zone unless overridden.
  virtual LocalDateTime toLocal(TimePoint t) const;
  LocalDateTime localNow() const { return toLocal(now()); }
};

// A clock that stands still until advanced; local time is UTC plus a fixed offset.
class FixedClock : public Clock {
 public:
  FixedClock(const LocalDateTime& local, int utcOffsetSeconds = 0, bool dst = false);
  TimePoint now() const override { return now_; }
  LocalDateTime toLocal(TimePoint t) const override;
  void advance(std::chrono::nanoseconds d) {
    now_ += std::chrono::duration_cast<TimePoint::duration>(d);
  }
  void set(const LocalDateTime& local);

 private:
  TimePoint now_;  // current instant
  int offset_;     // local minus UTC, seconds
  bool dst_;
};

// The clock in use; the system clock unless a test installed another.
const Clock& clock();

// Installs `c` for the lifetime of the guard (the guard does not own it).
class ClockGuard {
 public:
  explicit ClockGuard(const Clock& c);
  ~ClockGuard();
  ClockGuard(const ClockGuard&) = delete;
  ClockGuard& operator=(const ClockGuard&) = delete;

 private:
  const Clock* previous_;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);

}  // namespace xbase
