// The band plan editor's rules without a window: edges and band numbers as typed, the sort, the
// check before writing and the pairs written.
#include "config/band_plan_rows.h"

#include <gtest/gtest.h>

namespace config::band_plan {
namespace {

// Builds one line of either table as four strings: name, lower edge, upper edge, band number.
// Bands and mode segments share this shape, and in a segment the fourth string names the band it
// belongs to.
xbase::Value row(const char* name, const char* low, const char* high, const char* id) {
  return xbase::Value(
      xbase::Array{xbase::Value(name), xbase::Value(low), xbase::Value(high), xbase::Value(id)});
}

TEST(BandPlanRows, EdgesAsTyped) {
  struct Case {
    const char* typed;
    // No value means the typed text is refused as an edge.
    std::optional<std::string> stored;
  };
  // A decimal comma becomes a point, while a leading blank or a trailing unit is kept as typed.
  // Texts that give no number above zero are refused, so "0,000" fails just as "abc" does.
  const Case cases[] = {{"1,838", "1.838"},     {" 14.0", " 14.0"}, {"3.5MHz", "3.5MHz"},
                        {"0", std::nullopt},    {"", std::nullopt}, {"abc", std::nullopt},
                        {"0,000", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(edgeText(c.typed), c.stored);
  }
  EXPECT_TRUE(edgesInOrder("14.000", "14.350"));
  // Equal edges still count as in order; only a lower edge above the upper one is refused.
  EXPECT_TRUE(edgesInOrder("14.000", "14.000"));
  EXPECT_FALSE(edgesInOrder("14.400", "14.350"));
  EXPECT_TRUE(edgesInOrder("14.400", "  "));  // a new row's other edge is not set yet
}

TEST(BandPlanRows, ABandNumberIsTheRowsOwnOrFree) {
  const xbase::Array bands{row("160m", "1.810", "2.000", "160"), row("80m", "3.5", "3.8", "80"),
                           row("", "", "", "     ")};
  // The index is the zero-based row being edited, and that row is left out of the search: "80"
  // belongs to row 1, so row 0 may not take it but row 1 may keep it.
  EXPECT_FALSE(bandNumberFree(bands, 0, "80"));    // another row's
  EXPECT_TRUE(bandNumberFree(bands, 1, "80   "));  // its own, trailing blanks aside
  EXPECT_TRUE(bandNumberFree(bands, 2, "40"));
  // No row holds "0", yet it is refused: a number must be usable as well as unused.
  EXPECT_FALSE(bandNumberFree(bands, 2, "0"));
  EXPECT_FALSE(bandNumberFree(bands, 2, ""));
}

TEST(BandPlanRows, SortsByTheNumericLowerEdge) {
  // Compared as text, "14.0" would come before "3.5"; the expected order holds only for a numeric
  // comparison. The empty edge of the new row sorts ahead of both.
  const xbase::Array rows{row("20m", "14.0", "14.35", "20"), row("80m", "3.5", "3.8", "80"),
                          row("new", "", "", "")};
  // The sort works in place: the array is const here, yet the loop below reads the new order from
  // it.
  sortByLowerEdge(rows);
  std::string order;
  for (const xbase::Value& r : rows.items()) order += fieldText(r.asArray(), kName) + " ";
  EXPECT_EQ(order, "new 80m 20m ");
}

TEST(BandPlanRows, ThePlanIsCheckedBeforeWriting) {
  struct Case {
    xbase::Array bands;
    // Zero-based index of the row at fault, empty when the plan passes.
    std::optional<std::size_t> row;
    int textId;
    const char* band;
  };
  // A row with a blank name is reported by its one-based position, so index 1 gives "#2". Names
  // are compared without outer blanks or case: " 80M " repeats "80m", and the later row is the one
  // reported, in its own spelling but trimmed.
  const Case cases[] = {
      {{row("160m", "1.810", "2.000", "160"), row("80m", "3.5", "3.8", "80")}, {}, 0, ""},
      {{row("160m", "1.810", "2.000", "160"), row("      ", "", "", "     ")},
       1,
       kIncompleteBand,
       "#2"},
      {{row("80m", "3.5", "3.8", "")}, 0, kIncompleteBand, "80m"},
      {{row("80m", "3.5", "", "80")}, 0, kIncompleteBand, "80m"},
      {{row("80m", "3.5", "3.8", "80"), row(" 80M ", "3.6", "3.7", "81")},
       1,
       kDuplicateBand,
       "80M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.band);
    const std::optional<PlanFault> fault = checkPlan(c.bands);
    // Stops the test on a mismatch, so that below the check neither optional is read while empty.
    ASSERT_EQ(fault.has_value(), c.row.has_value());
    if (!fault) continue;
    EXPECT_EQ(fault->row, *c.row);
    EXPECT_EQ(fault->textId, c.textId);
    EXPECT_EQ(fault->band, c.band);
  }
}

TEST(BandPlanRows, PairsTakeTheSegmentsOfTheirBandNumberOnly) {
  const xbase::Array bands{row(" 160m ", " 1.810", "2.000 ", "160"),
                           row("80m", "3.5", "3.8", "80")};
  // Segments are matched by band number. The FM row carries 10, which no band has, so it must
  // appear in neither pair.
  const xbase::Array modes{row("CW", "1.810", "1.838", "160"), row("CW", "3.5", "3.57", "80"),
                           row("SSB ", "1.843", "2.000", "160"), row("FM", "29.2", "29.7", "10")};
  const auto pairs = freqPairs(bands, modes);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, "Band160m");
  // The band's own number and edges come first, then its segments in list order, with the blanks
  // around names and edges dropped.
  EXPECT_EQ(pairs[0].second, "160:1.810-2.000,CW:1.810-1.838,SSB:1.843-2.000");
  EXPECT_EQ(pairs[1].first, "Band80m");
  EXPECT_EQ(pairs[1].second, "80:3.5-3.8,CW:3.5-3.57");
}

}  // namespace
}  // namespace config::band_plan
