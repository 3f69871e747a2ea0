// The process time zone of one test: TZ set (or unset for nullptr) for the guard's lifetime and
// put back as it was afterwards, with the C library told each time.
#pragma once

#include <stdlib.h>

#include <ctime>
#include <optional>
#include <string>

#include "platform/xbase/clock.h"

namespace os::testing {

class ZoneGuard {
 public:
  explicit ZoneGuard(const char* tz) {
    if (const char* old = ::getenv("TZ")) old_ = old;
    set(tz);
  }
  ~ZoneGuard() { set(old_ ? old_->c_str() : nullptr); }
  ZoneGuard(const ZoneGuard&) = delete;
  ZoneGuard& operator=(const ZoneGuard&) = delete;

  static void set(const char* tz) {
    if (tz)
      ::setenv("TZ", tz, 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

// A clock that reads the instant of another clock (a test's fixed clock) and breaks it down by
// the process time zone, as the system clock does: local time follows TZ.
class ZoneClock : public xbase::Clock {
 public:
  explicit ZoneClock(const xbase::Clock& instant) : instant_(instant) {}
  TimePoint now() const override { return instant_.now(); }

 private:
  const xbase::Clock& instant_;
};

}  // namespace os::testing
