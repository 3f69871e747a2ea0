// The Europe map settings' rules without a window: the order in which a region's faults are told,
// where a saved region goes, and the symbols offered.
#include "config/europe_map_regions.h"

#include <gtest/gtest.h>

namespace config::europe_map {
namespace {

TEST(EuropeMapRegions, FaultsComeInTheOrderTheOperatorIsTold) {
  struct Case {
    Region region;
    std::optional<int> textId;
    // The field the fault belongs to; not looked at in the cases without a fault.
    Field field;
  };
  // Regions are written as name, X1, Y1, X2, Y2. The limits themselves are allowed, 180 for X and
  // 90 for Y, and so are equal corners. A Y2 of -91 also lies below its Y1 of 0, but the range
  // fault 1946 is told instead of the order fault 1948.
  const Case cases[] = {
      {{"", 0, 0, 1, 1}, 1942, Field::kName},
      {{"A", 181, 0, 190, 1}, 1943, Field::kX1},
      {{"A", -181, 0, 0, 1}, 1943, Field::kX1},
      {{"A", 0, 91, 200, 1}, 1945, Field::kY1},  // before the X2 that is out of range too
      {{"A", 0, 0, 181, 1}, 1944, Field::kX2},
      {{"A", 0, 0, 1, -91}, 1946, Field::kY2},
      {{"A", 10, 0, 5, 1}, 1947, Field::kX2},
      {{"A", 0, 10, 1, 5}, 1948, Field::kY2},
      {{"A", 180, -90, 180, 90}, std::nullopt, Field::kName},
      {{"A", -180, 90, 180, 90}, std::nullopt, Field::kName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.region.x1) + "/" + std::to_string(c.region.y1) + "/" +
                 std::to_string(c.region.x2) + "/" + std::to_string(c.region.y2));
    const std::optional<RegionFault> fault = checkRegion(c.region);
    ASSERT_EQ(fault.has_value(), c.textId.has_value());
    if (!fault) continue;
    EXPECT_EQ(fault->textId, *c.textId);
    EXPECT_EQ(fault->field, c.field);
  }
}

TEST(EuropeMapRegions, ASavedRegionReplacesTheFirstOfItsNameOrIsAppended) {
  // In the stored list the name comes last, after the four coordinates, whereas Region has it
  // first.
  auto region = [](double x1, const char* name) {
    return xbase::Value(xbase::Array{xbase::Value(x1), xbase::Value(0.0), xbase::Value(1.0),
                                     xbase::Value(1.0), xbase::Value(name)});
  };
  const xbase::Array list{region(1, "EUROPA"), region(2, "EUROPA")};
  // False means an entry was replaced, true that one was appended. Array positions count from 1,
  // so at(1).at(1) is the first region's X1.
  EXPECT_FALSE(saveRegion(list, {"EUROPA", -10, 35, 30, 70}));
  EXPECT_EQ(list.at(1).asArray().at(1).asNumber(), -10);
  EXPECT_EQ(list.at(1).asArray().at(4).asNumber(), 70);
  // The second entry of the same name keeps its X1 of 2.
  EXPECT_EQ(list.at(2).asArray().at(1).asNumber(), 2);
  EXPECT_TRUE(saveRegion(list, {"EUROPA2", 5, 43, 17, 48}));  // names compare whole
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.at(3).asArray().at(5).asString(), "EUROPA2");
}

TEST(EuropeMapRegions, SymbolsAndColours) {
  EXPECT_EQ(symbolIndex(10), 5);
  EXPECT_EQ(symbolIndex(56), 18);
  // A symbol number that is not offered has no index.
  EXPECT_EQ(symbolIndex(1), std::nullopt);
  // Red sits in the lowest byte and blue in the third: 255 + 0 * 256 + 163 * 65536 = 10682623.
  // Packing must give the same number back.
  EXPECT_EQ(split(10682623), (Rgb{255, 0, 163}));
  EXPECT_EQ(packed({255, 0, 163}), 10682623u);
}

}  // namespace
}  // namespace config::europe_map
