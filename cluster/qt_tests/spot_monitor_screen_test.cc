// The DX spot monitor as the desktop shows it, offscreen, with spots and a WWV line from the web
// source; with VELMAR_SCREENSHOT_DIR set the picture is kept there as spot-monitor.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "cluster/cluster_classes.h"
#include "cluster/packetdde.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/table/create.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "settings/tests/config_fixture.h"
#include "shell/app.h"

namespace cluster {
namespace {

class SpotMonitorScreenTest : public settings::testing::ConfigTest {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  void SetUp() override {
    ConfigTest::SetUp();
    writeConfig("[packet_search_bands]\r\nAllBands=1\r\n");
    radio::velBands().CREATEBANDSARRAY();
    shell::registerProgramClasses();
    registerClusterClasses();
    // The status file exists, so opening builds none from a log.
    static constexpr table::FieldRow kPackFields[] = {{"DXCC", 'C', 5, 0, "", ""}};
    table::ServerDefinition pack;
    pack.fields = kPackFields;
    ASSERT_TRUE(table::createTable(scratch_ / "PACKDXCC.DBF", table::structureOf(pack)));
    saved_ = settings::definitions();
    auto& def = settings::definitions();
    def.DEF_PRPROG = 5;  // the web source without polling: nothing leaves the machine
    def.DEF_PR_URL_POLL = 0;
    def.DEF_SAVEDX = false;
  }
  void TearDown() override {
    gui::destroyAllWindows();
    gui::processPending();
    settings::definitions() = saved_;
    ConfigTest::TearDown();
  }

  int argc = 1;
  char* argv[1] = {nullptr};
  settings::VEL_DEFINITIONS saved_;
};

TEST_F(SpotMonitorScreenTest, TheMonitorListsTheLinesAboveItsButtons) {
  gui::qt::Screen screen(argc, argv);
  auto monitor = gui::create<PACKETDDE>(nullptr);
  for (const char* line :
       {"DX de DL1ABC:    14025.0  JA1XYZ       CQ up 2                        1234Z\r\n",
        "DX de G3ABC:      7010.5  VK9NS        tnx QSO                        1236Z\r\n",
        "WWV de W0MU <18Z> :   SFI=152, A=5, K=1, No Storms -> No Storms\r\n",
        "DX de K1TTT:     21074.0  ZS6XYZ       FT8 -12 dB                     1240Z\r\n",
        "DX de OH2BH:     28495.0  3B8CF        loud in EU                     1241Z\r\n"})
    monitor->ADDDXMESSAGE(line);
  ASSERT_EQ(monitor->monitorLines().size(), 5u);
  const QImage image =
      gui::qt::testing::shoot(screen, *monitor, scratch_.str(), "spot-monitor.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(monitor->size().width, monitor->size().height));
}

}  // namespace
}  // namespace cluster
