// The language switch on the desktop: the shell's menu bar takes the new menu's texts at once.
// Offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept there as shell_german.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <cstdlib>

#include "framework/resources.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/tests/fixture_files.h"
#include "shell/winshell.h"

namespace shell {
namespace {

TEST(LanguageScreenTest, TheMenuBarShowsTheTextsOfTheNewLanguage) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder folder;
  ASSERT_EQ(
      fillProgramFolder(folder.str(), {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES}),
      "");
  testing::writeConfiguration(folder, "MYLOG", "[WindowPos]\nWinShell=40,40,820,610,0\n");
  testing::makeLog(folder / "MYLOG.DBF", 12);
  const std::string previous = os::programFolder();
  os::setProgramFolder(folder.str());

  int argc = 1;
  char* argv[] = {nullptr};
  {
    gui::qt::Screen screen(argc, argv);
    screen.setImageResolver(
        [](const std::string& name) { return framework::resourceImagePath(name); });
    gui::setScreenSize({1280, 1024});
    registerProgramClasses();
    APP app("");
    app.start();
    ASSERT_EQ(app.outcome(), APP::Outcome::kRunning);
    screen.processEvents();
    QMainWindow* frame = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) frame = main;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), "&Main");

    app.shell()->SPRACHEDEUTSCH();
    screen.processEvents();
    ASSERT_EQ(frame->menuBar()->actions().size(), 8);
    EXPECT_EQ(frame->menuBar()->actions().at(0)->text(), "&Haupt");

    const std::string path = folder / "shell_german.png";
    ASSERT_TRUE(screen.grab(*app.shell(), path));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    if (const char* keep = std::getenv("VELMAR_SCREENSHOT_DIR"))
      EXPECT_TRUE(image.save(QString::fromStdString(std::string(keep) + "/shell_german.png")));
    app.exitSteps();
    gui::destroyAllWindows();
  }
  gui::clearQuit();
  os::setProgramFolder(previous);
}

}  // namespace
}  // namespace shell
