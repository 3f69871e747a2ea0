// The started program's shell as the desktop shows it: menu bar, status bar and the background
// of the document area. Offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept there as
// shell.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/gui/qt/testing/screenshots.h"
#include "shell/qt_tests/started_shell.h"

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

}  // namespace
}  // namespace shell
