// The spot lists and the spot colour dialog as the desktop shows them, offscreen; with
// VELMAR_SCREENSHOT_DIR set the pictures are kept there as dx-spots.png, dx-spots-callsign.png
// and dx-spot-colours.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "cluster/cluster_classes.h"
#include "cluster/spot_colour_dialog.h"
#include "cluster/spot_list.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "settings/settings.h"
#include "settings/tests/config_fixture.h"
#include "shell/app.h"

namespace cluster {
namespace {

// Draws the spot list, the single-callsign list and the colour dialog into images without a
// visible desktop, and checks that a picture came out and, for two of them, that it holds enough
// different colours. The fixture registers the window classes and puts known colour and list
// settings into the program-wide definitions. Each test builds its Screen first, then creates and
// fills a window and shoots it; TearDown removes the windows before the settings go back.
class SpotListScreenTest : public settings::testing::ConfigTest {
 protected:
  // Runs once, before any Screen exists, because Qt reads the platform name when its application
  // starts. The final 1 overwrites a value inherited from the environment.
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  void SetUp() override {
    ConfigTest::SetUp();
    shell::registerProgramClasses();
    registerClusterClasses();
    // A full copy, since definitions() hands out the shared object itself and the changes below
    // would otherwise reach later tests.
    saved_ = settings::definitions();
    auto& def = settings::definitions();
    def.DEF_DXSPOT_N_FG = def.DEF_DXSPOT_N_BG = 0;  // the default colours
    def.DEF_MAXDX = 50;
  }
  void TearDown() override {
    gui::destroyAllWindows();
    gui::processPending();
    settings::definitions() = saved_;
    ConfigTest::TearDown();
  }
  // Code and number texts keep their padding, such as "JA   " to five characters and " 35" to
  // three beside "131".
  static void fill(SpotListWindow& w) {
    const SpotTexts spots[] = {
        {"JA1XYZ", "14.0250", "1234Z", "JA   ", "25", "45", "Japan", " 35", "DL1ABC", "CQ up 2",
         "C"},
        {"VK9NS", "7.0105", "1236Z", "VK9N ", "32", "60", "Norfolk Island", " 62", "G3ABC",
         "tnx QSO", "W"},
        {"3B8CF", "28.4950", "1241Z", "3B8  ", "39", "53", "Mauritius", "131", "OH2BH",
         "loud in EU", "N"},
        {"OH0XX", "14.0200", "1245Z", "OH0  ", "15", "18", "Aland Islands", " 40", "SM5ABC",
         "IOTA EU-002", "W"},
    };
    for (const SpotTexts& s : spots) w.ADDCALLSIGN(s);
  }

  // Members rather than locals, so they outlive the Screen in a test body; Qt's application object
  // requires both to stay valid for its whole life.
  int argc = 1;
  char* argv[1] = {nullptr};
  settings::VEL_DEFINITIONS saved_;
};

TEST_F(SpotListScreenTest, TheListShowsItsSpotsInTheirColours) {
  gui::qt::Screen screen(argc, argv);
  auto list = gui::create<PKTNEWDXCC>(nullptr);
  fill(*list);
  list->setRect({0, 0, list->size().width, list->size().height + 60});  // room for every colour
  const QImage image = gui::qt::testing::shoot(screen, *list, scratch_.str(), "dx-spots.png");
  ASSERT_FALSE(image.isNull());
  // A lower bound, so additional shades do no harm, while a blank picture of one colour fails.
  EXPECT_GE(gui::qt::testing::sampledColours(image), 4u);
}

TEST_F(SpotListScreenTest, TheExtraWindowShowsTheSpotsOfOneCallsign) {
  gui::qt::Screen screen(argc, argv);
  auto extra = gui::create<PKTNEWCALL>(nullptr);
  extra->ADDCALLSIGN({"VK9NS", "14.0230", "1301Z", "VK9N ", "32", "60", "Norfolk Island", " 62",
                      "K1TTT", "up 1", "W"});
  extra->ADDCALLSIGN({"VK9NS", "7.0105", "1236Z", "VK9N ", "32", "60", "Norfolk Island", " 62",
                      "G3ABC", "tnx QSO", "W"});
  extra->setCaption("DX Spots for Callsign VK9NS");
  const QImage image =
      gui::qt::testing::shoot(screen, *extra, scratch_.str(), "dx-spots-callsign.png");
  ASSERT_FALSE(image.isNull());
}

TEST_F(SpotListScreenTest, TheColourDialogShowsThreeSamples) {
  gui::qt::Screen screen(argc, argv);
  applyDefaultSpotColors();
  auto dialog = gui::create<SETDXSPOTCOLOR>(nullptr);
  const QImage image =
      gui::qt::testing::shoot(screen, *dialog, scratch_.str(), "dx-spot-colours.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_GE(gui::qt::testing::sampledColours(image), 4u);
}

}  // namespace
}  // namespace cluster
