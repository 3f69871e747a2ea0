// The running scores of the live score windows, built QSO by QSO in record order: each score
// keeps what it has seen (the multipliers, prefixes or squares), so that QSOs appended later are
// added with the figures a count from the first record would give. The caller passes only the
// QSOs of the contest period (LivePeriod).
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "contest/fd_texts.h"
#include "contest/wpx_texts.h"

namespace contest {

// One log record as the live windows read it; texts as stored (blank-filled).
struct LiveQso {
  int band = 0;
  std::string date;  // YYYYMMDD, blanks for none
  std::string azeit;
  std::string dxcc, cn, suffix, wpx, locator;
  std::uint32_t points = 0;  // POINTS
};

// QSOs, points and multipliers (or prefixes) of one short-wave contest band.
struct BandScore {
  std::uint32_t qsos = 0, points = 0, multipliers = 0;
  bool operator==(const BandScore&) const = default;
};

// The sums of the band rows and the claimed score, points times multipliers.
struct ScoreTotals {
  std::uint32_t qsos = 0, points = 0, multipliers = 0, claimed = 0;
};
ScoreTotals totalsOf(const std::array<BandScore, 6>& bands);

// The field day: field-day points (CALC_FD_PUNKTE of continent and suffix) and one multiplier
// per DXCC and band; a QSO without DXCC adds no multiplier. Bands as kFieldDayBands.
class FieldDayScore {
 public:
  void add(const LiveQso& qso);
  const std::array<BandScore, 6>& bands() const { return bands_; }

 private:
  std::array<BandScore, 6> bands_{};
  std::set<std::pair<int, std::string>> worked_;  // band, DXCC
};

// The WPX contest: QSO points from the own station, and each prefix once, on the band of its
// first QSO on one of the six bands; a blank prefix adds none.
class WpxScore {
 public:
  explicit WpxScore(WpxStation station = {}) : station_(std::move(station)) {}
  void add(const LiveQso& qso);
  const std::array<BandScore, 6>& bands() const { return bands_; }

 private:
  WpxStation station_;
  std::array<BandScore, 6> bands_{};
  std::set<std::string> prefixes_;
};

// The VHF/UHF bands of the live window, in the order of its rows.
inline constexpr std::array<int, 10> kUkwBands = {2, 125, 70, 33, 23, 13, 9, 5, 3, 1};

struct UkwBandScore {
  std::uint32_t qsos = 0, sum = 0, max = 0, squares = 0;
  // Sum by QSOs, truncated; 0 without QSOs.
  std::uint32_t average() const { return qsos ? sum / qsos : 0; }
  bool operator==(const UkwBandScore&) const = default;
};

// VHF/UHF: only QSOs with a locator count; a square (the locator's first four characters) once
// per band.
class UkwScore {
 public:
  void add(const LiveQso& qso);
  const std::array<UkwBandScore, 10>& bands() const { return bands_; }

 private:
  std::array<UkwBandScore, 10> bands_{};
  std::set<std::pair<int, std::string>> squares_;  // band, square
};

}  // namespace contest
