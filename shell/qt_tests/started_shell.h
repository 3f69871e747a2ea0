// What the shell's offscreen tests share: the program started in-process on the desktop back end
// from a fresh program folder (the shipped data, a configuration MYLOG with the shell at
// 40,40 820 x 610, a log of the given size), the frame that shows the shell, and the ending of it
// all afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <optional>
#include <string>

#include "framework/resources.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/tests/fixture_files.h"

namespace shell::testing {

class StartedShellTest : public ::testing::Test {
 protected:
  // Starts the program with a log of `qsos` QSOs, on a 1280 x 1024 screen, up to the shell
  // shown; `frame` is then the visible main window. Call under ASSERT_NO_FATAL_FAILURE.
  void start(int qsos) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ASSERT_EQ(
        fillProgramFolder(folder.str(), {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES}),
        "");
    writeConfiguration(folder, "MYLOG", "[WindowPos]\nWinShell=40,40,820,610,0\n");
    makeLog(folder / "MYLOG.DBF", qsos);
    previous_ = os::programFolder();
    os::setProgramFolder(folder.str());

    screen.emplace(argc_, argv_);
    screen->setImageResolver(
        [](const std::string& name) { return framework::resourceImagePath(name); });
    gui::setScreenSize({1280, 1024});
    registerProgramClasses();
    app.emplace("");
    app->start();
    ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
    running_ = true;
    screen->processEvents();

    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) frame = main;
    ASSERT_NE(frame, nullptr);
  }

  void TearDown() override {
    if (running_) app->exitSteps();
    if (screen) gui::destroyAllWindows();
    app.reset();
    screen.reset();
    gui::clearQuit();
    if (previous_) os::setProgramFolder(*previous_);
  }

  os::testing::ScratchFolder folder;
  int argc_ = 1;
  char* argv_[1] = {nullptr};
  std::optional<gui::qt::Screen> screen;
  std::optional<APP> app;
  QMainWindow* frame = nullptr;
  bool running_ = false;                 // started, so the exit steps are due
  std::optional<std::string> previous_;  // the program folder before the test
};

}  // namespace shell::testing
