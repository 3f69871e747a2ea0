// The search result editor as the desktop shows it, offscreen, on the result of a small log: the
// grid page, the form page, a beam map of Europe and the notes window. With VELMAR_SCREENSHOT_DIR
// set, the pictures are kept there as search_edit_grid.png, search_edit_form.png,
// search_edit_beam_map.png and search_edit_notes.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "data/ref_maps.h"
#include "framework/award_titles.h"
#include "framework/dialogs/dlgbitmap.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "log/log_classes.h"
#include "log/qt_tests/screen_log.h"
#include "log/search/result_table.h"
#include "log/searchedit/searchedit.h"
#include "log/searchedit/senotiz.h"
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
#include "radio/locator.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace logbook {
namespace {

// Prepares the log, its search result, the own locator and the maps on disk before it opens the
// editor, because the windows draw from these. Each window is only checked for yielding a picture.
TEST(SearchEditScreenTest, TheResultShowsInTheGridTheFormAndTheNotesWindow) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  const std::string previousProgram = os::programFolder();
  const std::string previousWorking = os::workingFolder();
  os::setProgramFolder(scratch.str() + "/");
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
  testing::writeLog(scratch.str());
  data::setLogLocation(scratch.str() + "/", "VELMARW");
  {
    table::WorkArea log;
    log.use(scratch.str() + "/VELMARW.DBF", "", table::OpenOptions{true, true});
    std::vector<std::uint32_t> hits;
    // The odd records from 1 to 29, 15 hits, one for each of the locators below.
    for (std::uint32_t r = 1; r <= 30; r += 2) hits.push_back(r);
    // Writes VEL_SRCH.DBF into the scratch folder, the table that the next block opens and fills
    // with locators.
    ASSERT_TRUE(logsearch::buildResultTable(scratch.str() + "/", log, hits, {}).ok);
  }
  {
    // Stations all over Europe, seen from the own locator.
    table::WorkArea result;
    // Opened in a block of its own, so that this work area is gone before the editor opens the
    // result.
    result.use(scratch.str() + "/VEL_SRCH.DBF", "", table::OpenOptions{false, false});
    const char* squares[] = {"IO91WM", "JN18EU", "JO62QM", "KP20LE", "IN80DL",
                             "JN45LN", "KN04FR", "IP64FA", "KO85US", "JN76HD",
                             "IO63UX", "KM18UU", "JP50TJ", "JN58TD", "JO02AA"};
    for (std::uint32_t r = 1; r <= result.lastRec(); ++r) {
      result.goTo(r);
      // Records count from 1 and the array from 0: record 1 gets IO91WM, record 15 gets
      // squares[14], JO02AA, and a record 16 would begin again with the first.
      result.fieldPut("LOCATOR", xbase::Value(squares[(r - 1) % 15]));
    }
  }
  // A copy for the end of the test, while def below refers to the live settings and changes them
  // in place.
  const settings::VEL_DEFINITIONS savedDefinitions = settings::definitions();
  auto& def = settings::definitions();
  def.DEF_LOC = "JO40HD";
  // The locator text alone is not enough: the own position is also kept as two numbers, which have
  // to be worked out again whenever DEF_LOC changes.
  radio::CALC_LOC(def.DEF_LOC, def.DEF_EIGLG, def.DEF_EIGBR);
  std::string error;
  // Each entry gives its western and eastern limits, then its southern and northern ones. Europe
  // runs from 335 to 45, across the zero meridian: 25 degrees to the west of it and 45 to the
  // east, 70 in all, so its first limit is rightly the larger.
  ASSERT_TRUE(data::writeMaps(scratch.str() + "/",
                              {{"WORLD", "World", 0, 360, -90, 90, "w"},
                               {"EUROPE", "Europe", 335, 45, 33, 72, "e"},
                               {"DL", "Germany", 2.5, 19, 46.5, 55.5, "d"}},
                              &error))
      << error;
  std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/eudx.bmp", scratch.path() / "eudx.bmp");
  {
    auto w = gui::create<SEARCHEDIT>(nullptr);
    // The third record of the result, which was given squares[2], JO62QM, above; the form page
    // shows the same record.
    w->server()->goTo(3);
    EXPECT_FALSE(
        gui::qt::testing::shoot(screen, *w, scratch.str(), "search_edit_grid.png").isNull());
    w->tabControl()->selectIndex(1);
    screen.processEvents();
    EXPECT_FALSE(
        gui::qt::testing::shoot(screen, *w, scratch.str(), "search_edit_form.png").isNull());
    // Maps count from 1 here: 2 is EUROPE, the second entry written above, so reordering that list
    // would change the map shown.
    auto map = w->beamMapWindow(2);
    // An ASSERT and not an EXPECT, since the next step dereferences the pointer.
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(
        gui::qt::testing::shoot(screen, *map, scratch.str(), "search_edit_beam_map.png").isNull());
    // Created without an owner, so it stands apart from the editor and takes its text and callsign
    // only from SET_TEXT.
    auto notes = gui::create<SENOTIZ>(nullptr);
    notes->SET_TEXT("Met at the DX meeting 2023.\nQSL via bureau only.", "F5AA");
    EXPECT_FALSE(
        gui::qt::testing::shoot(screen, *notes, scratch.str(), "search_edit_notes.png").isNull());
  }
  gui::destroyAllWindows();
  gui::processPending();
  // Put back only after the windows are gone, so that none of them sees the settings change
  // beneath it.
  settings::definitions() = savedDefinitions;
  framework::AXITGLOBAL();
  lang::unload();
  os::setProgramFolder(previousProgram);
  os::setWorkingFolder(previousWorking);
}

}  // namespace
}  // namespace logbook
