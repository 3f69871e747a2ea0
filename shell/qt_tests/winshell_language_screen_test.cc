// The language switch on the desktop: the shell's menu bar takes the new menu's texts at once.
// Offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept there as shell_german.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenuBar>

#include "platform/gui/qt/testing/screenshots.h"
#include "shell/qt_tests/started_shell.h"
#include "shell/winshell.h"

namespace shell {
namespace {

using LanguageScreenTest = testing::StartedShellTest;

TEST_F(LanguageScreenTest, TheMenuBarShowsTheTextsOfTheNewLanguage) {
  ASSERT_NO_FATAL_FAILURE(start(12));
  EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), "&Main");

  app->shell()->SPRACHEDEUTSCH();
  screen->processEvents();
  ASSERT_EQ(frame->menuBar()->actions().size(), 8);
  EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), "&Haupt");

  const std::string path = folder / "shell_german.png";
  ASSERT_TRUE(screen->grab(*app->shell(), path));
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  gui::qt::testing::keepScreenshot(image, "shell_german.png");
}

}  // namespace
}  // namespace shell
