// The spotted entity's matrix, its mode dialog and the worked-callsign list as the desktop shows
// them, offscreen, over a small log; with VELMAR_SCREENSHOT_DIR set the pictures are kept there as
// spot-dxcc-matrix.png, spot-dxcc-matrix-modes.png and worked-calls.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "cluster/cluster_classes.h"
#include "cluster/dxcc_matrix.h"
#include "cluster/testing/spotted_log.h"
#include "cluster/worked_calls.h"
#include "data/log_location.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/folders.h"
#include "platform/xbase/date.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "settings/tests/config_fixture.h"
#include "shell/app.h"

namespace cluster {
namespace {

using testing::qso;

// Draws the entity matrix, its mode dialog and the worked-callsign list from a small log written
// for each test. SetUp builds that log in the scratch folder together with the ini files and band
// configuration, then makes it the current log. The log location and working folder are shared by
// the whole process, so the fixture remembers both and TearDown puts them back once the windows
// are gone. Two tests open the matrix through matrix(); the third creates its own list.
class SpottedViewsScreenTest : public settings::testing::ConfigTest {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  void SetUp() override {
    ConfigTest::SetUp();
    shell::registerProgramClasses();
    registerClusterClasses();
    // Remembered before the first assertion below: GoogleTest still runs TearDown after a fatal
    // failure in SetUp, and it needs these values to restore.
    previousLog_ = {data::GCLOGPATH(), data::GCLOGNAME()};
    previousWorking_ = os::workingFolder();
    os::setWorkingFolder(scratch_.str());
    // Without an error code argument, copy_file throws if the source is missing or the target
    // already exists, so a bad setup fails here and not later in a window.
    for (const char* shipped : {"velbrows.ini", "velfreq.ini"})
      std::filesystem::copy_file(std::string(VELMAR_SOURCE_DIR) + "/resources/" + shipped,
                                 scratch_.path() / shipped);
    // Written ahead of CREATEBANDSARRAY so that the ten bands are configured by then. The log
    // below has contacts on seven of them; 160, 12 and 6 stay without one.
    writeConfig(
        "[packet_search_bands]\nBand1=160\nBand2=80\nBand3=40\nBand4=30\nBand5=20\nBand6=17\n"
        "Band7=15\nBand8=12\nBand9=10\nBand10=6\n");
    radio::velBands().CREATEBANDSARRAY();
    const std::string folder = scratch_.str() + "/";
    ASSERT_TRUE(testing::writeAdditionalDxcc(folder, {}));
    // Each QSO dated and timed as the log holds it.
    auto logged = [](testing::TableRow row, int day, const char* time, const char* freq) {
      // The row is a by-value copy, so the caller's row stays as it was. The first entry below
      // becomes 2 March 2024 with 06:12 in both time fields.
      row["DATUM"] = xbase::Date::fromYmd(2024, 3, day);
      row["AZEIT"] = time;
      row["EZEIT"] = time;
      row["FREQ"] = freq;
      row["OP_NAME"] = "Jim";
      return row;
    };
    // All eight rows belong to VK9N, and their last letters mix R, N and E. Band 20 appears twice,
    // as SSB with R and CW with N, so one band carries different letters by mode.
    ASSERT_TRUE(testing::writeSpottedLog(
        folder, {logged(qso("VK9NS", "VK9N", 20, "SSB", "R"), 2, "06:12", "14.195"),
                 logged(qso("VK9NS", "VK9N", 20, "CW", "N"), 3, "07:40", "14.023"),
                 logged(qso("VK9NS", "VK9N", 40, "CW", "E"), 5, "19:05", "7.012"),
                 logged(qso("VK9NS", "VK9N", 15, "SSB", "N"), 8, "09:31", "21.295"),
                 logged(qso("VK9XX", "VK9N", 10, "RTTY", "N"), 9, "10:02", "28.085"),
                 logged(qso("VK9NS", "VK9N", 17, "CW", "R"), 11, "08:20", "18.072"),
                 logged(qso("VK9AA", "VK9N", 30, "CW", "N"), 12, "20:48", "10.115"),
                 logged(qso("VK9NS", "VK9N", 80, "SSB", "N"), 15, "18:55", "3.790")}));
    // Switched only after the tables are written, so a window opened by a test finds a complete
    // log.
    data::setLogLocation(folder, "VELMARW");
  }
  void TearDown() override {
    // Windows close while the scratch log is still the current one; only then do the location and
    // working folder change back.
    gui::destroyAllWindows();
    gui::processPending();
    data::setLogLocation(previousLog_.first, previousLog_.second);
    os::setWorkingFolder(previousWorking_);
    ConfigTest::TearDown();
  }
  // The fixture's matrix_ keeps the window alive behind the returned reference; another call in
  // the same test would replace it. Entity, zone and island are set before DXCCPB is called, and
  // the entity keeps its padding, which the expected caption repeats.
  DXCCMATRIX& matrix() {
    matrix_ = gui::create<DXCCMATRIX>(nullptr);
    matrix_->PUTDXCC("VK9N ");
    matrix_->PUTWAZ("32");
    matrix_->PUTIOTA("OC005");
    matrix_->DXCCPB();
    return *matrix_;
  }

  int argc = 1;
  char* argv[1] = {nullptr};
  std::pair<std::string, std::string> previousLog_;
  std::string previousWorking_;
  std::shared_ptr<DXCCMATRIX> matrix_;
};

TEST_F(SpottedViewsScreenTest, TheMatrixShowsTheLettersInTheirColours) {
  gui::qt::Screen screen(argc, argv);
  DXCCMATRIX& m = matrix();
  EXPECT_EQ(m.caption(), "DX Spot Status for DXCC = VK9N ");
  const QImage image = gui::qt::testing::shoot(screen, m, scratch_.str(), "spot-dxcc-matrix.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_GE(gui::qt::testing::sampledColours(image), 5u);  // red, blue, yellow, grey, white
}

TEST_F(SpottedViewsScreenTest, TheModeDialogShowsTheTenEntries) {
  gui::qt::Screen screen(argc, argv);
  auto dialog = gui::create<DXCCMATRIXMODE>(&matrix());
  const QImage image =
      gui::qt::testing::shoot(screen, *dialog, scratch_.str(), "spot-dxcc-matrix-modes.png");
  ASSERT_FALSE(image.isNull());
}

TEST_F(SpottedViewsScreenTest, TheWorkedListShowsTheQsosOfTheCall) {
  gui::qt::Screen screen(argc, argv);
  auto worked = gui::create<PKTWORKEDCALLUPDATE>(nullptr);
  worked->SETSCOPE("VK9NS     ", " 20");
  // Six of the eight logged contacts are with VK9NS; VK9XX and VK9AA drop out. Only two of the six
  // are on band 20, so the band given to SETSCOPE does not narrow the count.
  EXPECT_EQ(worked->caption(), "Packet Radio - Worked Callsigns: 6");
  worked->setSize({640, 260});
  const QImage image = gui::qt::testing::shoot(screen, *worked, scratch_.str(), "worked-calls.png");
  ASSERT_FALSE(image.isNull());
}

}  // namespace
}  // namespace cluster
