/*
 * Checks the text and date rules behind the entity displays and the log search keys, without a
 * page or tables. Each function gets plain values and returns its result, so the tests need no
 * order or setup. The padding in the expected texts is part of the result.
 */
#include <gtest/gtest.h>

#include "qso/qso_entity_texts.h"
#include "qso/qso_grid.h"
#include "qso/qso_time.h"

namespace qso {
namespace {

using xbase::Date;

// Seconds since midnight plus an offset in hours, wrapped to one day: 1800 s is 00:30, and 13.75 h
// more gives 14:15.
TEST(StationTime, EntityOffsetFromUtcAndMidnight) {
  EXPECT_EQ(stationTime(9 * 3600, 0), "09:00");
  EXPECT_EQ(stationTime(9 * 3600, 5.5), "14:30");
  EXPECT_EQ(stationTime(0, 0), "00:00");
  EXPECT_EQ(stationTime(0, -3), "21:00");         // before midnight
  EXPECT_EQ(stationTime(23 * 3600, 3), "02:00");  // past midnight
  EXPECT_EQ(stationTime(23 * 3600 + 1800, -12), "11:30");
  EXPECT_EQ(stationTime(1800, 13.75), "14:15");
}

TEST(ValidOnDate, LimitsAreInclusive) {
  const Date d93 = Date::fromYmd(1993, 12, 31), d94 = Date::fromYmd(1994, 1, 1);
  EXPECT_TRUE(validOnDate({}, {}, d93));
  EXPECT_TRUE(validOnDate({}, d93, d93));
  EXPECT_FALSE(validOnDate({}, d93, d94));
  EXPECT_TRUE(validOnDate(d94, {}, d94));
  EXPECT_FALSE(validOnDate(d94, {}, d93));
  // Until before from: the days from the until-date to the day before the from-date.
  const Date from = Date::fromYmd(2000, 6, 1), until = Date::fromYmd(2000, 1, 1);
  EXPECT_TRUE(validOnDate(from, until, Date::fromYmd(2000, 3, 1)));
  EXPECT_FALSE(validOnDate(from, until, Date::fromYmd(1999, 3, 1)));
}

// Only a digit followed by a blank gains a leading zero. An IOTA number counts only if its
// continent matches the one given.
TEST(EntityTexts, ZoneAndIota) {
  EXPECT_EQ(zoneText("5 "), "05");
  EXPECT_EQ(zoneText(" 5"), " 5");
  EXPECT_EQ(zoneText("  "), "  ");
  EXPECT_EQ(iotaFromCountryName("Faroe Is. EU-018      ", "EU"), "EU018");
  EXPECT_EQ(iotaFromCountryName("Somewhere AF-005", "EU"), std::nullopt);
  EXPECT_EQ(iotaFromCountryName("Germany", "EU"), std::nullopt);
}

// Kind 4 joins the award text, padded to 12, with the five-character country; kind 9 cuts the
// locator to four.
TEST(MatrixKey, EachKindAsTheLogHoldsIt) {
  EXPECT_EQ(matrixKey(2, "DL", ""), "DL   ");
  EXPECT_EQ(matrixKey(3, "5", ""), "5 ");
  EXPECT_EQ(matrixKey(8, "DL1ABC", ""), "DL1ABC    ");
  EXPECT_EQ(matrixKey(4, "B01", "DL   "), "B01         DL   ");
  EXPECT_EQ(matrixKey(5, "JO31 ", ""), "JO31  ");
  EXPECT_EQ(matrixKey(5, "AB12C ", ""), "AB12C ");
  EXPECT_EQ(matrixKey(9, "JO31AB", ""), "JO31");
  EXPECT_EQ(matrixKey(7, "EU005", ""), "EU005");
}

}  // namespace
}  // namespace qso
