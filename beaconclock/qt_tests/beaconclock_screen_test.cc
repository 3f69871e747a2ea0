// The beacon clock as the desktop shows it, offscreen, on a fixed clock and position; with
// VELMAR_SCREENSHOT_DIR set, the picture is kept there as beaconclock.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "beaconclock/mainwindow.h"
#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/clock.h"

namespace beaconclock {
namespace {

TEST(BeaconClockScreenTest, OneRowIsHighlightedInTheTable) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder folder;
  folder.write("velmar.ini", "[Velmar_Config]\r\nActual_Config=STANDARD\r\n");
  folder.write("VelCfg/standard.cfg",
               "[velmar_config_general]\r\nownLongitude=10.000000\r\nownLatitude=50.000000\r\n"
               "timediff=-1\r\nDaylight_time=NO\r\n");
  // 12:00:41 local: slot 5, ZL6B on 14.100.
  xbase::FixedClock clock(xbase::LocalDateTime{2024, 3, 1, 12, 0, 41});
  xbase::ClockGuard guard(clock);
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  gui::registerClasses();
  {
    auto w = gui::create<MAINWINDOW>(nullptr, folder.str());
    w->setRect({40, 40, w->size().width, w->size().height});
    w->show(gui::SW_SHOWNORMAL);
    w->SETUTC();
    screen.processEvents();
    ASSERT_EQ(w->activeRow(), 5);
    const std::string path = folder / "beaconclock.png";
    ASSERT_TRUE(screen.grab(*w, path));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // The highlight colour fills the active row's cells and no other row's.
    auto lit = [&](int row) {
      const gui::Rect r = w->cell(row, 1)->rect();
      return image.pixelColor(r.left + r.width - 2, r.top + r.height / 2) == QColor(140, 252, 252);
    };
    EXPECT_TRUE(lit(5));
    EXPECT_FALSE(lit(4));
    EXPECT_FALSE(lit(6));
    gui::qt::testing::keepScreenshot(image, "beaconclock.png");
  }
  gui::destroyAllWindows();
  gui::processPending();
}

}  // namespace
}  // namespace beaconclock
