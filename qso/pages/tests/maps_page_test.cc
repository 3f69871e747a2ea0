// The maps page of the QSO entry window: which maps cover a position, the lists as the entry
// window fills and clears them, showing a map from a click or Enter, and the picture size.
#include "qso/pages/maps_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/ref_maps.h"
#include "framework/dialogs/dlgbitmap.h"
#include "framework/global_store.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/scratch_folder.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "radio/locator.h"
#include "settings/settings.h"

namespace qso::testing {
namespace {

using gui::test::BoxMatch;
using gui::test::Driver;

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MapCoverage, LongitudeRangesAcrossZeroAndUnsetLatitudeBounds) {
  struct Case {
    double lo1, lo2, la1, la2;
    double lon, lat;
    bool covered;
  };
  const Case cases[] = {
      {330, 30, 30, 70, 10, 50, true},      // across 360/0, east of it
      {330, 30, 30, 70, -20, 50, true},     // west longitudes count as 340
      {330, 30, 30, 70, 180, 50, false},    // the far side of the globe
      {100, 140, 20, 50, 120, 30, true},    // an ordinary range
      {100, 140, 20, 50, 150, 30, false},   // east of it
      {100, 140, 20, 50, 120, 55, false},   // north of it
      {100, 140, 0, 50, 120, 30, false},    // a lower bound of 0 never matches
      {100, 140, -50, 0, 120, -30, false},  // nor an upper one
      {0, 359, -90, 90, 0, 0, false},       // no position known
      {0, 359, -90, 90, 0, 10, true},       // the prime meridian itself
  };
  for (const Case& c : cases) {
    data::MapRecord m{.name = "TEST    ",
                      .title = "",
                      .picture = 0,
                      .lo1 = c.lo1,
                      .lo2 = c.lo2,
                      .la1 = c.la1,
                      .la2 = c.la2};
    EXPECT_EQ(data::mapCovers(m, c.lon, c.lat), c.covered)
        << c.lo1 << ".." << c.lo2 << " " << c.la1 << ".." << c.la2 << " at " << c.lon << ","
        << c.lat;
  }
}

// The table the build writes: the world first, each picture exactly the shipped one.
TEST(ShippedMaps, TheBuildStoresThePicturesWithTheirEdges) {
  const std::string folder = VELMAR_REFDATA_DIR "/";
  const std::vector<data::MapRecord> maps = data::readMaps(folder);
  ASSERT_EQ(maps.size(), 3u);
  const char* files[] = {"worlddx.bmp", "eudx.bmp", "dldx.bmp"};
  EXPECT_EQ(maps[0].name, "WORLD   ");
  EXPECT_EQ(maps[0].title, "World");
  // Europe runs across 360/0, from 25 degrees west.
  EXPECT_EQ(maps[1].lo1, 335);
  EXPECT_EQ(maps[1].lo2, 45);
  EXPECT_TRUE(data::mapCovers(maps[1], -10, 50));
  EXPECT_TRUE(data::mapCovers(maps[2], 10, 50));
  const os::testing::ScratchFolder scratch;
  const std::filesystem::path target = scratch.path() / "temp.bmp";
  for (std::size_t i = 0; i < maps.size(); ++i) {
    SCOPED_TRACE(files[i]);
    ASSERT_TRUE(data::exportMapPicture(maps[i].picture, target.string(), folder));
    EXPECT_EQ(fileBytes(target),
              fileBytes(std::filesystem::path(VELMAR_SOURCE_DIR) / "resources" / files[i]));
  }
  // A pointer past the memo file is refused, not read.
  EXPECT_FALSE(data::exportMapPicture(0x7FFFFFFF, target.string(), folder));
}

// A 2 x 1 pixel 24-bit picture whose first pixel byte is `mark`.
std::string tinyPicture(char mark) {
  std::string bmp(62, '\0');
  auto put32 = [&bmp](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = char(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, 62);
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 1);
  bmp[26] = 1;
  bmp[28] = 24;
  put32(34, 8);
  bmp[54] = mark;
  return bmp;
}

class MapsPageTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_LOC = "JN58TD";
    radio::CALC_LOC(d.DEF_LOC, d.DEF_EIGLG, d.DEF_EIGBR);
    std::string error;
    ASSERT_TRUE(data::writeMaps(scratch_.str() + "/",
                                {{"WORLD", "World", 0, 360, -90, 90, tinyPicture('w')},
                                 {"EUROPE", "Europe", 335, 45, 33, 72, tinyPicture('e')},
                                 {"EQUATOR", "Equator", 0, 359, 0, 20, tinyPicture('q')},
                                 {"DL", "Germany", 2.5, 19, 46.5, 55.5, tinyPicture('d')},
                                 {"PACIFIC", "Pacific", 160, 220, -30, 30, tinyPicture('p')},
                                 {"TOWN", "Town", 11, 11.01, 50, 50.01, tinyPicture('t')}},
                                &error))
        << error;
    screen_ = gui::screenSize();
    gui::setScreenSize({1280, 1024});
    ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  }
  void TearDown() override {
    for (const char* name : {"GNDXLAENGE", "GNDXBREITE", "GNIOTALAENGE", "GNIOTABREITE"})
      framework::SETGLOBAL(Symbol(name), Value(0.0));
    lang::unload();
    gui::setScreenSize(screen_);
    EntryWindowTest::TearDown();
  }

  TABQSOMAPS& page() {
    CALLINPUT& w = open();
    w.TABCONTROL->SELECTTAB(Symbol("TABQSOMAPS"));
    auto* p = dynamic_cast<TABQSOMAPS*>(w.tabPage(2));
    EXPECT_NE(p, nullptr);
    return *p;
  }
  static std::vector<std::string> items(const MAPLISTBOX* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->itemCount(); ++i) out.push_back(list->itemText(i));
    return out;
  }
  void position(const char* lonName, double lon, const char* latName, double lat) {
    framework::SETGLOBAL(Symbol(lonName), Value(lon));
    framework::SETGLOBAL(Symbol(latName), Value(lat));
  }
  // A click on item `i` of `list`, as the user gives it (canvas y counts up).
  void clickItem(MAPLISTBOX& list, int i) {
    const int height = list.rect().height;
    driver_.click(list, {10, height - (i * gui::ListBox::kItemHeight + 8)});
  }
  std::filesystem::path tempPicture() const { return scratch_.path() / "temp.bmp"; }
  gui::Size screen_;
  // The map window that is to come: its picture is there while it is open.
  void expectMap(char mark) {
    driver_.expectDialog(Symbol("DLGBITMAP"), [mark](gui::DialogWindow& d) {
      auto& map = dynamic_cast<framework::DLGBITMAP&>(d);
      EXPECT_EQ(map.caption(), "Map");
      EXPECT_EQ(fileBytes(map.bitmap()), tinyPicture(mark));
      d.endDialog(gui::IDCANCEL);
    });
  }
};

