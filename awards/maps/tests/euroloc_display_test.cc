/*
 * Drives EUROLOCDISPLAY against a recording map program and compares the exact text commands it
 * sends, in order. A drawing test first calls serveMap, which puts a fresh recorder under the map
 * program's ProgID, then builds the display inside driver_->run, draws, and calls DESTROYVM before
 * the display leaves scope. Afterwards commands() gives the Action strings and called() finds
 * property and method calls such as Disconnect. The own position, symbols and colours come from
 * the live settings that MapTest fills and restores, while the far end of a QSO beam comes from
 * the globals GNDXLAENGE and GNDXBREITE.
 */
#include "awards/maps/euroloc_display.h"

#include <gtest/gtest.h>

#include "awards/maps/map_classes.h"
#include "awards/maps/map_commands.h"
#include "awards/maps/tests/map_fixture.h"
#include "data/log_file.h"
#include "framework/global_store.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "radio/locator.h"

namespace awards::maps {
namespace {

using testing::MapTest;
using Strings = std::vector<std::string>;

// The corners run west, south, east, north in degrees, the order in which they reappear in the
// drawmap command. The captions hang from the north edge: 72 gives text at latitudes 71 and 69.
const MapArea kEuropa{-12, 35, 32, 72};
// One confirmed and one worked square, so that both symbols and both colours appear and each
// caption counts 1.
const std::vector<SquareMark> kTwoSquares = {{"JO31", true}, {"JO40", false}};

class EuroLocDisplayTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    registerMapClasses();
  }
  // Returns what drawSquares returned. The ASSERT inside leaves the lambda and not the test, so a
  // display that does not get ready shows up here as false.
  bool drawTwoSquares(bool print = true, bool count = true) {
    bool ok = false;
    driver_->run([&] {
      EUROLOCDISPLAY display(nullptr, nullptr);
      ASSERT_TRUE(display.GETREADY());
      ok = display.drawSquares(kTwoSquares, kEuropa, print, "1", count);
      display.DESTROYVM();
    });
    return ok;
  }
};

TEST_F(EuroLocDisplayTest, TheCompleteLocatorMapOfANewMapProgram) {
  serveMap("10.2");
  EXPECT_TRUE(drawTwoSquares());
  // JO31 is confirmed, so setting 55 becomes symbol 15 with style 0; JO40 is merely worked, so 5
  // stays 5 with style 1. In the grid command the 2 follows from an area 44 degrees wide, and the
  // 1 is the text handed to drawSquares.
  EXPECT_EQ(commands(), (Strings{"GetVer", "StartPrint:2", "overlay:-1", "overlay:-2",
                                 "drawmap: -12, 35, 32, 72, 0 ", "overlay:-1", "overlay:-2",
                                 "overlay:2", "DrawFigure:JO31,15,0000FF00,0000FF00,2,,0",
                                 "DrawFigure:JO40,5,000000FF,000000FF,2,,1", "DrawGrid: 2, 1",
                                 "DrawText: -12, 71, 0000FF00, 10, Confirmed Locators: 1",
                                 "DrawText: -12, 69, 000000FF, 10, Worked Locators: 1", "overlay:0",
                                 "overlay:2,Confirmed Locators: 1, Worked Locators: 1", "overlay:0",
                                 "drawmap:", "StopPrint"}));
  EXPECT_TRUE(called("put ClientName VELMAR"));
  EXPECT_TRUE(called("call Disconnect"));
}

TEST_F(EuroLocDisplayTest, TheLocatorMapOfAnOldMapProgram) {
  serveMap("9.0");
  EXPECT_TRUE(drawTwoSquares());
  // Without overlays the order changes: the grid goes out before the squares, and neither the
  // overlay caption nor the closing drawmap is sent. Comparing whole lists catches a step that
  // slips into the wrong branch.
  EXPECT_EQ(commands(),
            (Strings{"GetVer", "StartPrint:2", "drawmap: -12, 35, 32, 72, 0 ", "DrawGrid: 2, 1",
                     "DrawFigure:JO31,15,0000FF00,0000FF00,2,,0",
                     "DrawFigure:JO40,5,000000FF,000000FF,2,,1",
                     "DrawText: -12, 71, 0000FF00, 10, Confirmed Locators: 1",
                     "DrawText: -12, 69, 000000FF, 10, Worked Locators: 1", "StopPrint"}));
  EXPECT_FALSE(called("call Disconnect"));
}

