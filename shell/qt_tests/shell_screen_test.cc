// The started program's shell as the desktop shows it: menu bar, status bar and the background
// of the document area. Offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept there as
// shell.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/gui/qt/testing/screenshots.h"
#include "shell/qt_tests/started_shell.h"
#include "shell/window_placement.h"
#include "shell/winshell.h"

namespace shell {
namespace {

using ShellScreenTest = testing::StartedShellTest;

TEST_F(ShellScreenTest, TheStartedShellShowsItsMenuStatusBarAndBackground) {
  ASSERT_NO_FATAL_FAILURE(start(1234));
  EXPECT_EQ(frame->menuBar()->actions().size(), 8);
  EXPECT_TRUE(frame->statusBar()->isVisible());

  const std::string path = folder / "shell.png";
  ASSERT_TRUE(screen->grab(*app->shell(), path));
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 820);
  gui::qt::testing::keepScreenshot(image, "shell.png");
}

TEST_F(ShellScreenTest, StartsAndStopsLeaveTheShellWhereItWasStored) {
  ASSERT_NO_FATAL_FAILURE(start(3));
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    // Stored 40,40 820 x 610: the frame, its lower-left corner 40 pixels above the screen's foot.
    EXPECT_EQ(frame->geometry(), QRect(40, 1024 - 40 - 610, 820, 610));
    ASSERT_TRUE(app->shell()->queryClose());
    EXPECT_EQ(storedPlacement("WinShell"), "40,40,820,610,0");
    app->exitSteps();
    gui::destroyAllWindows();
    screen->processEvents();
    app.emplace("");
    app->start();
    ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
    screen->processEvents();
    frame = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) frame = main;
    ASSERT_NE(frame, nullptr);
  }
}

}  // namespace
}  // namespace shell
