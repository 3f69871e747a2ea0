/*
 * Compares the report text of the numeric statistics, character for character, with what is
 * expected. The counts are built by hand, so no log is read; the fixture is needed for the English
 * texts it loads. The tests go through the header, the list of one category and the closing
 * summary. Line ends are CR LF throughout, and blank lines are part of the expected text.
 */
#include "awards/statistics/number_report.h"

#include <gtest/gtest.h>

#include "awards/statistics/tests/number_fixture.h"

namespace awards::statistics {
namespace {

using testing::NumberStatTest;

// Positions in the category table; they choose the headings as well as the slot in the summary's
// counts.
constexpr int kCallsCategory = 0, kSquaresCategory = 2;

// Derives both totals from the list, so they cannot disagree with the values.
CategoryCount countOf(std::vector<CountedValue> values) {
  CategoryCount c;
  for (const CountedValue& v : values) {
    ++c.worked;
    if (v.confirmed) ++c.confirmed;
  }
  c.values = std::move(values);
  return c;
}

class NumberReportTest : public NumberStatTest {};

TEST_F(NumberReportTest, DatesAreDayEnglishMonthYear) {
  EXPECT_EQ(reportDate(xbase::Date::fromYmd(2026, 3, 7)), "07 MAR 2026");
  EXPECT_EQ(reportDate(xbase::Date::fromYmd(1999, 12, 31)), "31 DEC 1999");
  EXPECT_EQ(reportHeader(xbase::Date::fromYmd(2026, 12, 18), "MYLOG"),
            "Summary of 18 DEC 2026 for log MYLOG\r\n\r\n");
}

TEST_F(NumberReportTest, CategoryListsValuesInLinesWithTrailer) {
  const std::string rule = std::string(80, '-') + "\r\n";
  // Calls take ten characters, so DL2LONGCALLX is cut to DL2LONGCAL. The last two cases differ in
  // what was worked: with one unconfirmed call the trailer still appears and says 0, but with
  // nothing worked the text ends after the rule.
  struct Case {
    const char* name;
    int category;
    CategoryCount count;
    bool confirmedOnly;
    std::string expected;
  } cases[] = {
      {"unfinished last line", kCallsCategory,
       countOf({{"DL1ABC    ", true}, {"DL2LONGCALLX", false}}), false,
       "Callsigns worked\r\n" + rule +
           "DL1ABC    DL2LONGCAL\r\n\r\nNumber of callsigns: 2\r\n\r\n"},
      {"confirmed only", kCallsCategory, countOf({{"DL1ABC    ", true}, {"DL2ABC    ", false}}),
       true,
       "Callsigns confirmed\r\n" + rule +
           "DL1ABC    \r\n\r\nNumber of confirmed callsigns: 1\r\n\r\n"},
      {"confirmed only, none confirmed", kCallsCategory, countOf({{"DL2ABC    ", false}}), true,
       "Callsigns confirmed\r\n" + rule + "\r\n\r\nNumber of confirmed callsigns: 0\r\n\r\n"},
      {"nothing worked", kSquaresCategory, CategoryCount{}, false, "Squares worked\r\n" + rule},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reportCategory(c.category, c.count, c.confirmedOnly), c.expected);
  }
}

TEST_F(NumberReportTest, ListThatFillsItsLastLineEndsWithTwoEmptyLines) {
  std::vector<CountedValue> squares;
  // Each square takes four characters and a blank, so 16 of them fill the 80 columns exactly. The
  // full line brings its own line end before the two of the trailer, which makes three in a row
  // where an unfinished line has two.
  for (int i = 0; i < 16; ++i) squares.push_back({"JO" + std::to_string(10 + i), false});
  std::string line;
  for (const CountedValue& v : squares) line += v.value + " ";
  EXPECT_EQ(reportCategory(kSquaresCategory, countOf(squares), false),
            "Squares worked\r\n" + std::string(80, '-') + "\r\n" + line +
                "\r\n\r\n\r\nNumber of squares: 16\r\n\r\n");
}

TEST_F(NumberReportTest, SummaryNamesBandsModeAndTickedTotals) {
  std::array<CategoryCount, kCategoryCount> counts;
  counts[kCallsCategory] = countOf({{"A", true}, {"B", false}});
  // The summary holds only a pointer to the counts, so the array must stay alive while the report
  // is written.
  ReportSummary s{.first = xbase::Date::fromYmd(2001, 2, 3),
                  .last = xbase::Date::fromYmd(2020, 11, 30),
                  .bandNames = {"20m"},
                  .counts = &counts};
  s.categories[kCallsCategory] = true;
  // Squares is ticked without any counts and still gets its line with zeros; categories that are
  // not ticked get no line.
  s.categories[kSquaresCategory] = true;
  const std::string head = "\r\nSummary\r\n" + std::string(65, '=') +
                           "\r\n\r\nFirst QSO: 03 FEB 2001\r\nLast QSO: 30 NOV 2020\r\n";
  const std::string totals =
      "Callsigns.................: 2      confirmed: 1\r\n"
      "Squares...................: 0      confirmed: 0\r\n";
  // One band gives the singular heading and several the plural. With the mode it is the other way
  // round: an empty mode reads "Modes" and "all", a given one "Mode" and its name.
  EXPECT_EQ(reportSummary(s), head + "Band......................: 20m \r\n" +
                                  "Modes.....................: all\r\n" + totals);
  s.bandNames = {"20m", "40m"};
  s.mode = "SSB";
  EXPECT_EQ(reportSummary(s), head + "Bands.....................: 20m 40m \r\n" +
                                  "Mode......................: SSB\r\n" + totals);
}

}  // namespace
}  // namespace awards::statistics
