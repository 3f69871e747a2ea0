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

void writeLog(const std::string& folder) {
  const std::string file = folder + "/VELMARW.DBF";
  ASSERT_TRUE(table::createTable(file, table::structureOf(data::logFileDefinition())));
  table::WorkArea log;
  log.use(file, "", table::OpenOptions{false, false});
  const char* calls[] = {"DL1ABC", "K1ZZ", "F5AA", "JA1XYZ", "VK2AB", "G3ABC", "OE5XYZ"};
  const char* modes[] = {"SSB", "CW", "FT8"};
  for (int r = 1; r <= 30; ++r) {
    ASSERT_TRUE(log.append());
    log.fieldPut(log.fieldPos("CALLSIGN"), xbase::Value(calls[r % 7]));
    log.fieldPut(log.fieldPos("DATUM"), xbase::Value(xbase::Date::fromYmd(2024, 5, 1) + r));
    log.fieldPut(log.fieldPos("AZEIT"), xbase::Value("18:" + std::to_string(10 + r)));
    log.fieldPut(log.fieldPos("MODE"), xbase::Value(modes[r % 3]));
    log.fieldPut(log.fieldPos("FREQ"), xbase::Value("14.070"));
    log.fieldPut(log.fieldPos("BAND"), xbase::Value(20.0));
    log.fieldPut(log.fieldPos("OP_NAME"), xbase::Value("Op " + std::to_string(r)));
    if (r == 4) log.deleteRecord();
  }
  ASSERT_EQ(table::createOrders(log, "", data::logOrderSpecs()), table::CreateResult::kOk);
}

TEST(LogEditScreenTest, TheGridShowsADeletedQsoInRedAndTheFormShowsTheCurrentQso) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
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
  scratch.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
  framework::SETGLOBAL(
      xbase::Symbol("VELMARINIFILE"),
      xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  writeLog(scratch.str());
  data::setLogLocation(scratch.str() + "/", "VELMARW");
  {
    auto w = gui::create<LOGEDIT>(nullptr);
    w->server()->goTo(6);
    QImage grid = gui::qt::testing::shoot(screen, *w, scratch.str(), "log_edit_grid.png");
    ASSERT_FALSE(grid.isNull());
    bool red = false;
    for (int y = 0; y < grid.height() && !red; ++y)
      for (int x = 0; x < grid.width() && !red; ++x)
        red = grid.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red) << "the deleted QSO is drawn in red";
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
  gui::destroyAllWindows();
  gui::processPending();
  framework::AXITGLOBAL();
  lang::unload();
  os::setProgramFolder(previousProgram);
  os::setWorkingFolder(previousWorking);
}

}  // namespace
}  // namespace logbook
