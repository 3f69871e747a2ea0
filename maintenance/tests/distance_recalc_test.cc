// The distance recalculation through its dialog on a fixture log, configurations and entity
// tables: which records each selection recomputes, from locator or entity, in km or miles.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "data/log_location.h"
#include "maintenance/distance_recalc.h"
#include "maintenance/maintenance_classes.h"
#include "maintenance/recalcpoints.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/locator.h"
#include "shell/app.h"

namespace maintenance {
namespace {

using xbase::Value;

TEST(DistancePoints, HalvesRoundAwayFromZeroAndNearlyEqualPlacesGiveNothing) {
  EXPECT_EQ(distancePoints(99.5), 100);
  EXPECT_EQ(distancePoints(99.49), 99);
  EXPECT_EQ(distancePoints(-2.5), -3);
  // The cosine term of positions this close rounds to 1 or just above it.
  const double d = CALCPOINTS(10.0, 51.0, 10.0 + 1e-9, 51.0, true);
  EXPECT_FALSE(std::isnan(d));
  EXPECT_LT(d, 0.01);
}

// The kilometres of an independent formula (haversine) on the same sphere.
double haversine(double lon1, double lat1, double lon2, double lat2) {
  const double k = 180 / 3.141592653589793;
  const double a =
      std::pow(std::sin((lat2 - lat1) / k / 2), 2) +
      std::cos(lat1 / k) * std::cos(lat2 / k) * std::pow(std::sin((lon2 - lon1) / k / 2), 2);
  return 2 * std::asin(std::sqrt(a)) * k * 111.19;
}

struct DistanceRow {
  std::string qthref, locator, dxcc;
  double points = -1;
};
const std::vector<DistanceRow> kDistanceLog = {
    {"1 ", "JO41", "DL"},       // 1: with locator, home JO31
    {"1 ", "", "W"},            // 2: entity W
    {"1 ", "", "IT9"},          // 3: an additional entity of I
    {"1 ", "JO31", "DL"},       // 4: the own square
    {"1 ", "JO41", "DL", 500},  // 5: a distance already there
    {"  ", "JO41", "DL"},       // 6: a configuration without a number, home JN58
    {"3 ", "JO41", "DL"},       // 7: a home locator of two characters
    {"9 ", "JO41", "DL"},       // 8: no such configuration
    {"1 ", "", ""},             // 9: neither locator nor entity
    {"1 ", "", "XX"},           // 10: an entity without coordinates
};

class DistanceRecalcTest : public ::testing::Test {
 protected:
  DistanceRecalcTest() {
    os::setProgramFolder(folder.str());
    shell::registerProgramClasses();
    registerMaintenanceClasses();
    folder.write("VelCfg/A.cfg",
                 "[velmar_config_general]\r\nConfigurationNbr=1\r\nownLocator=jo31\r\n");
    folder.write("VelCfg/B.cfg", "[velmar_config_general]\r\nownLocator=JN58\r\n");
    folder.write("VelCfg/C.cfg",
                 "[velmar_config_general]\r\nConfigurationNbr=3\r\nownLocator=JO\r\n");
    entities("lan.dbf",
             {{"DL", "51.0", "10.0", 1}, {"W", "40.0", "-100.0", 1}, {"DL", "0", "0", 0}});
    entities("la1n.dbf", {{"I", "42.0", "12.5", 1}, {"W", "0", "0", 1}});
    std::vector<table::FieldSpec> la2 = {{"DXCC", 'C', 5, 0}, {"ADD_DXCC", 'C', 5, 0}};
    EXPECT_TRUE(table::createTable(folder / "la2.dbf", la2));
    table::WorkArea a;
    a.use(folder / "la2.dbf", "", table::OpenOptions{false, false});
    a.append();
    a.fieldPut("DXCC", Value(std::string("I")));
    a.fieldPut("ADD_DXCC", Value(std::string("IT9")));
    a.close();
    data::setLogLocation(folder.str() + "/", "MYLOG");
  }
  ~DistanceRecalcTest() override {
    data::setLogLocation("", "VELMARW");
    os::setProgramFolder("");
  }