// The version is compared in hundredths: 10.15 is 1015 and gets no overlays, while 10.199 rounds
// to 1020 and does, like 10.2. An answer without a number counts as 0 and is refused.
TEST_F(EuroLocDisplayTest, VersionsDecideOverlaysAndRefusal) {
  struct Case {
    const char* answer;
    bool ready, overlays;
  };
  for (const Case& c : {Case{"10.15", true, false}, Case{"10.199", true, true},
                        Case{"8.1", true, false}, Case{"abc", false, false}}) {
    serveMap(c.answer);
    if (!c.ready) driver_->expectMessageBox({.text = lang::text(2138)});
    driver_->run([&] {
      EUROLOCDISPLAY display(nullptr, nullptr);
      EXPECT_EQ(display.GETREADY(), c.ready) << c.answer;
      // GETREADY is asked a second time, yet a refused version has just one message box announced
      // above.
      if (display.GETREADY()) display.drawSquares({}, kEuropa, false, "1", false);
      display.DESTROYVM();
    });
    const Strings sent = commands();
    // An empty list of squares still sends the overlay commands, so their presence shows which
    // branch was taken.
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "overlay:-1") != sent.end(), c.overlays)
        << c.answer;
    EXPECT_EQ(called("call Disconnect"), c.overlays) << c.answer;
  }
}

TEST_F(EuroLocDisplayTest, AMapProgramThatIsMissingOrNeverReady) {
  {
    // The ProgID is registered but its factory yields no object, which leads to a different
    // message from a program that starts and never reports ready. The block ends this registration
    // before serveMap places its own under the same name.
    ipc::ProgIdRegistration none(std::string(kMapProgId), [] { return nullptr; });
    driver_->expectMessageBox({.text = lang::text(2140)});
    driver_->run([] {
      EUROLOCDISPLAY display(nullptr, nullptr);
      EXPECT_FALSE(display.GETREADY());
      display.DESTROYVM();
    });
  }
  serveMap("10.2", {.readyAfter = 1000});
  driver_->expectMessageBox({.text = lang::text(2139)});
  driver_->run([] {
    EUROLOCDISPLAY display(nullptr, nullptr);
    EXPECT_FALSE(display.GETREADY());
    display.DESTROYVM();
  });
  // The test clock records the waits instead of sleeping. A hundred waits go with 101 Ready
  // queries, which fits one query before the first wait and one after each.
  EXPECT_EQ(waits_.waits(), std::vector<std::uint32_t>(100, 100));
  const Strings calls = map_->calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "get Ready"), 101);
  // The client name and the commands are held back until the program is ready, so nothing but the
  // polling may have reached it.
  EXPECT_FALSE(called("put ClientName VELMAR"));
  EXPECT_TRUE(commands().empty());
}

TEST_F(EuroLocDisplayTest, FailedStepsAndSwallowedErrors) {
  // A swallowed error counts as success, except for the map section.
  serveMap("10.2", {.failingPrefixes = {"DrawFigure"}});
  EXPECT_TRUE(drawTwoSquares(false, false));
  serveMap("10.2", {.failingPrefixes = {"drawmap:"}});
  // This is the text resultMessage gives for -20. Failing to set the map section is reported and
  // ends the drawing, since the squares would have no section to lie on.
  driver_->expectMessageBox({.text = "VelMap: World Map not selected"});
  EXPECT_FALSE(drawTwoSquares());
  EXPECT_EQ(commands().back(), "drawmap: -12, 35, 32, 72, 0 ");  // no print end
  // A refused square ends the list; the finish still follows, without the grid.
  serveMap("10.2", {.answers = {{"DrawFigure:JO31", "-7"}}});
  // The answer -7 has no message of its own and falls to the general one.
  driver_->expectMessageBox({.text = "VelMap: unknown error"});
  EXPECT_FALSE(drawTwoSquares(false, false));
  // The refused JO31 is not in the totals and JO40 is never sent, so both counts stay 0.
  EXPECT_EQ(
      commands(),
      (Strings{"GetVer", "overlay:-1", "overlay:-2", "drawmap: -12, 35, 32, 72, 0 ", "overlay:-1",
               "overlay:-2", "overlay:2", "DrawFigure:JO31,15,0000FF00,0000FF00,2,,0", "overlay:0",
               "overlay:2,Confirmed Locators: 0, Worked Locators: 0", "overlay:0", "drawmap:"}));
}

