// The program folder the list benchmarks run in: a temporary folder with the shipped browser
// settings and a Standard configuration, the shell's, colour and list classes registered.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "browse/colour_classes.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "lists/lists_classes.h"
#include "platform/gui/desktop.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "settings/config_file.h"
#include "shell/app.h"

namespace bench {

// Points the process-wide program state at a temporary folder for as long as an object lives. The
// constructor saves the program and working folders, redirects both, and only then writes and
// opens the configuration; the destructor undoes this. As the state is global, objects must not
// overlap except strictly nested.
class ListsProgram {
 public:
  ListsProgram() {
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    os::setProgramFolder(scratch_.str());
    os::setWorkingFolder(scratch_.str());
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                               scratch_ / "velbrows.ini");
    // Must come before configurationPath() below, which is asked for the active configuration's
    // file.
    framework::setActiveConfiguration("Standard");
    scratch_.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    shell::registerProgramClasses();
    browse::registerBrowseColourClasses();
    lists::registerListsClasses();
  }
  ~ListsProgram() {
    // Windows go first, while the globals and folders they may use still stand.
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    framework::setActiveConfiguration("");
    os::setProgramFolder(previousProgram_);
    os::setWorkingFolder(previousWorking_);
  }
  // A copy would restore the saved folders a second time.
  ListsProgram(const ListsProgram&) = delete;
  ListsProgram& operator=(const ListsProgram&) = delete;

  const os::testing::ScratchFolder& scratch() const { return scratch_; }

 private:
  os::testing::ScratchFolder scratch_;
  std::string previousProgram_, previousWorking_;
};

}  // namespace bench
