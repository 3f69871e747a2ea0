// The log editor as the desktop shows it, offscreen, on a small log with one deleted QSO: the
// grid page (the deleted row in red) and the form page. With VELMAR_SCREENSHOT_DIR set, the
// pictures are kept there as log_edit_grid.png, log_edit_form.png and, of the export dialog,
// log_export_dialog.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "log/edit/logedit.h"
#include "log/edit/logfile_pages.h"
#include "log/export/edit_mark.h"
#include "log/log_classes.h"
#include "log/qt_tests/screen_log.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/gui/tabcontrol.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/settings.h"
#include "settings/config_file.h"
#include "shell/app.h"

namespace logbook {
namespace {

// Builds a complete program folder in a scratch directory, opens the editor on it and judges the
// grid by its pixels. The form and the export dialog are only checked for yielding a picture.
TEST(LogEditScreenTest, TheGridShowsADeletedQsoInRedAndTheFormShowsTheCurrentQso) {
  // Qt reads this variable when the application object is created, so it has to be set before
  // Screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  // Both folders are process-wide; they are kept here and put back at the end for the tests that
  // follow.
  const std::string previousProgram = os::programFolder();
  const std::string previousWorking = os::workingFolder();
  os::setProgramFolder(scratch.str());
  os::setWorkingFolder(scratch.str());
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  registerLogClasses();
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                             scratch.path() / "velbrows.ini");
  framework::setActiveConfiguration("Standard");
  // The file is named after the configuration made active just above, so that configurationPath()
  // below leads to it.
  scratch.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
  framework::SETGLOBAL(
      xbase::Symbol("VELMARINIFILE"),
      xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  testing::writeLog(scratch.str());
  data::setLogLocation(scratch.str() + "/", "VELMARW");
  {
    auto w = gui::create<LOGEDIT>(nullptr);
    // Record 6 is an ordinary QSO: writeLog gives it calls[6 % 7], OE5XYZ, on 07.05.2024 at 18:16.
    // The cursor thus rests away from record 4, the deleted one, and the form page later shows a
    // live QSO.
    w->server()->goTo(6);
    QImage grid = gui::qt::testing::shoot(screen, *w, scratch.str(), "log_edit_grid.png");
    ASSERT_FALSE(grid.isNull());
    // One pixel of exactly pure red is enough; both loops stop at the first one found.
    bool red = false;
    for (int y = 0; y < grid.height() && !red; ++y)
      for (int x = 0; x < grid.width() && !red; ++x)
        red = grid.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red) << "the deleted QSO is drawn in red";
    // Pages count from 0, so 1 is the form; the events are processed so that the page change is
    // done before the picture is taken.
    w->tabControl()->selectIndex(1);
    screen.processEvents();
    QImage form = gui::qt::testing::shoot(screen, *w, scratch.str(), "log_edit_form.png");
    EXPECT_FALSE(form.isNull());
    // The export dialog as the editor opens it, without its modal loop.
    auto dialog = gui::create<EDIT_MARK>(w.get());
    dialog->SET_EMODE("E");
    dialog->DIS_SORT_CB();
    EXPECT_FALSE(
        gui::qt::testing::shoot(screen, *dialog, scratch.str(), "log_export_dialog.png").isNull());
  }
  // The windows go first and their pending events are worked off, and only then the globals and
  // texts they may use.
  gui::destroyAllWindows();
  gui::processPending();
  framework::AXITGLOBAL();
  lang::unload();
  os::setProgramFolder(previousProgram);
  os::setWorkingFolder(previousWorking);
}

}  // namespace
}  // namespace logbook
