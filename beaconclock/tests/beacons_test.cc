#include "beaconclock/beacons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace beaconclock {
namespace {

TEST(CalcQth, BearingsAndDistancesFromFiftyNorthTenEast) {
  struct Case {
    const char* to;
    Position at;
    double bearing, distance;
    int sp, dist, lp;
  };
  const Case cases[] = {
      {"4U1UN", {40.75, 286.033}, 295.45, 6287.69, 295, 6288, 115},
      {"4U1UN west", {40.75, -73.967}, 295.45, 6287.69, 295, 6288, 115},
      {"OH2B", {60.317, 24.883}, 33.55, 1479.53, 34, 1480, 214},
      {"ZL6B", {-41.05, 175.6}, 53.77, 18519.29, 54, 18519, 234},
      {"70 N", {70, 10}, 0.00, 2223.80, 0, 2224, 180},
      {"10 S", {-10, 10}, 180.00, 6671.40, 180, 6671, 360},
  };
  const Position own{50, 10};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const Path p = calcQth(own, c.at);
    EXPECT_NEAR(p.bearing, c.bearing, 1e-9);
    EXPECT_NEAR(p.distance, c.distance, 0.005);
    const Shown s = shownNumbers(p);
    EXPECT_EQ(s.shortPath, c.sp);
    EXPECT_EQ(s.distance, c.dist);
    EXPECT_EQ(s.longPath, c.lp);
  }
  // A bearing just short of north reads 360 both ways round.
  const Shown nearNorth = shownNumbers({100, 359.60});
  EXPECT_EQ(nearNorth.shortPath, 360);
  EXPECT_EQ(nearNorth.longPath, 180);
  // The station's own spot and a pole give numbers, not NaN.
  for (Position odd : {Position{50, 10}, Position{-50, 190}}) {
    const Path p = calcQth(own, odd);
    EXPECT_FALSE(std::isnan(p.bearing));
    EXPECT_FALSE(std::isnan(p.distance));
  }
  EXPECT_FALSE(std::isnan(calcQth({90, 0}, {50, 10}).bearing));
  // From a pole every beacon lies north (south); the heading counts from the own meridian, so
  // that a station there can still aim: OH2B is 24.88 east of the meridian of KC4AAA.
  EXPECT_NEAR(calcQth({-90, 0}, {60.317, 24.883}).bearing, 24.88, 1e-9);
  EXPECT_NEAR(calcQth({-90, 0}, {40.75, 286.033}).bearing, 286.03, 1e-9);
  EXPECT_NEAR(calcQth({90, 0}, {60.317, 24.883}).bearing, 155.12, 1e-9);
  EXPECT_NEAR(calcQth({90, 30}, {40.75, 286.033}).bearing, 283.97, 1e-9);
}

TEST(CalcQth, NumbersAreRightAlignedInTheirColumns) {
  EXPECT_EQ(rightAligned(812, 5), "  812");
  EXPECT_EQ(rightAligned(7, 3), "  7");
  EXPECT_EQ(rightAligned(18519, 5), "18519");
}

TEST(Schedule, EachBeaconMovesUpOneFrequencyASlot) {
  struct Case {
    int slot;
    const char* calls[5];
  };
  const Case cases[] = {
      {1, {"4U1UN", "YV5B", "OA4B", "LU4AA", "CS3B"}},
      {5, {"ZL6B", "KH6WO", "W6WX", "VE8AT", "4U1UN"}},
      {18, {"YV5B", "OA4B", "LU4AA", "CS3B", "OH2B"}},
  };
  for (const Case& c : cases)
    for (int f = 0; f < 5; ++f)
      EXPECT_EQ(kBeacons[std::size_t(beaconOnAir(c.slot, f) - 1)].call, c.calls[f])
          << "slot " << c.slot << " on " << kFrequencies[std::size_t(f)];
  EXPECT_EQ(kBeacons[std::size_t(beaconOnAir(3, 4) - 1)].call, "OA4B");
  // Slots of ten seconds in a cycle of three minutes of UTC.
  EXPECT_EQ(slotAt(0), 1);
  EXPECT_EQ(slotAt(9), 1);
  EXPECT_EQ(slotAt(10), 2);
  EXPECT_EQ(slotAt(179), 18);
  EXPECT_EQ(slotAt(180), 1);
  EXPECT_EQ(slotAt(14 * 3600 + 40), 5);
}

TEST(Clock, UtcSecondsWrappedIntoTheDay) {
  struct Case {
    int utc;
    const char* shown;
  };
  const Case cases[] = {
      {23 * 3600 + 30 * 60, "23:30:00"},
      {14 * 3600 + 5, "14:00:05"},
      {0, "00:00:00"},
      {86399, "23:59:59"},
      {86400 + 3599, "00:59:59"},
      {-1, "23:59:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(clockText(c.utc), c.shown) << c.shown;
}

TEST(HighlightColour, ReadFromUpToThreeLines) {
  struct Case {
    const char* text;
    Rgb colour;
  };
  const Case cases[] = {
      {"300\n-1\n20\n", {255, 255, 20}},
      {"10\n20\n", {140, 252, 252}},
      {"10\n20\n99999\n", {140, 252, 252}},
      {"1\n2\n3\n99999\n", {1, 2, 3}},
      {"  10\r\nred\r\n30", {10, 0, 30}},
      {"", {140, 252, 252}},
      // Only the first 18 characters of a line count.
      {"00000000000000000012345\n1\n1\n", {0, 1, 1}},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    EXPECT_EQ(highlightColour(&text), c.colour) << c.text;
  }
  EXPECT_EQ(highlightColour(nullptr), (Rgb{140, 252, 252}));
}

}  // namespace
}  // namespace beaconclock
