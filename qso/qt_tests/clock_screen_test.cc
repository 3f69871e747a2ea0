// The logging clock as the desktop shows it: UTC in the configured colours, redrawn by its own
// timer. Offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept there as
// logging-clock.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <string>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/testing/scratch_folder.h"
#include "qso/entry/ccutczeit.h"
#include "settings/settings.h"

namespace qso {
namespace {

constexpr std::chrono::milliseconds kWait{450};

TEST(ClockScreenTest, ShowsUtcInTheConfiguredColours) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder folder;
  settings::VEL_DEFINITIONS& def = settings::definitions();
  const settings::VEL_DEFINITIONS saved = def;
  def.DEF_IF_CLOCK_FG = 0x00FFFF;  // yellow
  def.DEF_IF_CLOCK_BG = 0x800000;  // dark blue
  int argc = 1;
  char* argv[] = {nullptr};
  {
    gui::qt::Screen screen(argc, argv);
    auto window = gui::create<gui::Window>(nullptr);
    window->setCaption("Logging Clock");
    window->setRect({40, 40, 160, 40});
    auto clock = gui::create<CCUTCZEIT>(window.get(), 191, gui::Point{8, 8}, gui::Size{96, 24});
    clock->show(gui::SW_SHOWNORMAL);
    window->show(gui::SW_SHOWNORMAL);
    screen.processEvents();
    // A tick of the clock's own timer brings the next paint.
    const auto start = std::chrono::steady_clock::now();
    gui::runUntil([&] { return std::chrono::steady_clock::now() - start > kWait; });
    screen.processEvents();
    EXPECT_EQ(clock->clockText().size(), 8u);

    const std::string path = folder / "logging-clock.png";
    ASSERT_TRUE(screen.grab(*window, path));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    gui::qt::testing::keepScreenshot(image, "logging-clock.png");
    // The clock's right end holds no text: its background colour.
    EXPECT_EQ(image.pixelColor(8 + 94, 40 - 8 - 12), QColor(0, 0, 128));
    window->destroy();
    gui::processPending();
  }
  def = saved;
}

}  // namespace
}  // namespace qso
