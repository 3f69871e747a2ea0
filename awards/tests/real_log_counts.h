// What the award tests over a station's log count with, made here and not by the engines: the
// letters and values other programs leave in a log, the modes of the ADIF submodes, and the order
// a single-band run finds the QSOs of an entity and band in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/xbase/strings.h"

namespace awards::testing {

// Card flags, LoTW states and powers as logs of other programs hold them.
inline constexpr const char* kCardFlags[] = {"N", "J", "E", "R", " ", "Y"};
inline constexpr const char* kLotwStates[] = {"", "C", "Y"};
inline constexpr const char* kPowers[] = {"", "100", "1K5", "5W", "150"};

// A date "YYYYMMDD" in the `years` years from `firstYear` on, day 1 to 28, from `pick(n)`
// (a number below n).
template <class Pick>
std::string randomDate(Pick& pick, std::size_t firstYear, std::size_t years) {
  char date[9];
  const std::size_t year = firstYear + pick(years), month = 1 + pick(12), day = 1 + pick(28);
  std::snprintf(date, sizeof date, "%04zu%02zu%02zu", year, month, day);
  return date;
}

// Whether a QSO logged with `mode` counts in the mode group `group`: the mode itself, or the ADIF
// mode of a submode, known in either case as other programs write them.
inline bool inModeGroup(const std::vector<std::string>& group, const std::string& mode) {
  static const std::map<std::string, std::string> submodes = {
      {"USB", "SSB"}, {"LSB", "SSB"}, {"FT4", "MFSK"}, {"JS8", "MFSK"}, {"PSK31", "PSK"}};
  const auto sub = submodes.find(xbase::UPPER(mode));
  return std::find(group.begin(), group.end(), mode) != group.end() ||
         (sub != submodes.end() &&
          std::find(group.begin(), group.end(), sub->second) != group.end());
}

// The class a QSO with card flag `eqsl` and LoTW state `lotwState` counts in ('E' confirmed, 'N'
// and 'J' worked), with the LoTW option `lotw`; the single-band run takes the QSOs of an entity
// and band in the order of this class and then the date.
inline char cardClass(const std::string& eqsl, const std::string& lotwState, bool lotw) {
  if (eqsl == "N" || eqsl == "J" || eqsl == "E") return lotw && lotwState == "C" ? 'E' : eqsl[0];
  return eqsl == "R" ? 'E' : 'J';
}

// Whether a QSO with card flag `eqsl` and LoTW state `lotwState` counts as confirmed with the
// LoTW option `lotw`.
inline bool confirmedCard(const std::string& eqsl, const std::string& lotwState, bool lotw) {
  return eqsl == "E" || eqsl == "R" || (lotw && lotwState == "C");
}

// The QSOs of one entity and band put in the order the single-band run finds them (cardClass,
// then the date).
template <class Qso>
void sortAsFound(std::vector<const Qso*>& on, bool lotw) {
  std::stable_sort(on.begin(), on.end(), [&](const Qso* a, const Qso* b) {
    return std::pair(cardClass(a->eqsl, a->lotw, lotw), a->date) <
           std::pair(cardClass(b->eqsl, b->lotw, lotw), b->date);
  });
}

// The QSOs of `qsos` that `take` admits, by band, each band's in the order of sortAsFound.
template <class Qso, class Take>
std::map<int, std::vector<const Qso*>> qsosByBand(const std::vector<Qso>& qsos, const Take& take,
                                                  bool lotw) {
  std::map<int, std::vector<const Qso*>> byBand;
  for (const Qso& q : qsos)
    if (take(q)) byBand[q.band].push_back(&q);
  for (auto& [band, on] : byBand) sortAsFound(on, lotw);
  return byBand;
}

}  // namespace awards::testing