TEST_F(EuroLocDisplayTest, BeamMapAndQsoBeamLine) {
  serveMap("10.2");
  driver_->run([&] {
    EUROLOCDISPLAY display(nullptr, nullptr);
    // No targets at all still give a complete map with grid and caption. The area is 360 degrees
    // wide, hence grid mode 1; the 2 after it is the last argument.
    display.drawBeams({}, {-180, -90, 180, 90}, false, true, "2");
    display.DESTROYVM();
  });
  EXPECT_EQ(commands(),
            (Strings{"GetVer", "overlay:-1", "overlay:-2", "drawmap: -180, -90, 180, 90, 0 ",
                     "overlay:-1", "overlay:-2", "overlay:2", "DrawGrid: 1, 2", "overlay:0",
                     "overlay:2,Worked DXCCs: 0", "overlay:0", "drawmap:"}));

  // A new recorder, so that commands() starts empty and the indices below hold for this drawing
  // alone.
  serveMap("10.2");
  framework::SETGLOBAL(xbase::Symbol("GNDXLAENGE"), 190.0);
  framework::SETGLOBAL(xbase::Symbol("GNDXBREITE"), -20.0);
  driver_->run([&] {
    EUROLOCDISPLAY display(nullptr, nullptr);
    EXPECT_TRUE(display.DRAWQSOSTRAHL(-180, -90, 180, 90, false, "1", "D"));
    display.DESTROYVM();
  });
  const Strings sent = commands();
  // Seven opening commands, the line, two end symbols, the grid and two closing commands make 13,
  // so the first drawn item is at index 7.
  ASSERT_EQ(sent.size(), 13u);
  // The far longitude 190 is brought into range as 190 - 360 = -170. The start 10,50 and the width
  // 2 are the fixture's settings.
  EXPECT_EQ(sent[7], "DrawLine:10,50,-170,-20,00FF0000,,2");
  // The own end is named by its locator: 10 E lies in field J, square 5, and 50 N in field O,
  // square 0, both at the very edge, hence subsquare AA.
  EXPECT_EQ(sent[8], "DrawFigure:JO50AA,15,00FF0000,00FF0000,1,,0");
  EXPECT_EQ(sent[9], "DrawFigure:" + radio::MAKE_LOC(190, -20) + ",15,00FF0000,00FF0000,1,,0");
  EXPECT_EQ(sent[10], "DrawGrid: 1, 1");
}

// Coordinates the general settings left at 0/0 beside the locator: the beam starts at the
// locator's centre, not in the Gulf of Guinea.
TEST_F(EuroLocDisplayTest, TheBeamStartsAtTheOwnPositionInForce) {
  // A reference to the live settings, so the changes must precede mapStyle and the drawing;
  // TearDown puts the saved copy back.
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_LOC = "JO62QM";
  d.DEF_EIGLG = d.DEF_EIGBR = 0;
  double lon = 0, lat = 0;
  radio::CALC_LOC("JO62QM", lon, lat);
  const MapStyle style = mapStyle(d);
  // Exact equality is asked of these doubles: the style has to carry the result of CALC_LOC
  // unrounded.
  EXPECT_EQ(style.ownLongitude, lon);
  EXPECT_EQ(style.ownLatitude, lat);

  serveMap("10.2");
  framework::SETGLOBAL(xbase::Symbol("GNDXLAENGE"), 10.0);
  framework::SETGLOBAL(xbase::Symbol("GNDXBREITE"), 51.0);
  driver_->run([&] {
    EUROLOCDISPLAY display(nullptr, nullptr);
    EXPECT_TRUE(display.DRAWQSOSTRAHL(-12, 35, 32, 72, false, "1", "D"));
    display.DESTROYVM();
  });
  const Strings sent = commands();
  ASSERT_GT(sent.size(), 8u);
  EXPECT_EQ(sent[7], lineCommand(lon, lat, 10, 51, "00FF0000", 2));
  EXPECT_EQ(sent[8], "DrawFigure:JO62QM,15,00FF0000,00FF0000,1,,0");
}

