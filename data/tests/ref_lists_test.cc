// DOK, IOTA, station and club member servers on a scratch program folder: open modes and
// orders, the DOK look-up by code and country, the station fit test and the member look-up.
#include "data/ref_lists.h"

#include <gtest/gtest.h>

#include "data/tests/data_fixture.h"
#include "data/tests/ref_fixture.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

using testing::makeTable;
using xbase::Value;

class RefLists : public ::testing::Test {
 protected:
  void SetUp() override {
    registerListClasses();
    makeTable(folder / "dok.dbf", table::structureOf(dokDefinition()),
              {{"B01", "Berlin", "DL", "B"}, {"B01", "Bern", "HB", "X"}, {"A01", "Aachen", "DL"}});
    makeTable(folder / "iota.dbf", table::structureOf(iotaDefinition()),
              {{"", "EU005", "G", "Great Britain"}, {"", "AF004", "EA8", "Canary Islands"}});
    makeTable(folder / "station.dbf", table::structureOf(rigFileDefinition()),
              {{"HF2", "TS-590", "Dipole", "1800", "30000", "100"},
               {"HF1", "IC-7300", "Yagi", "14000", "14350", "100"}});
    makeTable(folder / "dig_list.dbf", table::structureOf(digListDefinition()),
              {{"500", "DL1ABC", "Hans", "A01", "SK 2019"},
               {"200", "DL1ABC", "Anna", "B01", ""},
               {"300", "DL2XYZ", "Karl", "C01", "SK"},
               {"400", "DL1AB", "Eva", "D01", ""}});
    testing::buildIndexes(folder.dir().str() + "/");
  }
  testing::DataFolder folder;
};

TEST_F(RefLists, OpenModesAndOrders) {
  DOK exclusive(Value("elsewhere.dbf"), false);
  EXPECT_FALSE(exclusive.area().shared());
  std::string path = exclusive.area().path();
  exclusive.close();
  DOK dok;
  EXPECT_TRUE(dok.area().shared());
  EXPECT_EQ(dok.area().orderName(), "DOK");
  EXPECT_EQ(dok.area().path(), path);

  IOTA iota;
  EXPECT_EQ(iota.area().orderName(), "IOTA");
  EXPECT_TRUE(iota.seek(Value("AF004")));
  EXPECT_EQ(iota.get("IOTANAME").asString().substr(0, 6), "Canary");

  // The stations come in ID order.
  RIG_FILE rigs;
  EXPECT_TRUE(rigs.area().shared());
  EXPECT_EQ(rigs.area().orderCount(), 1);
  EXPECT_EQ(xbase::UPPER(rigs.area().orderName()), "STATION");
  rigs.goTop();
  EXPECT_EQ(rigs.get("ID").asString(), "HF1 ");
  rigs.close();
  RIG_FILE rigsAlone(false);
  EXPECT_FALSE(rigsAlone.area().shared());
  rigsAlone.close();

  DIG_LIST members;
  EXPECT_TRUE(members.used());
  EXPECT_EQ(members.area().orderName(), "");
  EXPECT_EQ(members.get("DIGNR").asString(), "500   ");
}

TEST_F(RefLists, DokIsFoundByCodeAndCountry) {
  DOK dok;
  EXPECT_TRUE(dok.seek(Value("B01         HB   ")));
  EXPECT_EQ(dok.get("DOK_NAME").asString().substr(0, 4), "Bern");
  // The code alone finds the first country in DXCC order.
  EXPECT_TRUE(dok.seek(Value("B01         ")));
  EXPECT_EQ(dok.get("DXCC").asString(), "DL   ");
  EXPECT_FALSE(dok.seek(Value("B01         F    ")));
}

TEST(StationFit, LimitsIncludedAndConfigurationFilter) {
  struct Fit {
    const char* low;
    const char* high;
    double f;
    bool fits;
  };
  const Fit fits[] = {{"14000", "14350", 14000, true},
                      {"14000", "14350", 14350, true},
                      {"14000", "14350", 14350.5, false},
                      {" 1800", "30000", 1799, false},
                      {"", "", 0, true}};
  for (const Fit& c : fits)
    EXPECT_EQ(stationFits(c.low, c.high, c.f), c.fits) << c.low << ".." << c.high << " " << c.f;

  struct Offer {
    const char* allCfg;
    const char* homeQth;
    bool byConfig;
    const char* number;
    bool offered;
  };
  const Offer offers[] = {{" ", "02", true, "1", false},
                          {" ", "12", true, "1", true},
                          {"X", "02", true, "1", true},
                          {" ", "02", false, "1", true},
                          {" ", "02", true, "02", true}};
  for (const Offer& c : offers)
    EXPECT_EQ(stationOffered(c.allCfg, c.homeQth, c.byConfig, c.number), c.offered)
        << "'" << c.allCfg << "' " << c.homeQth << " " << c.number;
}

TEST_F(RefLists, MemberLookUpSkipsSilentKeys) {
  auto anna = findDigMember("dl1abc");
  ASSERT_TRUE(anna);
  EXPECT_EQ(anna->number, "200");
  EXPECT_EQ(anna->firstName, "Anna");
  EXPECT_EQ(anna->dok, "B01");
  EXPECT_FALSE(findDigMember("DL2XYZ"));  // every record a silent key
  EXPECT_FALSE(findDigMember("DL9NEW"));
  // A shorter callsign finds its own record, never a longer one that begins with it.
  ASSERT_TRUE(findDigMember("DL1AB"));
  EXPECT_EQ(findDigMember("DL1AB")->firstName, "Eva");
  EXPECT_FALSE(findDigMember("DL2XY"));

  std::filesystem::remove(folder / "dig_list.cdx");  // named after its table
  EXPECT_FALSE(findDigMember("DL1ABC"));
}

}  // namespace
}  // namespace data
