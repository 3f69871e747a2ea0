/*
 * Checks which filters yield a range of index keys, by running a table of filter texts against one
 * key expression and comparing both ends.
 */
#include "platform/report/filter_scope.h"

#include <gtest/gtest.h>

namespace report {
namespace {

// A range may only be taken when every passing record lies inside it. With .or. or a negation,
// records outside could pass too, so those give none; the comparison on BAND joined by .and.
// merely adds no bound.
TEST(KeyRange, ComesFromComparisonsOfTheKeyWithLiteralsJoinedByAnd) {
  const std::string key = "DTOS(DATUM)";
  struct Case {
    std::string filter;
    std::optional<std::string> top, bottom;
    bool any;
  } cases[] = {
      {"DToS(datum) >= '20240101' .and. DToS(datum) <= '20241231'", "20240101", "20241231", true},
      {"dtos( DATUM ) = '2024'", "2024", "2024", true},
      {"BAND = 20 .AND. DTOS(DATUM) >= '2023'", "2023", std::nullopt, true},
      // Blank dates bound nothing.
      {"DToS(datum) >= '        ' .and. DToS(datum) <= '20241231'", std::nullopt, "20241231", true},
      {"DToS(datum) >= '2024' .or. BAND = 20", {}, {}, false},
      {".not. DToS(datum) >= '2024'", {}, {}, false},
      {"!(DToS(datum) >= '2024')", {}, {}, false},
      {"DToS(datum) >= TRIM('2024')", {}, {}, false},
      {"DToS(datum) <> '2024'", {}, {}, false},
      {"CALLSIGN >= 'DL'", {}, {}, false},
      {"DToS(datum) >= 'a .or. b'", "a .or. b", std::nullopt, true},
      {"DToS(datum) >= '2024", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    auto r = keyRangeFor(c.filter, key);
    ASSERT_EQ(r.has_value(), c.any);
    // Cases without a range end here, as there are no ends to compare.
    if (!r) continue;
    EXPECT_EQ(r->top, c.top);
    EXPECT_EQ(r->bottom, c.bottom);
  }
}

}  // namespace
}  // namespace report
