// A program folder of one test, filled as a first start fills it, the program's classes
// registered and the test driver as host. Afterwards the named store is emptied and the program,
// working and default table folders are put back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/table_settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/tests/fixture_files.h"

namespace shell::testing {

// The shipped data as the build tree holds them.
inline std::vector<std::string> buildTreeShipped() {
  return {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES};
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    previousTables_ = table::tableSettings();
    ASSERT_EQ(fillProgramFolder(folder.str(), buildTreeShipped()), "");
    os::setProgramFolder(folder.str());
    registerProgramClasses();
  }
  void TearDown() override {
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    lang::unload();
    gui::clearQuit();
    os::setWorkingFolder(previousWorking_);
    os::setProgramFolder(previousProgram_);
    // Commands point bare table names at this test's folder, which goes with the test.
    table::tableSettings() = previousTables_;
    data::setLogLocation(previousProgram_, "VELMARW");
    framework::setActiveConfiguration("");
  }

  // The standard configuration with `extra` lines, using the log `logName` of the program
  // folder (created with `qsos` records when `qsos` >= 0).
  void configure(const std::string& logName, int qsos, const std::string& extra = "") {
    writeConfiguration(folder, logName, extra);
    if (qsos >= 0) makeLog(folder / (logName + ".DBF"), qsos);
  }

  // Runs the start sequence as a driver step.
  void start(const std::string& commandLine = "") {
    app = std::make_unique<APP>(commandLine);
    driver.run([&] { app->start(); });
  }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
  std::unique_ptr<APP> app;

 private:
  std::string previousProgram_;
  std::string previousWorking_;
  table::TableSettings previousTables_;
};

}  // namespace shell::testing
