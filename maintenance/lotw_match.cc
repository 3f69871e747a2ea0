#include "maintenance/lotw_match.h"

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/value.h"
#include "radio/adif_modes.h"

namespace maintenance {
namespace {

constexpr int kCallWidth = 10;  // the log's CALLSIGN
constexpr std::array<std::string_view, 4> kPhone = {"SSB", "AM", "FM", "DIGITALVOICE"};
constexpr std::array<std::string_view, 3> kImage = {"SSTV", "FAX", "ATV"};

// The ADIF mode of a mode text: its own name, the mode a submode belongs to, or the whole mode
// the log's mode field cut (DIGITALV).
std::string adifMode(std::string_view mode) {
  return radio::adifModePair(mode).mode;
}

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, const std::string& mode) {
  for (std::string_view n : names)
    if (n == mode) return true;
  return false;
}

// Minutes since midnight of "HH:MM"; -1 when it is no time.
int minutesOf(std::string_view time) {
  if (time.size() < 5 || time[2] != ':') return -1;
  for (std::size_t i : {0u, 1u, 3u, 4u})
    if (time[i] < '0' || time[i] > '9') return -1;
  return (time[0] - '0') * 600 + (time[1] - '0') * 60 + (time[3] - '0') * 10 + (time[4] - '0');
}

}  // namespace

std::string lotwModeGroup(std::string_view mode) {
  const std::string m = adifMode(mode);
  if (m == "CW") return "CW";
  if (among(kPhone, m)) return "PHONE";
  if (among(kImage, m)) return "IMAGE";
  return "DATA";
}

bool lotwModeMatches(std::string_view logMode, const LotwRecord& record) {
  const std::string own = xbase::UPPER(xbase::ALLTRIM(logMode));
  if (own.empty()) return false;
  const std::string group = xbase::UPPER(xbase::ALLTRIM(record.modeGroup));
  if (!group.empty()) return lotwModeGroup(own) == group;
  const std::string mode = xbase::UPPER(xbase::ALLTRIM(record.mode));
  const std::string submode = xbase::UPPER(xbase::ALLTRIM(record.submode));
  if (!submode.empty() && own == submode) return true;
  return !mode.empty() && (own == mode || adifMode(own) == mode);
}

LotwMatch findLotwQso(table::WorkArea& log, const LotwRecord& record) {
  LotwMatch match;
  const int reportMinute = minutesOf(record.timeOn);
  if (record.qsoDate.empty() || reportMinute < 0) return match;
  const std::string call = xbase::PADR(xbase::LEFT(record.baseCall, kCallWidth), kCallWidth);
  const xbase::Date first = record.qsoDate - 1;
  const std::string last = xbase::DTOS(record.qsoDate + 1);
  const int callPos = log.fieldPos("CALLSIGN"), datePos = log.fieldPos("DATUM");
  const int timePos = log.fieldPos("AZEIT"), bandPos = log.fieldPos("BAND");
  const int modePos = log.fieldPos("MODE");
  struct Candidate {
    std::uint32_t recno;
    bool sameMode, sameMinute;
  };
  LotwRecord byMode = record;  // the record's own MODE and SUBMODE, without its group
  byMode.modeGroup.clear();
  std::vector<Candidate> found;
  log.seek(xbase::Value(call + xbase::DTOS(first)), true);
  for (; !log.eof(); log.skip()) {
    if (log.fieldGetRaw(callPos) != call) break;
    const std::string day = log.fieldGetRaw(datePos);
    if (day > last) break;
    if (log.deleted()) continue;
    const int minute = minutesOf(log.fieldGetRaw(timePos));
    if (minute < 0) continue;
    const long days = static_cast<long>(xbase::STOD(day) - record.qsoDate);
    const long apart = days * 1440 + minute - reportMinute;
    if (std::labs(apart) > kLotwTimeWindow) continue;
    if (static_cast<int>(xbase::VAL(log.fieldGetRaw(bandPos))) != record.band) continue;
    const std::string mode = log.fieldGetRaw(modePos);
    if (!lotwModeMatches(mode, record)) continue;
    found.push_back({log.recNo(), lotwModeMatches(mode, byMode), apart == 0});
  }
  // Of several, the one with the record's own mode, then the one at its own minute.
  auto narrow = [&found](bool Candidate::*same) {
    std::vector<Candidate> kept;
    for (const Candidate& c : found)
      if (c.*same) kept.push_back(c);
    if (!kept.empty()) found = std::move(kept);
  };
  if (found.size() > 1) narrow(&Candidate::sameMode);
  if (found.size() > 1) narrow(&Candidate::sameMinute);
  match.count = static_cast<int>(found.size());
  if (match.count == 1) match.recno = found.front().recno;
  return match;
}

}  // namespace maintenance
