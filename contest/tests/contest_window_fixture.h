// The contest evaluation window opened from the shell's menu in a program folder of its own,
// with the shipped texts, the small country tables and the station's callsign DL0FD.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "contest/contest_classes.h"
#include "contest/contesteval.h"
#include "contest/tabcontestfd.h"
#include "contest/tests/contest_fixture.h"
#include "framework/global_store.h"
#include "framework/windows/tabstandard.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "radio/messages.h"
#include "radio/wildcard.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace contest::testing {

using gui::test::Driver;
using xbase::Symbol;
namespace fs = std::filesystem;

// SetUp changes process-wide state (folders, settings, texts, classes) and TearDown puts folders
// and settings back, so a test may switch DEF_LANGUAGE without affecting the next.
class ContestEvalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    // Has to come before lang::load, which reads the text library from the filled folder.
    ASSERT_EQ(shell::fillProgramFolder(folder.str(), {VELMAR_SOURCE_DIR "/resources"}), "");
    program_ = folder.str() + "/";
    // The program folder ends in a slash because output paths are made by appending to it, as in
    // program_ + "contest/fdlog080.txt".
    os::setProgramFolder(program_);
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    radio::registerRadioFunctions();
    registerContestClasses();
    ASSERT_TRUE(lang::load(program_ + "VELMARUK.DLL"));
    settings::definitions().DEF_CALL = "DL0FD";
    // 2 gives English messages, 1 German.
    settings::definitions().DEF_LANGUAGE = 2;
    testing::writeCountryTables(program_);
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override {
    // Windows go first, while the globals, texts and folders they may use still stand.
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    lang::unload();
    os::setWorkingFolder(previousWorking_);
    os::setProgramFolder(previousProgram_);
    settings::definitions().DEF_LANGUAGE = 0;
    settings::definitions().DEF_CALL.clear();
  }

  // Gives null when the window did not open. A function with a return value cannot use
  // ASSERT_TRUE, so the tests check the pointer themselves.
  CONTESTEVAL* open() {
    EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol("_CONTESTEVAL")));
    return dynamic_cast<CONTESTEVAL*>(driver.find(Symbol("CONTESTEVAL")));
  }
  TABCONTESTFD* fieldDay(CONTESTEVAL& w) {
    return dynamic_cast<TABCONTESTFD*>(w.TABCONTROL->tabPage(0));
  }
  void choose(TABCONTESTFD& page, const char* name) { page.radioButton(name)->click(); }
  // Accepts `file` as the contest log through the file dialog.
  void accept(CONTESTEVAL& w, const std::string& file) {
    // Queued before the press, since the dialog runs inside CONTESTLOGFILEPB.
    driver.expectFileDialog({file});
    w.CONTESTLOGFILEPB();
    // A failure here leaves only accept(), and the calling test goes on.
    ASSERT_EQ(w.FDLOGFILE(), file);
  }
  std::string read(const std::string& file) { return os::testing::ScratchFolder::readFile(file); }

  os::testing::ScratchFolder folder;
  std::string program_;
  Driver driver;
  std::shared_ptr<shell::WINSHELL> shell;

 private:
  std::string previousProgram_, previousWorking_;
};

}  // namespace contest::testing
