#include "radio/map.h"

#include <gtest/gtest.h>

#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "radio/locator.h"
#include "radio/tests/own_station.h"
#include "settings/settings.h"

namespace radio {
namespace {

class MapTest : public testing::OwnStationTest {
 protected:
  void SetUp() override {
    OwnStationTest::SetUp();
    pictures(true, 1);
  }
  void TearDown() override {
    gui::setScreenSize(screen_);
    OwnStationTest::TearDown();
  }
  static void pictures(bool small, int mode) {
    framework::SETGLOBAL(xbase::Symbol("MAPSSIZESMALL"), small);
    framework::SETGLOBAL(xbase::Symbol("MAPSBMPMODE"), mode);
  }
  static MapPixels place(std::string_view map, double lo1, double lo2, double la1, double la2,
                         double lon, double lat) {
    MapPixels pixels{};
    CALC_XY(map, lo1, lo2, la1, la2, pixels, 3, lon, lat);
    return pixels;
  }
  gui::Size screen_ = gui::screenSize();
};

TEST_F(MapTest, WorldMapSmallAndLarge) {
  EXPECT_EQ(place("WORLD", 0, 0, 0, 0, -74.0, 40.7), (MapPixels{167, 355, 322, 379}));
  // Far west the marker stays on the picture's left edge.
  EXPECT_EQ(place("WORLDMAP", 1, 2, 3, 4, -175, -60), (MapPixels{4, 160, 322, 379}));
  // The 0..360 form places alike.
  EXPECT_EQ(place("WORLD", 0, 0, 0, 0, 286.0, 40.7), (MapPixels{167, 355, 322, 379}));
  pictures(false, 3);
  gui::setScreenSize({800, 600});
  MapPixels pixels = place("WORLD", 0, 0, 0, 0, -74.0, 40.7);
  EXPECT_EQ(pixels[2], 402);
  EXPECT_EQ(pixels[3], 462);
  gui::setScreenSize({1280, 1024});
  pixels = place("WORLD", 0, 0, 0, 0, -74.0, 40.7);
  EXPECT_EQ(pixels[2], 402);
  EXPECT_EQ(pixels[3], 473);
}

TEST_F(MapTest, LinearMapsAndMapsAcross180) {
  EXPECT_EQ(place("EUROPE", -30, 50, 30, 72, -74.0, 40.7), (MapPixels{2528, 122, 347, 257}));
  MapPixels pixels = place("PACIFIC", 150, -120, -50, 30, -160, 20);
  EXPECT_EQ(pixels[0], 355);
  EXPECT_EQ(pixels[1], 420);
}

TEST_F(MapTest, OwnStationOutsideTheMapLiesOutsideThePicture) {
  // Own station at 170 W: nearer the map across 180 degrees, east of a map spanning it.
  settings::VEL_DEFINITIONS& d = settings::definitions();
  auto stand = [&d](double lon, double lat) {
    d.DEF_EIGLG = lon;
    d.DEF_EIGBR = lat;
    d.DEF_LOC = MAKE_LOC(lon, lat);  // coordinates off the locator would not count
  };
  stand(-170, 0);
  MapPixels pixels = place("ASIA", 60, 150, -10, 60, 100, 20);
  EXPECT_GT(pixels[2], 640);
  // West of an ordinary map and nearer across 180 degrees: carried a turn east, past the picture.
  stand(-175, 0);
  pixels = place("EUROPE", -30, 50, 30, 72, 10, 50);
  EXPECT_GT(pixels[2], 640);
  // West of a map spanning 180 degrees.
  stand(10, 0);
  pixels = place("PACIFIC", 150, -120, -50, 30, -160, 20);
  EXPECT_GT(pixels[2], 640);
}

TEST_F(MapTest, NothingPlacedWithoutAPositionOrAnOwnLocator) {
  for (const char* map : {"WORLD", "NAMERICA", "USA     ", "EUROPE"})
    EXPECT_EQ(place(map, -30, 50, 30, 72, 0, 0), (MapPixels{})) << map;
  settings::definitions().DEF_LOC = "";
  EXPECT_EQ(place("WORLD", 0, 0, 0, 0, -74, 40.7), (MapPixels{}));
  // What the caller put there stays, but nothing below zero.
  MapPixels pixels{-3, 5, -1, 7};
  CALC_XY("WORLD", 0, 0, 0, 0, pixels, 3, 0, 0);
  EXPECT_EQ(pixels, (MapPixels{0, 5, 0, 7}));
}

TEST_F(MapTest, PositionKindsReadTheProgramWidePositions) {
  GQSO_LAENGE = -74.0;
  GQSO_BREITE = 40.7;
  GIOTA_LAENGE = -175;
  GIOTA_BREITE = -60;
  MapPixels pixels{};
  CALC_XY("WORLD", 0, 0, 0, 0, pixels, 1, 99, 99);
  EXPECT_EQ(pixels, (MapPixels{167, 355, 322, 379}));
  CALC_XY("WORLD", 0, 0, 0, 0, pixels, 2, 99, 99);
  EXPECT_EQ(pixels, (MapPixels{4, 160, 322, 379}));
  GQSO_LAENGE = GQSO_BREITE = GIOTA_LAENGE = GIOTA_BREITE = 0;
}

TEST_F(MapTest, NorthAmericaAndUsaPicturesUseTheirTables) {
  MapPixels na = place("NAMERICA", 160, 360, 0, 90, 260, 40);
  EXPECT_EQ(na[0], 310);
  EXPECT_EQ(na[1], 227);
  MapPixels usa = place("USA     ", 230, 300, 20, 55, 260, 40);
  EXPECT_EQ(usa[0], 310);
  EXPECT_EQ(usa[1], 340);
  // "USA" needs its five blanks; otherwise the map is linear.
  MapPixels linear = place("USAEAST ", 230, 300, 20, 55, 260, 40);
  EXPECT_EQ(linear[0], static_cast<int>(30 * 640.0 / 70));
}

TEST_F(MapTest, NaAdjRows) {
  struct Case {
    double lon, lat;
    int x, y;
  };
  const Case cases[] = {
      {260, 40, 310, 227}, {165, 85, 12, 486}, {175, 0, 33, 34},           {355, -1, 609, 29},
      {150, -5, 1, 1},     {5, 10, 629, 85},   {340, 79.9, 577, 390 + 62},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    NA_ADJ(c.lon, c.lat, x, y);
    EXPECT_EQ(x, c.x) << c.lon;
    EXPECT_EQ(y, c.y) << c.lat;
  }
  pictures(true, 5);
  int x = 0, y = 0;
  NA_ADJ(260, 40, x, y);
  EXPECT_EQ(x, 496);
  EXPECT_EQ(y, 363);
}

TEST_F(MapTest, UsaAdjRows) {
  struct Case {
    double lon, lat;
    int x, y;
  };
  const Case cases[] = {
      {260, 40, 310, 340},     {270, 45, 397, 398},    {270, 25, 397, 134},      {229, 40, 1, 340},
      {250, 19, 169 + 39, 50}, {300, 15, 578 + 61, 1}, {295, 50, 578 + 84, 457},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    USA_ADJ(c.lon, c.lat, x, y);
    EXPECT_EQ(y, c.y) << c.lon << " " << c.lat;
    EXPECT_EQ(x, c.x) << c.lon << " " << c.lat;
  }
}

TEST(LocatePos, InsideNearerOrAcross180) {
  struct Case {
    double lon, west, east;
    int where;
  };
  const Case cases[] = {
      {10, -30, 50, 0},   {-40, -30, 50, 1},   {60, -30, 50, 1},    {-171, -30, 50, 2},
      {200, -30, 50, 2},  {170, 150, -120, 0}, {100, 150, -120, 1}, {0, 150, -120, 2},
      {16, 150, -120, 1}, {15, 150, -120, 2},  {-30, -30, 50, 0},   {50, -30, 50, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LOCATE_POS(c.lon, c.west, c.east), c.where)
        << c.lon << " " << c.west << " " << c.east;
}

TEST(CoordAdj, LatitudeBands) {
  struct Case {
    double lat, adjusted;
  };
  const Case cases[] = {{85, 105},  {80, 95},   {70, 80},   {60, 62},   {50, 50},
                        {40, 38},   {30, 27},   {20, 16},   {10, 5},    {0, -5},
                        {-1, -7},   {-20, -26}, {-25, -32}, {-35, -43}, {-45, -54},
                        {-55, -65}, {-65, -77}, {-75, -89}, {-85, -101}};
  for (const Case& c : cases) EXPECT_EQ(COORD_ADJ(c.lat), c.adjusted) << c.lat;
}

TEST_F(MapTest, MapsWithEqualEdgesStayDefined) {
  MapPixels pixels = place("FLAT", 10, 10, 40, 40, 20, 50);
  for (int p : pixels) EXPECT_GE(p, 0);
}

}  // namespace
}  // namespace radio