// A station that set neither its locator nor its coordinates: no beam starts at 0 N 0 E; the
// entities' symbols and the QSO's far end are drawn alone.
TEST_F(EuroLocDisplayTest, WithoutAnOwnPlaceNoBeamIsDrawn) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_LOC = "";
  d.DEF_EIGLG = d.DEF_EIGBR = 0;
  EXPECT_FALSE(mapStyle(d).ownKnown);
  // Reads the recorder at the moment of the call, so the same helper serves both maps below. Lines
  // are kept along with symbols, so a beam drawn by mistake would break the comparison.
  const auto drawn = [&] {
    Strings out;
    for (const std::string& c : commands())
      if (c.rfind("DrawLine:", 0) == 0 || c.rfind("DrawFigure:", 0) == 0) out.push_back(c);
    return out;
  };
  serveMap("10.2");
  driver_->run([&] {
    EUROLOCDISPLAY display(nullptr, nullptr);
    EXPECT_TRUE(display.drawBeams({{"JO31AB", 6.9, 51.0}, {"PM95VQ", 139.8, 35.7}}, kEuropa, false,
                                  true, "1"));
    display.DESTROYVM();
  });
  // PM95VQ gets its symbol although 139.8 E lies outside the section: targets are not clipped to
  // the area before they are sent.
  EXPECT_EQ(drawn(), (Strings{"DrawFigure:JO31AB,15,00FF0000,00FF0000,1,,0",
                              "DrawFigure:PM95VQ,15,00FF0000,00FF0000,1,,0"}));

  serveMap("10.2");
  framework::SETGLOBAL(xbase::Symbol("GNDXLAENGE"), 139.8);
  framework::SETGLOBAL(xbase::Symbol("GNDXBREITE"), 35.7);
  driver_->run([&] {
    EUROLOCDISPLAY display(nullptr, nullptr);
    EXPECT_TRUE(display.DRAWQSOSTRAHL(-180, -90, 180, 90, false, "1", "D"));
    display.DESTROYVM();
  });
  EXPECT_EQ(drawn(),
            (Strings{"DrawFigure:" + radio::MAKE_LOC(139.8, 35.7) + ",15,00FF0000,00FF0000,1,,0"}));
}

TEST_F(EuroLocDisplayTest, TheLocatorMapOfAFixtureLogThroughItsServer) {
  std::vector<awards::testing::Qso> qsos;
  // JO31 becomes confirmed through the R of its second QSO. JO41A has five characters and names no
  // square, and JO62 belongs to home QTH 2, which the filter set to 1 leaves out. That leaves JO31
  // and JO50 confirmed and JO40 worked.
  for (auto [loc, band, eqsl, qth] : {std::tuple{"JO31AB", 20, "N", "1 "},
                                      {"JO31CD", 20, "R", "1 "},
                                      {"JO40", 40, "N", "1 "},
                                      {"JO41A", 20, "E", "1 "},
                                      {"jo50", 20, "E", "1 "},
                                      {"jo31ef", 20, "N", "1 "},
                                      {"JO62", 20, "E", "2 "}}) {
    awards::testing::Qso q(loc, band, "20200101", "SSB", eqsl, "", "", qth);
    q.keyField = "LOCATOR";
    qsos.push_back(q);
  }
  addQsos(qsos);
  serveMap("10.2");
  driver_->run([&] {
    data::LOG_FILE log;
    EUROLOCDISPLAY display(nullptr, &log);
    display.SETDATESTART(xbase::Date::fromYmd(2020, 1, 1));
    display.SETDATEEND(xbase::Date::fromYmd(2020, 12, 31));
    display.SET_MODE("ALL");
    display.SETHOMEQTH(1);
    EXPECT_TRUE(display.DRAWEUROLOCATOR(true, -12, 35, 32, 72, false, "1", false));
    display.DESTROYVM();
  });
  Strings figures;
  // The comma in the second prefix picks the caption and passes over the bare overlay:2 that
  // selects the layer.
  for (const std::string& c : commands())
    if (c.rfind("DrawFigure:", 0) == 0 || c.rfind("overlay:2,", 0) == 0) figures.push_back(c);
  // Imported in small letters, jo50 is the square JO50 and jo31ef one more QSO in JO31.
  EXPECT_EQ(figures, (Strings{"DrawFigure:JO31,15,0000FF00,0000FF00,2,,0",
                              "DrawFigure:JO40,5,000000FF,000000FF,2,,1",
                              "DrawFigure:JO50,15,0000FF00,0000FF00,2,,0",
                              "overlay:2,Confirmed Locators: 2, Worked Locators: 1"}));
}

TEST_F(EuroLocDisplayTest, ReachableByName) {
  // Code that creates these classes by name depends on the registration made in SetUp, so a name
  // dropped there would go unnoticed by the compiler.
  for (const char* name : {"_VELMAP_VO", "_VELMAP", "EUROLOCDISPLAY", "EUROPASTATSELECT_VO",
                           "EUROPASTATSELECT", "EUROPASTATSEARCH_VO", "EUROPASTATSEARCH",
                           "DLGSCROLLBAR_VO", "DLGSCROLLBAR", "VELMAPWINDOW"})
    EXPECT_TRUE(xbase::isClassName(xbase::Symbol(name))) << name;
}

}  // namespace
}  // namespace awards::maps
