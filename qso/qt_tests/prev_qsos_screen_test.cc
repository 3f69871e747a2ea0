// The QSO entry window on its page of earlier QSOs once a callsign with a few of them was
// analysed: the list under the form with the cursor on the latest, the page's tab marked.
// Offscreen, on the shipped reference tables; with VELMAR_SCREENSHOT_DIR set, the picture is kept
// there as qso-entry-prev-qsos.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "data/small_tables.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/windows/vxfixedtext.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/qt/screen.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/pages/prevqso_page.h"
#include "qso/qso_data_page.h"
#include "qso/qt_tests/entry_screen_fixture.h"
#include "qso/qt_tests/field_colours.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

using testing::prepareProgramFolder;
using testing::storeFieldColors;

// Runs in three stages: a program folder with four logged contacts, the entry window taken through
// the analysis of their callsign, then checks on the list, its tab and the form. It does not use
// the fixture class, so it saves and restores the shared state itself.
TEST(PrevQsoScreenTest, EarlierQsosOfAnAnalysedCallsignRenderToAPicture) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder folder;
  xbase::DateFormatGuard dateFormat("DD.MM.YYYY");
  // Has to be read before prepareProgramFolder, which replaces the program folder.
  const std::string previous = os::programFolder();
  prepareProgramFolder(folder);
  const std::string previousWorking = os::workingFolder();
  os::setWorkingFolder(folder.str());
  // Set after prepareProgramFolder, because that puts all settings back to their defaults.
  settings::definitions().DEF_SRZ = true;
  // Without overwrite_existing the copy would fail if the reference tables had already brought a
  // file of this name.
  std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                             folder.path() / "velbrows.ini",
                             std::filesystem::copy_options::overwrite_existing);

  {
    // The earlier contacts, added to the empty log; its orders are built again over them.
    const std::string path = folder / "LOG.DBF";
    // Lives only in this block, so the work area is gone before the entry window is created.
    table::WorkArea log;
    log.use(path, "", table::OpenOptions{false, false});
    struct Earlier {
      int y, m, d;
      const char *time, *freq, *mode, *name, *eqsl;
      double band;
    };
    // The values follow the member order of Earlier, with the band last and as a number while the
    // frequency is text. Dates ascend, so the latest contact is also the last record. The 2 m
    // contact lies outside the nine configured bands and still has to be listed.
    const Earlier earlier[] = {{2019, 3, 9, "18:02", "7.012", "CW", "Hans", "E", 40},
                               {2021, 11, 27, "09:41", "14.205", "SSB", "Hans", "N", 20},
                               {2024, 6, 22, "13:15", "144.300", "SSB", "Hans", "J", 2},
                               {2025, 10, 4, "07:58", "3.574", "FT8", "Hans", "N", 80}};
    for (const Earlier& e : earlier) {
      // Each contact needs its own new record; the fieldPut calls that follow fill the one just
      // appended.
      ASSERT_TRUE(log.append());
      log.fieldPut("CALLSIGN", Value("DL1ABC"));
      log.fieldPut("DATUM", Value(xbase::Date::fromYmd(e.y, e.m, e.d)));
      log.fieldPut("AZEIT", Value(e.time));
      log.fieldPut("EZEIT", Value(e.time));
      log.fieldPut("FREQ", Value(e.freq));
      log.fieldPut("BAND", Value(e.band));
      log.fieldPut("MODE", Value(e.mode));
      log.fieldPut("OP_NAME", Value(e.name));
      log.fieldPut("ORT", Value("Kassel"));
      log.fieldPut("LOCATOR", Value("JO41QH"));
      log.fieldPut("DOK", Value("R07"));
      log.fieldPut("EQSL", Value(e.eqsl));
      log.fieldPut("GQSL", Value("J"));
      log.fieldPut("DXCC", Value("DL"));
      log.fieldPut("ERPT", Value("599"));
      log.fieldPut("GRPT", Value("579"));
    }
    // Names, keys and unique flags come from data::logOrders(), as in prepareProgramFolder, so the
    // rebuilt orders match the first ones. Building them after the last append gets all four
    // records in.
    std::vector<table::OrderSpec> specs;
    for (const data::LogOrder& o : data::logOrders())
      specs.emplace_back(std::string(o.name), std::string(o.key), "", o.unique);
    ASSERT_EQ(table::createOrders(log, "", specs), table::CreateResult::kOk);
  }

  int argc = 1;
  char* argv[] = {nullptr};
  {
    gui::qt::Screen screen(argc, argv);
    // The same preparation as in the fixture's openWindow(): classes, colours and font first, then
    // the window.
    shell::registerProgramClasses();
    registerQsoClasses();
    storeFieldColors();
    // The call-field font as the configuration stores it.
    framework::SETGLOBAL(Symbol("FONTQSOINCALL"), xbase::Array{Value("DejaVu Sans Mono"), Value(12),
                                                               Value(true), Value(false)});
    auto window = gui::create<CALLINPUT>(nullptr);
    window->setRect({40, 40, window->size().width, window->size().height});
    window->show(gui::SW_SHOWNORMAL);
    window->QSO_CALL_VAR->setTextValue("DL1ABC");
    window->QSO_CALL_VAR->setSelection({0, 0});  // the caret where Tab left it
    // The cast gives null if page 1 is missing or of another class, and the test then stops before
    // using it.
    auto* page = dynamic_cast<TABQSOIN*>(window->tabPage(1));
    ASSERT_NE(page, nullptr);
    // The test calls the analysis directly instead of sending key strokes; the callsign is split
    // first and then checked.
    page->SEPARATE_CALL("DL1ABC");
    page->CALL_CHECK(true);
    // The operator has left the callsign field for the frequency.
    window->QSO_CALL_VAR->setTextValue("DL1ABC");
    window->QSO_CALL_VAR->setSelection({0, 0});  // the caret where Tab left it
    window->TABCONTROL->SELECTTAB(Symbol("TABQSOPREVQSO"));
    window->QSO_QRG_VAR->setFocus();
    // Written once more after the tab and focus changes, so the field shows the callsign whatever
    // leaving it did to its text.
    window->QSO_CALL_VAR->setTextValue("DL1ABC");
    window->QSO_CALL_VAR->setSelection({0, 0});
    screen.processEvents();
    // Fetched after the tab was selected and the events were handled, so the list is examined in
    // the state the picture shows.
    auto* prev = dynamic_cast<TABQSOPREVQSO*>(window->tabPage(7));
    ASSERT_NE(prev, nullptr);
    // One row for each record appended above, whatever its band or mode.
    EXPECT_EQ(prev->grid()->rows().size(), 4u);
    // Image 1 is the mark on the tab, expected here because earlier contacts exist.
    EXPECT_EQ(window->TABCONTROL->tabImage(Symbol("TABQSOPREVQSO")), 1);

    // Trimmed, so that padding in the fields does not affect the comparison.
    EXPECT_EQ(xbase::TRIM(window->QSO_CALL_VAR->textValue()), "DL1ABC");
    EXPECT_EQ(xbase::TRIM(window->QSO_DXCC_VAR->textValue()), "DL");
    EXPECT_FALSE(xbase::TRIM(window->QSO_LAND_VAR->caption()).empty());

    const std::string path = folder / "qso-entry-prev-qsos.png";
    ASSERT_TRUE(screen.grab(*window, path));
    QImage image(QString::fromStdString(path));
    EXPECT_FALSE(image.isNull());
    if (const char* keep = std::getenv("VELMAR_SCREENSHOT_DIR")) {
      EXPECT_TRUE(
          image.save(QString::fromStdString(std::string(keep) + "/qso-entry-prev-qsos.png")));
    }
    // The window has to go while the screen is still there, hence inside this block.
    window->destroy();
    gui::processPending();
  }
  // Shared state is reset only after window and screen are gone. Clearing the settings also takes
  // back DEF_SRZ.
  radio::velBands() = radio::VEL_BANDS();
  settings::definitions() = settings::VEL_DEFINITIONS();
  framework::AXITGLOBAL();
  // Both folder settings are put back before the scratch folder goes out of scope, so neither is
  // left pointing into it.
  os::setProgramFolder(previous);
  os::setWorkingFolder(previousWorking);
}

}  // namespace
}  // namespace qso