  struct Entity {
    const char* dxcc;
    const char* latitude;
    const char* longitude;
    int first;
  };
  void entities(const char* file, const std::vector<Entity>& rows) {
    std::vector<table::FieldSpec> specs = {{"DXCC", 'C', 5, 0},
                                           {"BREITE", 'C', 7, 0},
                                           {"LAENGE", 'C', 7, 0},
                                           {"FIRST_LAND", 'N', 1, 0}};
    ASSERT_TRUE(table::createTable(folder / file, specs));
    table::WorkArea a;
    a.use(folder / file, "", table::OpenOptions{false, false});
    for (const Entity& e : rows) {
      a.append();
      a.fieldPut("DXCC", Value(std::string(e.dxcc)));
      a.fieldPut("BREITE", Value(std::string(e.latitude)));
      a.fieldPut("LAENGE", Value(std::string(e.longitude)));
      a.fieldPut("FIRST_LAND", Value(double(e.first)));
    }
  }

  void writeLog(const std::vector<DistanceRow>& rows = kDistanceLog) {
    ASSERT_TRUE(
        table::createTable(folder / "MYLOG.DBF", table::structureOf(data::logFileDefinition())));
    table::WorkArea a;
    a.use(folder / "MYLOG.DBF", "", table::OpenOptions{false, false});
    for (const DistanceRow& r : rows) {
      a.append();
      a.fieldPut("CALLSIGN", Value(std::string("Q1ABC")));
      a.fieldPut("QTHREF", Value(r.qthref));
      a.fieldPut("LOCATOR", Value(r.locator));
      a.fieldPut("DXCC", Value(r.dxcc));
      a.fieldPut("POINTS", Value(r.points));
    }
  }

  std::vector<int> points() {
    std::vector<int> out;
    table::WorkArea a;
    a.use(folder / "MYLOG.DBF", "", table::OpenOptions{true, true});
    for (a.goTop(); !a.eof(); a.skip()) out.push_back(int(a.fieldGet("POINTS").asNumber()));
    return out;
  }

  // Runs the dialog with the boxes ticked as given; returns whether it closed by itself.
  bool run(bool with, bool without, bool overwrite, bool miles) {
    bool closed = false;
    driver.expectDialog(xbase::Symbol("RECALCPOINTS"), [&](gui::DialogWindow& w) {
      auto& d = static_cast<RECALCPOINTS&>(w);
      EXPECT_TRUE(d.ticked("WITHLOCCB"));
      EXPECT_TRUE(d.ticked("KMRB"));
      d.setTicked("WITHLOCCB", with);
      d.setTicked("WITHOUTLOCCB", without);
      d.setTicked("WITHPOINTSCB", overwrite);
      d.setTicked("KMRB", !miles);
      d.setTicked("MIRB", miles);
      // By name, in the unit chosen.
      EXPECT_EQ(xbase::send(d, xbase::Symbol("CALCPOINTS"),
                            {Value(10.0), Value(51.0), Value(11.0), Value(51.0)}),
                Value(CALCPOINTS(10, 51, 11, 51, !miles)));
      d.buttonClick(*d.control("STARTPB"));
      closed = d.ended();
      if (!closed) d.endDialog(0);
    });
    auto d = gui::create<RECALCPOINTS>(nullptr);
    driver.run([&] { d->show(gui::SW_SHOWNORMAL); });
    return closed;
  }

