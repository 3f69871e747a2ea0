// The running scores of the live score windows, built QSO by QSO in record order: each score
// keeps what it has seen (the multipliers, prefixes or squares), so that QSOs appended later are
// added with the figures a count from the first record would give. The caller passes only the
// QSOs of the contest period (LivePeriod).
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "contest/dig_texts.h"
#include "contest/fd_texts.h"
#include "contest/wpx_texts.h"

namespace contest {

// One log record as the live windows read it; texts as stored (blank-filled).
struct LiveQso {
  int band = 0;
  std::string date;  // YYYYMMDD, blanks for none
  std::string azeit;
  std::string dxcc, cn, suffix, wpx, locator, dig;
  std::uint32_t points = 0;  // POINTS
};

// QSOs, points and multipliers (or prefixes) of one short-wave contest band.
struct BandScore {
  std::uint32_t qsos = 0, points = 0, multipliers = 0;
  bool operator==(const BandScore&) const = default;
};

// The sums of the band rows and the claimed score, points times multipliers (a product that
// outgrows 32 bits on a large log).
struct ScoreTotals {
  std::uint32_t qsos = 0, points = 0, multipliers = 0;
  std::uint64_t claimed = 0;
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

// VHF/UHF: only QSOs with a locator count; a square (the locator's first four characters, in
// capitals) once per band.
class UkwScore {
 public:
  void add(const LiveQso& qso);
  const std::array<UkwBandScore, 10>& bands() const { return bands_; }

 private:
  std::array<UkwBandScore, 10> bands_{};
  std::set<std::pair<int, std::string>> squares_;  // band, square
};

// The DIG QSO party on short wave: 10 points for a QSO with a DIG number, 1 for any other; one
// entity per DXCC and band (a blank DXCC adds none); each DIG number once, compared without
// surrounding blanks. QSOs on other bands than kDigBands add nothing.
class DigShortwaveScore {
 public:
  void add(const LiveQso& qso);
  const std::array<BandScore, 5>& bands() const { return bands_; }
  std::uint32_t digs() const { return static_cast<std::uint32_t>(digs_.size()); }
  // The band sums; the claimed score is points times (entities plus DIG numbers).
  ScoreTotals totals() const;

 private:
  std::array<BandScore, 5> bands_{};
  std::array<std::unordered_set<std::string>, 5> entities_;  // DXCCs of each band
  std::unordered_set<std::string> digs_;
};

// The DIG QSO party on VHF, per band (2 m, then 70 cm): the QSOs with their stored points, the
// squares of those with a locator, and the band's DIG numbers, each once.
inline constexpr std::array<int, 2> kDigVhfBands = {2, 70};

struct DigVhfBand {
  std::uint32_t qsos = 0, points = 0, max = 0, squares = 0, digs = 0;
  // Points by QSOs, truncated; 0 without QSOs.
  std::uint32_t average() const { return qsos ? points / qsos : 0; }
  std::uint64_t total() const { return std::uint64_t(points) * digs; }
  bool operator==(const DigVhfBand&) const = default;
};

class DigVhfScore {
 public:
  void add(const LiveQso& qso);
  const std::array<DigVhfBand, 2>& bands() const { return bands_; }

 private:
  std::array<DigVhfBand, 2> bands_{};
  std::set<std::pair<int, std::string>> squares_, digs_;  // band, square or DIG number
};

}  // namespace contest
