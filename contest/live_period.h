// The contest period of the live score windows: the home-QTH period of the active configuration.
// A QSO counts when its date (YYYYMMDD) followed by its begin time lies between the bounds, each
// bound being the date followed by the time when one is set; a text compares over the length of
// the bound, so a bound of a date alone covers that whole day. The bounds stay values: they never
// become expression text.
#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/date.h"

namespace contest {

class LivePeriod {
 public:
  // Open at both ends: every QSO counts.
  LivePeriod() = default;
  // An empty date leaves its end open; a time counts only in the form "HH:MM".
  LivePeriod(const xbase::Date& startDate, std::string_view startTime, const xbase::Date& endDate,
             std::string_view endTime);
  // The period of the active configuration.
  static LivePeriod configured();

  // `date` as stored (YYYYMMDD, blanks for none), `beginTime` as stored ("HH:MM").
  bool contains(std::string_view date, std::string_view beginTime) const;

 private:
  std::string start_;  // empty: open
  std::string end_;
};

// Whether `time` is a time of day "HH:MM" (hours 00 to 23, minutes 00 to 59).
bool isClockTime(std::string_view time);

}  // namespace contest
