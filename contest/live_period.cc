/*
 * Turns the two ends of the contest period into texts that sort by time, so that contains() needs
 * only text comparisons.
 */
#include "contest/live_period.h"

#include "settings/settings.h"

namespace contest {

namespace {

// 27 June 2026 with "14:05" gives "2026062714:05"; with an invalid time, just "20260627". Without
// a date the time is dropped too.
std::string bound(const xbase::Date& date, std::string_view time) {
  if (date.empty()) return {};
  std::string text = xbase::DTOS(date);
  if (isClockTime(time)) text += time;
  return text;
}

// The QSO's text cut to the bound's length, as the runtime compares texts.
std::string_view head(std::string_view qso, const std::string& bound) {
  return qso.substr(0, std::min(qso.size(), bound.size()));
}

}  // namespace

// The length test comes first because digit() indexes unchecked. "23:59" passes; "24:00" and
// "9:30" do not.
bool isClockTime(std::string_view time) {
  auto digit = [&](std::size_t i) { return time[i] >= '0' && time[i] <= '9'; };
  if (time.size() != 5 || time[2] != ':') return false;
  if (!digit(0) || !digit(1) || !digit(3) || !digit(4)) return false;
  return (time[0] - '0') * 10 + (time[1] - '0') < 24 && time[3] < '6';
}

LivePeriod::LivePeriod(const xbase::Date& startDate, std::string_view startTime,
                       const xbase::Date& endDate, std::string_view endTime)
    : start_(bound(startDate, startTime)), end_(bound(endDate, endTime)) {}

LivePeriod LivePeriod::configured() {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  return LivePeriod(def.DEF_HQ_SDATE, def.DEF_HQ_STIME, def.DEF_HQ_EDATE, def.DEF_HQ_ETIME);
}

// Both bounds are inclusive: an end of "20260628" still takes a QSO at 23:59 that day. A short
// date is padded to 8 so the time stays in place. A blank date sorts before digits, so it fails a
// set start but passes a set end.
bool LivePeriod::contains(std::string_view date, std::string_view beginTime) const {
  if (start_.empty() && end_.empty()) return true;
  std::string qso(date.substr(0, std::min<std::size_t>(date.size(), 8)));
  qso.resize(8, ' ');
  qso += beginTime;
  if (!start_.empty() && head(qso, start_) < start_) return false;
  if (!end_.empty() && head(qso, end_) > end_) return false;
  return true;
}

}  // namespace contest
