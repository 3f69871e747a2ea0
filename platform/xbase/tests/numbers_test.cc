/*
 * Pins how text is read as a number and how numbers are rounded and written, through tables of
 * calls with exact results. Doubles are compared with EXPECT_EQ, so a result must be the very
 * double the literal gives, not just a close one. Rows outside a guard count on the default
 * settings of ten decimals and a '.' point, while other settings are put in place by scope guards.
 */
#include "platform/xbase/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/xbase/settings.h"

namespace xbase {
namespace {

// The text goes through both parseNumber and VAL, which must agree. The decimals are the digits
// typed after the point, not those the value needs: "12.50" gives 12.5 with 2. A second point, an
// exponent letter or a blank after the sign ends the number, so "1e5" is 1 and "- 13" is 0.
TEST(Numbers, ValStopsAtTheFirstCharacterThatCannotContinueANumber) {
  struct Case {
    const char* text;
    double value;
    int decimals;
  };
  for (const Case& c :
       std::vector<Case>{{"  12abc", 12, 0},
                         {"-3.5x", -3.5, 1},
                         {"abc", 0, 0},
                         {"", 0, 0},
                         {"1.2.3", 1.2, 1},
                         {"- 13", 0, 0},
                         {"12.50", 12.5, 2},
                         {"+7", 7, 0},
                         {".5", 0.5, 1},
                         {"1.", 1, 0},
                         {"-.", 0, 0},
                         {"1e5", 1, 0},
                         {"\t-0.25 ", -0.25, 2},
                         {"0.1", 0.1, 1},
                         {"123456789012345678901.5", 123456789012345678901.5, 1},
                         {"0.12345678901234567890123", 0.12345678901234567890123, 23}}) {
    ParsedNumber n = parseNumber(c.text);
    EXPECT_EQ(n.value, c.value) << c.text;
    EXPECT_EQ(n.decimals, c.decimals) << c.text;
    EXPECT_EQ(VAL(c.text), c.value) << c.text;
  }
  // Since -0.0 == 0.0 holds, only the sign bit can show that the minus was dropped.
  EXPECT_FALSE(std::signbit(VAL("-0.0")));
}

TEST(Numbers, StrRightAlignsRoundsAndMarksOverflow) {
  struct Case {
    std::string got, want;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Halves round away from zero on the decimal spelling: the double nearest 1.005 lies just below
  // it, yet the row wants 1.01. Width is checked after rounding, so 99.995 becomes the six
  // characters 100.00 and overflows a width of 5.
  std::vector<Case> cases = {
      {STR(20, defaultLayout({.fieldWidth = 3})), " 20"},
      {STR(20), "        20"},
      {STR(14.025, 16, 4), "         14.0250"},
      {STR(1234, 3), "***"},
      {STR(-5, 2), "-5"},
      {STR(-5, 1), "*"},
      {STR(2.5, 3), "  3"},
      {STR(-2.5, 3), " -3"},
      {STR(1.005, 5, 2), " 1.01"},
      {STR(2.345, 4, 2), "2.35"},
      {STR(-0.001, 5, 2), " 0.00"},
      {STR(99.995, 6, 2), "100.00"},
      {STR(99.995, 5, 2), "*****"},
      {STR(0.05, 4, 1), " 0.1"},
      {STR(1e20, 22), " 100000000000000000000"},
      {STR(nan, 3), "***"},
      {STR(7, 0), ""},
  };
  {
    // STR runs while the row is built, so the guard needs to cover only the push and not the later
    // comparison. The width is 10 + 1 + 2 = 13.
    DecimalsGuard decimals(2);
    cases.push_back({STR(2.5), "         2.50"});
  }
  cases.push_back({STR(0.5), std::string(9, ' ') + "0.5000000000"});
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << i;
}

TEST(Numbers, DefaultLayoutFollowsWhatTheValueCarries) {
  struct Case {
    NumberShape shape;
    int width, decimals;
  };
  // A field width wins over everything else. Without one the width is 10, plus one for the point
  // and one per decimal: no decimals give 10, two give 13, and the default ten give 21.
  for (const Case& c :
       std::vector<Case>{{{.fieldWidth = 3}, 3, 0},
                         {{.integer = true, .fieldWidth = 8, .fieldDecimals = 3}, 8, 3},
                         {{.integer = true}, 10, 0},
                         {{}, 21, 10},
                         {{.decimals = 2}, 13, 2},
                         {{.decimals = 0}, 10, 0}}) {
    NumberLayout layout = defaultLayout(c.shape);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.decimals, c.decimals);
  }
}

TEST(Numbers, RoundIntModAreDecimalExact) {
  struct Case {
    double got, want;
  };
  // Negative decimals round left of the point, so ROUND(1250, -2) is 1300. INT cuts toward zero,
  // MOD keeps the sign of the dividend, and a zero divisor yields 0.
  std::vector<Case> cases = {
      {ROUND(2.345, 2), 2.35},
      {ROUND(-2.5, 0), -3},
      {ROUND(2.5, 0), 3},
      {ROUND(1.005, 2), 1.01},
      {ROUND(-1.005, 2), -1.01},
      {ROUND(0.4, 0), 0},
      {ROUND(9.995, 2), 10},
      {ROUND(1250, -2), 1300},
      {ROUND(-1249, -2), -1200},
      {ROUND(0.3, -1), 0},
      {ROUND(123.456, 5), 123.456},
      {INT(-2.7), -2},
      {INT(2.7), 2},
      {MOD(-5, 10), -5},
      {MOD(5, -3), 2},
      {MOD(7.5, 2), 1.5},
      {MOD(1, 0), 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << i;
}

TEST(Numbers, NumberToTextFollowsTheSettingsAndGuardsRestoreThem) {
  EXPECT_EQ(numberToText(1.0 / 3), "0.3333333333");
  {
    DecimalsGuard decimals(2);
    EXPECT_EQ(numberToText(1.0 / 3), "0.33");
    EXPECT_EQ(numberToText(2.5, 1), "2.5");
    // From here the decimals setting overrides the argument: asking for 1 or 0 decimals still
    // gives two.
    FixedGuard fixed(true);
    EXPECT_EQ(numberToText(2.5, 1), "2.50");
    EXPECT_EQ(numberToText(-2.345, 0), "-2.35");
  }
  EXPECT_EQ(numberToText(1.0 / 3), "0.3333333333");
  EXPECT_EQ(numberToText(1.0 / 3, 4), "0.3333");

  EXPECT_EQ(numberToText(1234567.5, 2, true), "1,234,567.50");
  EXPECT_EQ(numberToText(-123.5, 0, true), "-124");
  {
    // The decimal separator applies to both calls, but grouping appears only when the third
    // argument asks for it.
    DecimalSeparatorGuard point(U',');
    ThousandsSeparatorGuard group(U'.');
    EXPECT_EQ(numberToText(1234.5, 2, true), "1.234,50");
    EXPECT_EQ(numberToText(1234.5, 2), "1234,50");
  }
  {
    // Rounding can carry into a new digit: 9.99 with one decimal becomes 10.0, so the mantissa
    // goes back to 1.0 and the exponent rises to 1.
    ScientificGuard scientific(true);
    EXPECT_EQ(numberToText(1234.5, 2), "1.23E+03");
    EXPECT_EQ(numberToText(-0.000125, 1), "-1.3E-04");
    EXPECT_EQ(numberToText(9.99, 1), "1.0E+01");
    EXPECT_EQ(numberToText(0, 0), "0E+00");
  }
  EXPECT_EQ(numberToText(1234.5, 2), "1234.50");
}

}  // namespace
}  // namespace xbase
