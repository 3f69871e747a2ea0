/*
 * Checks how the numeric statistics count distinct values in the log and how the band list settles
 * its selection. The counting tests write QSOs into the fixture's log table, run countNumbers over
 * it with a set of bands, a mode and ticked categories, and compare the worked and confirmed
 * totals or the values themselves. Since all QSOs go into one log table, it has to be created anew
 * between cases. The band choice test needs no log and works on a plain list of flags.
 */
#include "awards/statistics/number_count.h"

#include <gtest/gtest.h>

#include "awards/statistics/tests/number_fixture.h"
#include "platform/table/work_area.h"

namespace awards::statistics {
namespace {

using testing::NumberStatTest;
using testing::StatQso;

// Positions both in run.categories and in the array that countNumbers returns, so they must keep
// the order of the category table.
constexpr int kCalls = 0, kDoks = 1, kSquares = 2, kLocators = 3, kCountries = 4;

// An empty mode means that QSOs of every mode count.
NumberStatRun allCategories(std::vector<int> bands, std::string mode = "") {
  NumberStatRun run{.bands = std::move(bands), .mode = std::move(mode)};
  run.categories.fill(true);
  return run;
}

class NumberCountTest : public NumberStatTest {
 protected:
  // Any order is taken out of control before counting, so the result cannot lean on the log being
  // sorted.
  std::array<CategoryCount, kCategoryCount> count(const NumberStatRun& run) {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = true, .readOnly = true});
    log.clearIndex();
    return countNumbers(log, run);
  }
};

TEST_F(NumberCountTest, CountsWorkedAndConfirmedPerCase) {
  // A value counts once however many QSOs have it, and it is confirmed as soon as one QSO on a
  // chosen band has R or E. DL1ABC with R on 20 m and nothing on 40 m gives 1 and 1 for both
  // bands, but 1 and 0 for 40 m alone. JO31AB and JO31CD are two locators but one square.
  struct Case {
    const char* name;
    std::vector<StatQso> qsos;
    NumberStatRun run;
    int category, worked, confirmed;
  } cases[] = {
      {"call on both bands",
       {{.call = "DL1ABC", .band = 20, .eqsl = "R"}, {.call = "DL1ABC", .band = 40, .eqsl = ""}},
       allCategories({20, 40}),
       kCalls,
       1,
       1},
      {"call on 40 m alone",
       {{.call = "DL1ABC", .band = 20, .eqsl = "R"}, {.call = "DL1ABC", .band = 40, .eqsl = ""}},
       allCategories({40}),
       kCalls,
       1,
       0},
      {"squares",
       {{.call = "A", .locator = "JO31AB"}, {.call = "B", .eqsl = "E", .locator = "JO31CD"}},
       allCategories({20}),
       kSquares,
       1,
       1},
      {"locators",
       {{.call = "A", .locator = "JO31AB"}, {.call = "B", .eqsl = "E", .locator = "JO31CD"}},
       allCategories({20}),
       kLocators,
       2,
       1},
      {"Y and blank are not confirmed",
       {{.call = "A", .eqsl = "Y"}, {.call = "B", .eqsl = ""}, {.call = "C", .eqsl = "J"}},
       allCategories({20}),
       kCalls,
       3,
       0},
      {"mode SSB does not count USB",
       {{.call = "A", .mode = "USB"}, {.call = "B", .mode = "SSB"}},
       allCategories({20}, "SSB"),
       kCalls,
       1,
       0},
      {"band outside the band table",
       {{.call = "A", .band = 99, .eqsl = "R"}, {.call = "B", .band = 20}},
       allCategories({160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2}),
       kCalls,
       1,
       0},
      {"deleted records count",
       {{.call = "A", .eqsl = "R", .deleted = true}, {.call = "B"}},
       allCategories({20}),
       kCalls,
       2,
       1},
      {"blank values never count",
       {{.call = "A", .dok = "", .dxcc = "DL"}, {.call = "B", .dok = "B01", .dxcc = "DL"}},
       allCategories({20}),
       kDoks,
       1,
       0},
      {"countries",
       {{.call = "A", .eqsl = "R", .dxcc = "DL"},
        {.call = "B", .dxcc = "DL"},
        {.call = "C", .dxcc = "F"}},
       allCategories({20}),
       kCountries,
       2,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Creates the log table again for each case; otherwise the QSOs of earlier cases would be
    // counted as well.
    ASSERT_TRUE(
        table::createTable(scratch_ / "LOG.DBF", table::structureOf(data::logFileDefinition())));
    addStatQsos(c.qsos);
    const auto counts = count(c.run);
    EXPECT_EQ(counts[c.category].worked, c.worked);
    EXPECT_EQ(counts[c.category].confirmed, c.confirmed);
  }
}

TEST_F(NumberCountTest, ValuesComeInStoredByteOrderWithUntickedCategoriesEmpty) {
  addStatQsos({{.call = "OE1X", .dok = "Ü01"},
               {.call = "DL9Z", .eqsl = "R", .dok = "Z99"},
               {.call = "DL1A", .dok = "A01"}});
  NumberStatRun run{.bands = {20}};
  run.categories[kDoks] = true;
  const auto counts = count(run);
  // Asserted, not just expected, because the lines below index the list.
  ASSERT_EQ(counts[kDoks].values.size(), 3u);
  EXPECT_EQ(xbase::TRIM(counts[kDoks].values[0].value), "A01");
  EXPECT_EQ(xbase::TRIM(counts[kDoks].values[1].value), "Z99");
  EXPECT_TRUE(counts[kDoks].values[1].confirmed);
  EXPECT_EQ(xbase::TRIM(counts[kDoks].values[2].value), "Ü01");  // 0xDC after the ASCII letters
  // The log does hold three calls; the category stays empty because it was not ticked.
  EXPECT_EQ(counts[kCalls].worked, 0);
  EXPECT_TRUE(counts[kCalls].values.empty());
}

TEST(NumberBandChoice, AllStandsForEveryBandAndComesBackWhenNothingIsLeft) {
  // Item 0 is ALL and the bands start at 1. The list already holds the state after the click when
  // applyBandClick gets it, together with the item clicked.
  std::vector<bool> sel = {true, false, false, false};
  EXPECT_EQ(chosenBandItems(sel), (std::vector<int>{1, 2, 3}));
  sel[2] = true;  // a click on a band clears ALL
  applyBandClick(sel, 2);
  EXPECT_EQ(sel, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(chosenBandItems(sel), (std::vector<int>{2}));
  sel[0] = true;  // ALL clicked while a band is selected: both stay, ALL wins
  applyBandClick(sel, 0);
  EXPECT_EQ(sel, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(chosenBandItems(sel), (std::vector<int>{1, 2, 3}));
  sel = {false, false, false, false};  // the last band removed
  applyBandClick(sel, 3);
  EXPECT_EQ(sel, (std::vector<bool>{true, false, false, false}));
}

}  // namespace
}  // namespace awards::statistics