TEST_F(MapsPageTest, BothSidesListEveryMapWorldFirst) {
  TABQSOMAPS& p = page();
  const std::vector<std::string> all = {"World", "Europe", "Equator", "Germany", "Pacific", "Town"};
  EXPECT_EQ(items(p.QSO_ALLMAPS), all);
  EXPECT_EQ(items(p.QSO_ALLIOTA), all);
  EXPECT_TRUE(items(p.QSO_SELMAPS).empty());
  EXPECT_TRUE(p.MAPS800RB->checked());
  EXPECT_FALSE(p.MAPS640RB->checked());
  EXPECT_EQ(p.sizeMode(), 3);
}

TEST_F(MapsPageTest, ANarrowScreenStartsWithTheSmallPictures) {
  gui::setScreenSize({800, 600});
  TABQSOMAPS& p = page();
  EXPECT_TRUE(p.MAPS640RB->checked());
  EXPECT_EQ(framework::GETGLOBAL(Symbol("MAPSBMPMODE")), Value(1.0));
  EXPECT_EQ(framework::GETGLOBAL(Symbol("MAPSSIZESMALL")), Value(true));
  driver_.click(*p.MAPS800RB, {5, 5});
  EXPECT_EQ(p.sizeMode(), 3);
  EXPECT_EQ(framework::GETGLOBAL(Symbol("MAPSBMPMODE")), Value(3.0));
  EXPECT_EQ(framework::GETGLOBAL(Symbol("MAPSSIZESMALL")), Value(false));
}

