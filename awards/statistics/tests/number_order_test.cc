// The in-memory count against a walk through the order "value + QSL rank" that the table engine
// builds, as the count is defined: the same values in the same order, the same counts, the same
// report text, over a generated log with every awkward value.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "awards/statistics/number_count.h"
#include "awards/statistics/number_report.h"
#include "awards/statistics/tests/number_fixture.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/quote.h"

namespace awards::statistics {
namespace {

using testing::StatQso;

// Makes the best QSL state of a value sort first: R becomes E, while Y, blank and other letters
// become J, and E < J < N. A call with one N and one R record gets keys ending in N and E, so the
// confirmed record leads its group.
constexpr const char* kRank =
    "if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,if(eqsl=='R','E','J'))";
// Indexed by category, so the order must match kNumberCategories. The fourth key is the whole
// locator, the third only its square.
constexpr const char* kKeys[] = {"CALLSIGN", "DOK", "LEFT(LOCATOR,4)", "LOCATOR", "DXCC"};

class NumberOrderTest : public testing::NumberStatTest {
 protected:
  // The count walked through the engine's order for one category.
  CategoryCount walk(int category, const NumberStatRun& run) {
    // The index goes into a file of its own in the scratch folder, built anew for each category
    // and removed at the end of the walk.
    const std::string bag = scratch_ / "__temp__.cdx";
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = true, .readOnly = true});
    log.clearIndex();
    // Trim removes the padding of the field, so the comparison is with the mode itself; an empty
    // condition takes in every record.
    const std::string forText = run.mode.empty() ? "" : "Trim(Mode)==" + xbase::quote(run.mode);
    xbase::Error e;
    EXPECT_EQ(
        table::writeOrders(
            log, bag,
            {table::OrderSpec("callsign", std::string(kKeys[category]) + "+" + kRank, forText)}, {},
            &e),
        table::CreateResult::kOk)
        << e.description;
    log.setIndex(bag);
    log.setOrder("callsign", bag);
    CategoryCount out;
    std::string previous;
    // A width of zero means the whole field; otherwise the value is cut, as JO31AB is to JO31 for
    // squares.
    const int width = kNumberCategories[category].valueWidth;
    const int pos = log.fieldPos(kNumberCategories[category].field);
    for (log.goTop(); !log.eof(); log.skip()) {
      const int band = int(log.fieldGet("BAND").asNumber());
      // Bands are not part of the index, so they are filtered here. This has to come before
      // previous is set, or a record on an unchosen band would claim the value and hide the ones
      // that count.
      if (std::find(run.bands.begin(), run.bands.end(), band) == run.bands.end()) continue;
      std::string value = log.fieldGetRaw(pos);
      if (width) value.resize(width);
      if (value.find_first_not_of(' ') == std::string::npos) continue;
      // The key starts with the value, so equal values are neighbours and comparing with the last
      // one is enough. The first record of a group has the best rank and alone decides whether the
      // value is confirmed.
      if (value == previous) continue;
      previous = value;
      const std::string eqsl = xbase::TRIM(log.fieldGet("EQSL").asString());
      const bool confirmed = eqsl == "E" || eqsl == "R";
      // Cutting and comparing use the stored bytes, where an umlaut is one byte; the conversion to
      // UTF-8 comes last.
      out.values.push_back({xbase::cp1252ToUtf8(value), confirmed});
      ++out.worked;
      out.confirmed += confirmed;
    }
    // Closed before the file is removed, since Windows does not delete a file that is held open.
    log.close();
    std::filesystem::remove(bag);
    return out;
  }
};

TEST_F(NumberOrderTest, TheCountMatchesAWalkThroughTheEnginesOrder) {
  // The fixed seed gives the same log on every run, so a mismatch can be reproduced.
  std::mt19937 rng(62);
  const auto pick = [&](std::initializer_list<const char*> from) {
    return std::string(*(from.begin() + rng() % from.size()));
  };
  std::vector<StatQso> qsos;
  // Bands 99 and 0 are in none of the runs. The locator with four leading blanks is blank as a
  // square but still counts as a locator.
  for (int i = 0; i < 400; ++i)
    qsos.push_back(
        {.call = pick({"DL1ABC", "DL1ABC", "dl1abc", "ÖE1X", "F5AA", "K1ZZ", "", "DL1AB"}),
         .band = std::stoi(pick({"20", "40", "80", "99", "2", "0"})),
         .eqsl = pick({"R", "E", "J", "Y", "N", "", "A", "S"}),
         .locator = pick({"JO31AB", "JO31CD", "JO31", "jo31ab", "", "    AB", "IO91ÄÖ"}),
         .dok = pick({"A01", "Ü01", "B01", "", "Z99", "a01"}),
         .dxcc = pick({"DL", "F", "K", "", "9A", "EA8"}),
         .mode = pick({"SSB", "USB", "SSB ", "CW", "", "ssb"}),
         .deleted = rng() % 7 == 0});
  addStatQsos(qsos);
  const std::vector<NumberStatRun> runs = {
      {.bands = {20, 40, 80, 2}},
      {.bands = {40}},
      {.bands = {20, 40, 80, 2}, .mode = "SSB"},
      {.bands = {2, 80}, .mode = "CW"},
  };
  for (NumberStatRun run : runs) {
    run.categories.fill(true);
    SCOPED_TRACE("bands " + std::to_string(run.bands.size()) + " mode " + run.mode);
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = true, .readOnly = true});
    log.clearIndex();
    const auto counts = countNumbers(log, run);
    log.close();
    // Keeps the comparison from passing merely because both sides are empty.
    EXPECT_GT(counts[0].worked, 1);
    for (int c = 0; c < kCategoryCount; ++c) {
      SCOPED_TRACE(kKeys[c]);
      const CategoryCount walked = walk(c, run);
      EXPECT_EQ(counts[c].worked, walked.worked);
      EXPECT_EQ(counts[c].confirmed, walked.confirmed);
      EXPECT_EQ(counts[c].values, walked.values);
      for (bool confirmedOnly : {false, true})
        EXPECT_EQ(reportCategory(c, counts[c], confirmedOnly),
                  reportCategory(c, walked, confirmedOnly));
    }
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "__temp__.cdx"));
}

}  // namespace
}  // namespace awards::statistics
