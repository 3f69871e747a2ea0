// The live scores without windows: the contest period, field-day points and multipliers, WPX
// points and prefixes, and the VHF/UHF squares and distances, QSO by QSO as the windows add them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/live_period.h"
#include "contest/live_scores.h"

namespace contest {
namespace {

LiveQso liveQso(int band, std::string cn = "EU", std::string dxcc = "DL", std::string suffix = "") {
  LiveQso q;
  q.band = band;
  q.cn = std::move(cn);
  q.dxcc = std::move(dxcc);
  q.suffix = std::move(suffix);
  return q;
}

TEST(LivePeriodTest, BoundsOfDateAndTime) {
  const xbase::Date start = xbase::Date::fromYmd(2026, 6, 27),
                    end = xbase::Date::fromYmd(2026, 6, 28), none;
  struct Case {
    LivePeriod period;
    const char* date;
    const char* time;
    bool in;
  } cases[] = {
      {LivePeriod(start, "14:00", none, ""), "20260627", "13:59", false},
      {LivePeriod(start, "14:00", none, ""), "20260627", "14:00", true},
      {LivePeriod(start, "14:00", none, ""), "20260626", "23:59", false},
      {LivePeriod(none, "", end, "16:00"), "20260628", "16:00", true},
      {LivePeriod(none, "", end, "16:00"), "20260628", "16:01", false},
      {LivePeriod(none, "", end, "16:00"), "20260629", "00:00", false},
      // Dates alone cover whole days.
      {LivePeriod(start, "", end, ""), "20260627", "00:00", true},
      {LivePeriod(start, "", end, ""), "20260628", "23:59", true},
      {LivePeriod(start, "", end, ""), "20260629", "00:00", false},
      // A start time whose first two characters are blanks, or no time at all, is not set.
      {LivePeriod(start, "  :00", none, ""), "20260627", "00:01", true},
      {LivePeriod(start, "14", none, ""), "20260627", "00:01", true},
      {LivePeriod(start, "25:00", none, ""), "20260627", "00:01", true},
      // Neither date: every QSO, even one without date.
      {LivePeriod(none, "14:00", none, "16:00"), "19990101", "00:00", true},
      {LivePeriod(none, "", none, ""), "        ", "     ", true},
      {LivePeriod(start, "", none, ""), "        ", "14:00", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.period.contains(c.date, c.time), c.in) << c.date << " " << c.time;
}

TEST(LivePeriodTest, ClockTimes) {
  for (const char* t : {"00:00", "23:59", "14:00"}) EXPECT_TRUE(isClockTime(t)) << t;
  for (const char* t : {"", "  :  ", "24:00", "12:60", "1400", "14:00 ", "1a:00"})
    EXPECT_FALSE(isClockTime(t)) << t;
}

TEST(FieldDayScoreTest, PointsByContinentAndSuffix) {
  struct Case {
    const char* cn;
    const char* suffix;
    std::uint32_t points;
  } cases[] = {
      {"  ", "", 0},  {"EU", "", 2},   {"NA", "", 3},    {"AS", "", 3},    {"EU", "P", 4},
      {"EU", "M", 4}, {"NA", "MM", 6}, {"EU", "QRP", 2}, {"EU", "A/P", 4}, {"  ", "P", 0},
  };
  for (const Case& c : cases) {
    FieldDayScore s;
    s.add(liveQso(20, c.cn, "DL", c.suffix));
    EXPECT_EQ(s.bands()[3].points, c.points) << c.cn << " " << c.suffix;
    EXPECT_EQ(s.bands()[3].qsos, 1u);
  }
}

TEST(FieldDayScoreTest, MultipliersPerDxccAndBand) {
  FieldDayScore s;
  s.add(liveQso(40, "EU", "DL"));
  s.add(liveQso(40, "EU", "DL"));  // same DXCC, same band: one multiplier
  s.add(liveQso(20, "EU", "DL"));  // another band: another one
  s.add(liveQso(20, "EU", "     "));
  s.add(liveQso(6, "EU", "F"));  // 6 m and 30 m count nowhere
  s.add(liveQso(30, "EU", "I"));
  EXPECT_EQ(s.bands()[2], (BandScore{2, 4, 1}));
  EXPECT_EQ(s.bands()[3], (BandScore{2, 4, 1}));
  const ScoreTotals t = totalsOf(s.bands());
  EXPECT_EQ(t.qsos, 4u);
  EXPECT_EQ(t.points, 8u);
  EXPECT_EQ(t.multipliers, 2u);
  EXPECT_EQ(t.claimed, 16u);
}

TEST(FieldDayScoreTest, NoMultipliersNoScore) {
  FieldDayScore s;
  s.add(liveQso(80, "NA", ""));
  EXPECT_EQ(totalsOf(s.bands()).points, 3u);
  EXPECT_EQ(totalsOf(s.bands()).claimed, 0u);
}

TEST(WpxScoreTest, PointsFromTheOwnStation) {
  struct Case {
    const char* ownCn;
    int band;
    const char* cn;
    const char* dxcc;
    std::uint32_t points;
  } cases[] = {
      {"EU", 80, "EU", "F", 2},  {"EU", 10, "EU", "F", 1},   {"EU", 160, "NA", "W", 6},
      {"EU", 20, "NA", "W", 3},  {"NA", 40, "NA", "VE", 4},  {"NA", 15, "NA", "VE", 2},
      {"NA", 40, "EU", "F", 6},  {"EU", 160, "EU", "DL", 1}, {"EU", 10, "EU", "DL", 1},
      {"NA", 20, "  ", "DL", 1}, {"EU", 40, "  ", "F", 6},
  };
  for (const Case& c : cases) {
    WpxScore s({"DL", c.ownCn});
    s.add(liveQso(c.band, c.cn, c.dxcc));
    std::uint32_t points = 0;
    for (const BandScore& b : s.bands()) points += b.points;
    EXPECT_EQ(points, c.points) << c.ownCn << " " << c.band << " " << c.cn << " " << c.dxcc;
  }
}

TEST(WpxScoreTest, PrefixOnTheBandOfItsFirstContestQso) {
  WpxScore s({"DL", "EU"});
  auto add = [&](int band, const char* wpx) {
    LiveQso q = liveQso(band, "EU", "F");
    q.wpx = wpx;
    s.add(q);
  };
  add(30, "F5   ");  // 30 m counts nothing, so F5 counts on 20 m
  add(20, "F5   ");
  add(40, "F5   ");
  add(40, "     ");  // a QSO with its points but no prefix
  EXPECT_EQ(s.bands()[3], (BandScore{1, 1, 1}));
  EXPECT_EQ(s.bands()[2], (BandScore{2, 4, 0}));
}

TEST(WpxScoreTest, TenQsosEightPrefixes) {
  WpxScore s({"DL", "EU"});
  // Five 20 m QSOs in North America (3 each) and five 80 m ones in Europe (2 each): 25 points.
  const char* prefixes[] = {"W1", "W2", "W3", "W4", "W1", "F1", "F2", "F3", "F4", "F1"};
  for (int i = 0; i < 10; ++i) {
    LiveQso q = i < 5 ? liveQso(20, "NA", "W") : liveQso(80, "EU", "F");
    q.wpx = prefixes[i];
    s.add(q);
  }
  const ScoreTotals t = totalsOf(s.bands());
  EXPECT_EQ(t.qsos, 10u);
  EXPECT_EQ(t.points, 25u);
  EXPECT_EQ(t.multipliers, 8u);
  EXPECT_EQ(t.claimed, 200u);
}

TEST(UkwScoreTest, DistancesAndSquares) {
  UkwScore s;
  auto add = [&](int band, const char* locator, std::uint32_t points) {
    LiveQso q;
    q.band = band;
    q.locator = locator;
    q.points = points;
    s.add(q);
  };
  add(2, "JO31AB", 100);
  add(2, "JO31XY", 200);
  add(2, "JN48AA", 250);
  add(70, "JO31AB", 50);
  add(2, "      ", 900);  // without locator: nowhere
  add(6, "JO31AB", 900);  // 6 m: nowhere
  EXPECT_EQ(s.bands()[0], (UkwBandScore{.qsos = 3, .sum = 550, .max = 250, .squares = 2}));
  EXPECT_EQ(s.bands()[0].average(), 183u);
  EXPECT_EQ(s.bands()[2], (UkwBandScore{.qsos = 1, .sum = 50, .max = 50, .squares = 1}));
  EXPECT_EQ(s.bands()[1].average(), 0u);
}

// A locator in small letters, as some programs store it, lies in the square of the same letters
// in capitals: one square on the band, in the VHF/UHF and the DIG VHF window alike.
TEST(UkwScoreTest, ASquareInSmallLettersIsTheSameSquare) {
  UkwScore ukw;
  DigVhfScore dig;
  for (const char* locator : {"JO31AB", "jo31xy", "Jo31cd", "jn48aa"}) {
    LiveQso q;
    q.band = 2;
    q.locator = locator;
    q.points = 10;
    ukw.add(q);
    dig.add(q);
  }
  EXPECT_EQ(ukw.bands()[0].squares, 2u);
  EXPECT_EQ(dig.bands()[0].squares, 2u);
}

// A score past 32 bits is shown whole: a large log's points times its multipliers.
TEST(ScoreTotalsTest, ProductsOutgrowThirtyTwoBits) {
  std::array<BandScore, 6> bands{};
  bands[0] = {.qsos = 1, .points = 3'000'000, .multipliers = 2'000};
  EXPECT_EQ(totalsOf(bands).claimed, 6'000'000'000u);
  const DigVhfBand vhf{.qsos = 1, .points = 4'000'000, .digs = 5'000};
  EXPECT_EQ(vhf.total(), 20'000'000'000u);
}

}  // namespace
}  // namespace contest