// The entity look-up of page 1 fills the DXCC side by name; a new callsign clears both sides.
TEST_F(MapsPageTest, SelectionsFollowTheEntityAndIslandPositions) {
  TABQSOMAPS& p = page();
  position("GNDXLAENGE", 10, "GNDXBREITE", 50);  // Germany, west longitudes negative
  position("GNIOTALAENGE", -170, "GNIOTABREITE", -14);
  window->SETSELMAPS(1);
  xbase::send(p, Symbol("FILL_SELMAPS"), {Value(2)});
  EXPECT_EQ(items(p.QSO_SELMAPS), (std::vector<std::string>{"World", "Europe", "Germany"}));
  EXPECT_EQ(p.GETSDSARR(), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(items(p.QSO_SELIOTA), (std::vector<std::string>{"World", "Pacific"}));
  EXPECT_EQ(p.GETSISARR(), (std::vector<int>{1, 5}));

  position("GNIOTALAENGE", 0, "GNIOTABREITE", 0);
  p.FILL_SELMAPS(2);
  EXPECT_EQ(items(p.QSO_SELIOTA), (std::vector<std::string>{"World"}));

  xbase::send(p, Symbol("CLEAR_SELMAPS"));
  EXPECT_TRUE(items(p.QSO_SELMAPS).empty());
  EXPECT_TRUE(items(p.QSO_SELIOTA).empty());
  EXPECT_TRUE(p.GETSDSARR().empty());
}

// As the operator works: analysing a callsign fills the DXCC side from its entity's position.
TEST_F(MapsPageTest, AnalysingACallsignListsTheMapsOfItsEntity) {
  writeCountries({country("DL", "Germany", "DL   ")});  // 10 E, 50 N
  TABQSOMAPS& p = page();
  window->QSO_CALL_VAR->setFocus();
  window->QSO_CALL_VAR->setText("DL1ABC");
  window->QSO_NAME_VAR->setFocus();
  driver_.drain();
  EXPECT_EQ(items(p.QSO_SELMAPS), (std::vector<std::string>{"World", "Europe", "Germany"}));
  EXPECT_TRUE(items(p.QSO_SELIOTA).empty());
}

TEST_F(MapsPageTest, ChoosingAMapShowsItsPictureAndLeavesNoCopyBehind) {
  TABQSOMAPS& p = page();
  // Leaving the callsign field clears the selections: the operator is on the page by now.
  p.QSO_SELMAPS->setFocus();
  driver_.drain();
  position("GNDXLAENGE", 10, "GNDXBREITE", 50);
  p.FILL_SELMAPS(1);
  // The third selected map is record 4.
  expectMap('d');
  clickItem(*p.QSO_SELMAPS, 2);
  EXPECT_FALSE(std::filesystem::exists(tempPicture()));
  EXPECT_GT(p.lastPixels()[0], 0);

  expectMap('q');
  clickItem(*p.QSO_ALLIOTA, 2);
  EXPECT_FALSE(std::filesystem::exists(tempPicture()));
  EXPECT_TRUE(driver_.expectationsMet());
}

TEST_F(MapsPageTest, EnterShowsTheChosenMapAndNothingInAnEmptySelection) {
  TABQSOMAPS& p = page();
  p.QSO_SELIOTA->setFocus();
  driver_.pressKey(gui::VK_RETURN);  // an unexpected map window would fail here
  p.QSO_SELMAPS->setFocus();
  driver_.drain();
  position("GNDXLAENGE", 10, "GNDXBREITE", 50);
  p.FILL_SELMAPS(1);
  p.QSO_SELMAPS->selectItem(1);
  expectMap('e');
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_TRUE(driver_.expectationsMet());
}

// A station far beyond a small map: the window is given the largest coordinate it can take.
TEST_F(MapsPageTest, FarOffPixelsAreClamped) {
  TABQSOMAPS& p = page();
  position("GNDXLAENGE", 170, "GNDXBREITE", 54);
  expectMap('t');
  driver_.run([&] { p.DISPLAYMAP(6, 1); });
  EXPECT_EQ(p.lastPixels(), (std::array<int, 4>{32500, 32500, 32500, 0}));
}

TEST_F(MapsPageTest, WithoutAnOutsideMapProgramTheButtonsSaySo) {
  TABQSOMAPS& p = page();
  for (const char* button : {"QSOVELMAPMAPSPB", "QSOVELMAPIOTAPB"}) {
    driver_.expectMessageBox({"", "outside map program"});
    driver_.run([&] { xbase::send(p, Symbol(button)); });
  }
  EXPECT_TRUE(driver_.expectationsMet());
}

}  // namespace
}  // namespace qso::testing
