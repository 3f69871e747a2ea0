/*
 * Adds one QSO at a time to the row of its band and counts a multiplier, square or number only
 * when its set takes it as new. A QSO on a band outside the score's list changes nothing. The sets
 * live as long as the score, so a recount must begin with a fresh score object.
 */
#include "contest/live_scores.h"

#include <algorithm>

#include "platform/xbase/strings.h"
#include "radio/distance.h"

namespace contest {

namespace {

template <std::size_t N>
int scoreBandIndex(const std::array<int, N>& bands, int band) {
  const auto it = std::find(bands.begin(), bands.end(), band);
  return it == bands.end() ? -1 : static_cast<int>(it - bands.begin());
}

bool scoreBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The square of a locator: its first four characters, in capitals, as some programs store the
// locator in small letters.
std::string squareOf(const std::string& locator) {
  return xbase::UPPER(locator.substr(0, 4));
}

}  // namespace

ScoreTotals totalsOf(const std::array<BandScore, 6>& bands) {
  ScoreTotals t;
  for (const BandScore& b : bands) {
    t.qsos += b.qsos;
    t.points += b.points;
    t.multipliers += b.multipliers;
  }
  // Widened before multiplying: 100000 points times 50000 multipliers is 5000000000, too much for
  // 32 bits.
  t.claimed = std::uint64_t(t.points) * t.multipliers;
  return t;
}

void FieldDayScore::add(const LiveQso& qso) {
  const int i = scoreBandIndex(kFieldDayBands, qso.band);
  if (i < 0) return;
  BandScore& b = bands_[std::size_t(i)];
  ++b.qsos;
  b.points += static_cast<std::uint32_t>(radio::CALC_FD_PUNKTE(qso.cn, qso.suffix));
  // The key holds the band, so one DXCC counts again on another band. PADR brings keys to 5
  // characters, making "DL" and "DL   " the same. A blank DXCC still leaves the QSO and its points
  // counted.
  if (!scoreBlank(qso.dxcc) && worked_.emplace(qso.band, xbase::PADR(qso.dxcc, 5)).second)
    ++b.multipliers;
}

void WpxScore::add(const LiveQso& qso) {
  const int i = scoreBandIndex(kFieldDayBands, qso.band);
  if (i < 0) return;
  BandScore& b = bands_[std::size_t(i)];
  ++b.qsos;
  b.points += static_cast<std::uint32_t>(wpxPoints(station_, qso.band, qso.dxcc, qso.cn));
  // The key has no band, so the row credited depends on which record comes first.
  if (!scoreBlank(qso.wpx) && prefixes_.insert(xbase::PADR(qso.wpx, 5)).second) ++b.multipliers;
}

void UkwScore::add(const LiveQso& qso) {
  const int i = scoreBandIndex(kUkwBands, qso.band);
  // Returns before any count, so a QSO without a locator does not lower the average either.
  if (i < 0 || scoreBlank(qso.locator)) return;
  UkwBandScore& b = bands_[std::size_t(i)];
  ++b.qsos;
  b.sum += qso.points;
  b.max = std::max(b.max, qso.points);
  if (squares_.emplace(qso.band, squareOf(qso.locator)).second) ++b.squares;
}

void DigShortwaveScore::add(const LiveQso& qso) {
  const int i = scoreBandIndex(kDigBands, qso.band);
  if (i < 0) return;
  BandScore& b = bands_[std::size_t(i)];
  std::string dig = digNumber(qso.dig);
  ++b.qsos;
  b.points += dig.empty() ? 1 : 10;
  // The number is moved into the set, so the points above must be worked out first.
  if (!dig.empty()) digs_.insert(std::move(dig));
  if (!scoreBlank(qso.dxcc) && entities_[std::size_t(i)].insert(xbase::PADR(qso.dxcc, 5)).second)
    ++b.multipliers;
}

ScoreTotals DigShortwaveScore::totals() const {
  ScoreTotals t;
  for (const BandScore& b : bands_) {
    t.qsos += b.qsos;
    t.points += b.points;
    t.multipliers += b.multipliers;
  }
  // DIG numbers add to the multipliers: 20 points with 1 entity and 1 number give 20 * (1 + 1) =
  // 40.
  t.claimed = std::uint64_t(t.points) * (t.multipliers + digs());
  return t;
}

// Unlike UkwScore, a QSO without a locator counts here with its points and only adds no square.
void DigVhfScore::add(const LiveQso& qso) {
  const int i = scoreBandIndex(kDigVhfBands, qso.band);
  if (i < 0) return;
  DigVhfBand& b = bands_[std::size_t(i)];
  ++b.qsos;
  b.points += qso.points;
  b.max = std::max(b.max, qso.points);
  if (!scoreBlank(qso.locator) && squares_.insert({qso.band, squareOf(qso.locator)}).second)
    ++b.squares;
  // Kept per band, unlike on short wave: the same number on 2 m and 70 cm counts once in each row.
  if (std::string dig = digNumber(qso.dig); !dig.empty() && digs_.insert({qso.band, dig}).second)
    ++b.digs;
}

}  // namespace contest
