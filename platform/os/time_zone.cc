#include "platform/os/time_zone.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace os {
namespace {

std::time_t nowSeconds() {
  return std::chrono::system_clock::to_time_t(xbase::clock().now());
}

bool isTzifFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, 4) && std::string(magic, 4) == "TZif";
}

// A POSIX rule such as "CET-1CEST,M3.5.0,M10.5.0/3" or "<+0530>-5:30": a name, then an offset.
bool isPosixRule(const std::string& tz) {
  std::size_t i = 0;
  if (!tz.empty() && tz[0] == '<') {
    i = tz.find('>');
    if (i == std::string::npos) return false;
    ++i;
  } else {
    while (i < tz.size() && std::isalpha(static_cast<unsigned char>(tz[i]))) ++i;
    if (i < 3) return false;
  }
  if (i < tz.size() && (tz[i] == '+' || tz[i] == '-')) ++i;
  return i < tz.size() && std::isdigit(static_cast<unsigned char>(tz[i]));
}

// Whether the C library can read the zone it is told to use. glibc silently falls back to UTC
// for a zone it cannot read, so the zone is checked here the way glibc looks for it.
bool zoneReadable() {
  const char* env = std::getenv("TZ");
  if (env == nullptr) {
    // No /etc/localtime at all means the system runs on UTC.
    if (access("/etc/localtime", F_OK) != 0 && errno == ENOENT) return true;
    return isTzifFile("/etc/localtime");
  }
  std::string tz = env;
  if (tz.empty()) return true;  // UTC
  if (tz[0] == ':') tz.erase(0, 1);
  if (tz.empty()) return true;
  if (tz[0] == '/') return isTzifFile(tz);
  const char* dir = std::getenv("TZDIR");
  if (isTzifFile(std::string(dir ? dir : "/usr/share/zoneinfo") + "/" + tz)) return true;
  return isPosixRule(tz);
}

// What the zone does over the calendar year of local time `local`.
struct ZoneYear {
  bool transition = false;  // the DST flag or the offset changes in the year
  long standardOffset = 0;  // seconds east of UTC while no daylight-saving time is in force
};

ZoneYear zoneYear(const std::tm& local) {
  // Noon UTC of each day is fine enough for rules that change at most a few times a year.
  const int year = local.tm_year;
  std::tm jan1{};
  jan1.tm_year = year;
  jan1.tm_mday = 1;
  jan1.tm_hour = 12;
  const std::time_t t = timegm(&jan1);
  std::tm first{};
  localtime_r(&t, &first);
  ZoneYear z;
  z.standardOffset = local.tm_isdst > 0 ? local.tm_gmtoff - 3600 : local.tm_gmtoff;
  bool standardSeen = false;
  for (int day = 0; day < 367; ++day) {
    std::time_t d = t + static_cast<std::time_t>(day) * 86400;
    std::tm probe{};
    localtime_r(&d, &probe);
    if (probe.tm_year != year) break;
    if (probe.tm_isdst != first.tm_isdst || probe.tm_gmtoff != first.tm_gmtoff) z.transition = true;
    if (probe.tm_isdst <= 0 && !standardSeen) {
      z.standardOffset = probe.tm_gmtoff;
      standardSeen = true;
    }
  }
  return z;
}

bool localNowByZone(std::tm& local) {
  tzset();
  std::time_t now = nowSeconds();
  return localtime_r(&now, &local) != nullptr;
}

}  // namespace

int CHECK_DST() {
  if (!zoneReadable()) return kDstInvalid;
  std::tm local{};
  if (!localNowByZone(local)) return kDstInvalid;
  if (!zoneYear(local).transition) return kDstNone;
  return local.tm_isdst > 0 ? kDstDaylight : kDstStandard;
}

xbase::LocalDateTime utcNow() {
  auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(xbase::clock().now().time_since_epoch())
          .count();
  std::int64_t secs = ns / 1000000000;
  std::int64_t nanos = ns % 1000000000;
  if (nanos < 0) {
    nanos += 1000000000;
    --secs;
  }
  std::int64_t days = secs / 86400;
  std::int64_t rest = secs % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  xbase::LocalDateTime u;
  xbase::civilFromDays(days, u.year, u.month, u.day);
  u.hour = static_cast<int>(rest / 3600);
  u.minute = static_cast<int>(rest / 60 % 60);
  u.second = static_cast<int>(rest % 60);
  u.nanosecond = static_cast<int>(nanos);
  return u;
}

std::string utcClockText() {
  const xbase::LocalDateTime u = utcNow();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", u.hour, u.minute, u.second);
  return buf;
}

int utcOffsetSeconds() {
  std::tm local{};
  localNowByZone(local);
  return static_cast<int>(local.tm_gmtoff);
}

int standardUtcOffsetSeconds() {
  std::tm local{};
  localNowByZone(local);
  return static_cast<int>(zoneYear(local).standardOffset);
}

int firstDayOfWeek() {
  locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) {
    loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  }
  if (loc == static_cast<locale_t>(nullptr)) return 1;
  // _NL_TIME_WEEK_1STDAY is a date (yyyymmdd) that falls on day 1 of the locale's week list;
  // _NL_TIME_FIRST_WEEKDAY is the 1-based index in that list of the first day of the week.
  auto date = static_cast<unsigned int>(
      reinterpret_cast<std::uintptr_t>(nl_langinfo_l(_NL_TIME_WEEK_1STDAY, loc)));
  int firstIndex = nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, loc)[0];
  freelocale(loc);
  int y = static_cast<int>(date / 10000), m = static_cast<int>(date / 100 % 100),
      d = static_cast<int>(date % 100);
  // 1970-01-01 was a Thursday; 0 = Sunday.
  std::int64_t days = xbase::daysFromCivil(y, m, d);
  int listStart = static_cast<int>(((days + 4) % 7 + 7) % 7);
  return (listStart + firstIndex - 1) % 7 + 1;
}

}  // namespace os
