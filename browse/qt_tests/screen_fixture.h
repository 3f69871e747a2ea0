// The browse windows on the desktop back end, offscreen: a program folder filled as a first
// start fills it, the working folder on it, the English texts, the program's and the browse
// classes, and a small notes table. The screen is the host unless a test driver is made after it.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "browse/browse_dialog_classes.h"
#include "browse/tests/browse_fixture.h"
#include "data/log_location.h"
#include "data/ref_notes.h"
#include "data/side_index.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/resources.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/modal_watch.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"

namespace browse::testing {

class ScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  ScreenTest() {
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    EXPECT_EQ(shell::fillProgramFolder(folder.str(),
                                       {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES}),
              "");
    os::setProgramFolder(folder.str());
    // Toolbars and tabs show the program's pictures, as the program does.
    screen.setImageResolver(
        [](const std::string& name) { return framework::resourceImagePath(name); });
    shell::registerProgramClasses();
    registerBrowseDialogClasses();
    testing::useStandardConfiguration(folder);
    testing::makeNotesTable(folder, {{"DL1ABC", "Met at Friedrichshafen 2024; prefers CW on 40 m."},
                                     {"DK2AB", "DOK A01, QSL via bureau only."},
                                     {"F5AA", "Sked on 6 m every Sunday 0800 UTC."},
                                     {"K1ZZ", "Contest station; QSL direct with SAE."},
                                     {"OH2BH", "DXpedition leader, QSL via OQRS."},
                                     {"VK9XX", "Christmas Island 2023: three QSOs on 20 m SSB."}});
  }
  ~ScreenTest() override {
    gui::destroyAllWindows();
    gui::processPending();
    framework::AXITGLOBAL();
    lang::unload();
    os::setWorkingFolder(previousWorking_);
    os::setProgramFolder(previousProgram_);
    framework::setActiveConfiguration("");
  }

  // Shows `w` without running a modal loop, grabs it and keeps the picture when asked.
  QImage shoot(gui::Window& w, const char* name) {
    return gui::qt::testing::shoot(screen, w, folder.str(), name);
  }

  os::testing::ScratchFolder folder;
  int argc = 1;
  char* argv[1] = {nullptr};
  gui::qt::Screen screen{argc, argv};
  gui::qt::testing::ModalWatch modalWatch;  // an unanswered box fails the test, never hangs it

 private:
  std::string previousProgram_;
  std::string previousWorking_;
};

}  // namespace browse::testing