  // POINTS from the home locator to the record's locator or the given entity position.
  static int from(const char* home, const char* locator, double unit = 1) {
    double lon1, lat1, lon2, lat2;
    radio::CALC_LOC(home, lon1, lat1);
    radio::CALC_LOC(locator, lon2, lat2);
    return int(std::round(haversine(lon1, lat1, lon2, lat2) / unit));
  }
  static int fromEntity(const char* home, double lon, double lat) {
    double lon1, lat1;
    radio::CALC_LOC(home, lon1, lat1);
    return int(std::round(haversine(lon1, lat1, lon, lat)));
  }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
};

TEST_F(DistanceRecalcTest, EachSelectionRecomputesItsRecordsOnly) {
  const int L1 = from("JO31  ", "JO41  "), L6 = from("JN58  ", "JO41  ");
  const int W = fromEntity("JO31  ", -100, 40), I = fromEntity("JO31  ", 12.5, 42);
  ASSERT_GT(L1, 0);
  struct Case {
    bool with, without, overwrite, miles;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {true, false, false, false, {L1, -1, -1, -1, 500, L6, -1, -1, -1, -1}},
      {false, true, false, false, {-1, W, I, -1, 500, -1, -1, -1, -1, -1}},
      {true, true, false, false, {L1, W, I, -1, 500, L6, -1, -1, -1, -1}},
      {true, false, true, false, {L1, -1, -1, -1, L1, L6, -1, -1, -1, -1}},
      {true,
       false,
       false,
       true,
       {from("JO31  ", "JO41  ", 1.609344), -1, -1, -1, 500, from("JN58  ", "JO41  ", 1.609344), -1,
        -1, -1, -1}},
      {false, false, true, false, {-1, -1, -1, -1, 500, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.with << c.without << c.overwrite << c.miles);
    writeLog();
    EXPECT_TRUE(run(c.with, c.without, c.overwrite, c.miles));
    EXPECT_EQ(points(), c.expected);
  }
}

TEST_F(DistanceRecalcTest, ARecordLockedElsewhereKeepsItsValue) {
  writeLog();
  table::WorkArea other;
  other.use(folder / "MYLOG.DBF", "OTHER", table::OpenOptions{true, false});
  ASSERT_TRUE(other.rlock(1));
  run(true, false, false, false);
  other.close();
  EXPECT_EQ(points()[0], -1);
  EXPECT_EQ(points()[5], from("JN58  ", "JO41  "));
}

TEST_F(DistanceRecalcTest, ALocatorAsAnImportHoldsItGivesItsDistanceOrNone) {
  // Logs taken over from other programs hold the locator as it was typed, and sometimes a text
  // that is no locator at all: that gives no distance, and the value there stays.
  const struct {
    const char* locator;
    int expected;
  } cases[] = {
      {"jo41qm", from("JO31  ", "JO41QM")},
      {"Jo41", from("JO31  ", "JO41  ")},
      {" JO41", from("JO31  ", "JO41  ")},
      {"jn58td", from("JO31  ", "JN58TD")},
      {"----", 500},
      {"ZZ99", 500},
      {"JO41Z9", 500},
      {"?? ??", 500},
      {"JOQM", 500},  // letters where the square's digits go
      {"jo4m", 500},
  };
  std::vector<DistanceRow> rows;
  for (const auto& c : cases) rows.push_back({"1 ", c.locator, "DL", 500});
  writeLog(rows);
  run(true, true, true, false);
  const std::vector<int> got = points();
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(got[i], cases[i].expected) << "[" << cases[i].locator << "]";
}

TEST_F(DistanceRecalcTest, AHomeLocatorThatIsNoLocatorGivesNoDistances) {
  folder.write("VelCfg/D.cfg",
               "[velmar_config_general]\r\nConfigurationNbr=4\r\nownLocator=ZZ99\r\n");
  folder.write("VelCfg/E.cfg",
               "[velmar_config_general]\r\nConfigurationNbr=5\r\nownLocator= jo31\r\n");
  folder.write("VelCfg/F.cfg",
               "[velmar_config_general]\r\nConfigurationNbr=6\r\nownLocator=JOAB\r\n");
  writeLog({{"4 ", "JO41", "DL", 500},
            {"4 ", "", "W", 500},
            {"5 ", "JO41", "DL", 500},
            {"6 ", "JO41", "DL", 500},
            {"6 ", "", "W", 500}});
  run(true, true, true, false);
  EXPECT_EQ(points(), (std::vector<int>{500, 500, from("JO31  ", "JO41  "), 500, 500}));
}

TEST_F(DistanceRecalcTest, EntityTablesNamedInCapitalsAreFound) {
  // As a program folder copied from another system holds them.
  for (const char* name : {"lan.dbf", "la1n.dbf", "la2.dbf"})
    std::filesystem::rename(folder / name, folder / xbase::UPPER(name));
  writeLog();
  run(false, true, false, false);
  EXPECT_EQ(points()[1], fromEntity("JO31  ", -100, 40));
  EXPECT_EQ(points()[2], fromEntity("JO31  ", 12.5, 42));
}

// A country record struck off in the editor while another window held the table stays in the
// file, marked deleted, until a later pack: its position no longer counts.
TEST_F(DistanceRecalcTest, ACountryRecordStruckOffButNotPackedGivesNoPosition) {
  std::filesystem::remove(folder / "lan.dbf");
  entities("lan.dbf", {{"W", "0", "0", 1}, {"W", "40.0", "-100.0", 1}});
  {
    table::WorkArea a;
    a.use(folder / "lan.dbf", "", table::OpenOptions{false, false});
    a.goTo(1);
    a.deleteRecord();
  }
  const EntityPositions e = entityPositions(folder.str() + "/");
  ASSERT_TRUE(e.main.contains("W"));
  EXPECT_EQ(e.main.at("W").longitude, -100);
  EXPECT_EQ(e.main.at("W").latitude, 40);
}

}  // namespace
}  // namespace maintenance
