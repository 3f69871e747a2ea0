// The QSO data page as the desktop shows it: the worked/confirmed matrix of a station whose
// entity, zone and prefix are in a small log, with new, worked and confirmed cells. Offscreen;
// with VELMAR_SCREENSHOT_DIR set, the picture is kept there as qso-data-page.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <map>
#include <string>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "qso/qso_data_page.h"
#include "qso/qt_tests/shot_program.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Value;

// Looks up a station's entity, zone, prefix, callsign and locator in a six-record log and checks
// the page's picture and its DXCC row. The page is fed in steps: the entry form's controls, the
// log, the operator's own call, then the browser, and after that one FIND_DDLZ call per key. The
// results collect in workedState.MATRIXROWS, which the test reads directly. A plain window stands
// in for the entry form and is what gets photographed.
TEST(QsoPageScreenTest, MatrixShowsNewWorkedAndConfirmedCells) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // With the defaults 6 m is in the band table but not among the searched bands, so a matrix row
  // has nine band cells.
  testing::ShotProgram program;
  const os::testing::ScratchFolder& folder = program.folder;
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_SDXC = def.DEF_SWPX = def.DEF_SWAE = def.DEF_SWAZ = def.DEF_SCALL = true;
  def.DEF_SLOC = true;

  // The log: the entity on several bands, one paper card on 20 m and one on 40 m CW; the zone
  // and the prefix less often; the callsign never.
  data::setLogLocation(folder.str() + "/", "LOG");
  {
    const std::string path = folder / "LOG.DBF";
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::logFileDefinition())));
    table::WorkArea log;
    log.use(path, "", table::OpenOptions{false, false});
    struct Qso {
      const char *call, *dxcc, *wpx, *zone, *loc;
      int band;
      const char* eqsl;
    };
    // Each QSO is on a band of its own, so each cell of the DXCC row depends on a single EQSL
    // letter: R and E give confirmed, N, Y and J only worked.
    const Qso qsos[] = {
        {"DL2AA", "DL", "DL2", "14", "JO62QM", 20, "R"},
        {"DL3BB", "DL", "DL3", "14", "JO31AA", 40, "E"},
        {"DL4CC", "DL", "DL4", "14", "JO40BB", 80, "N"},
        {"DL5DD", "DL", "DL5", "14", "JN58TD", 15, "Y"},
        {"DL6EE", "DL", "DL1", "14", "JO62QN", 10, "J"},
        {"DL7FF", "DL", "DL7", "14", "JO50XX", 17, "N"},
    };
    for (const Qso& q : qsos) {
      ASSERT_TRUE(log.append());
      log.fieldPut("CALLSIGN", Value(q.call));
      log.fieldPut("DXCC", Value(q.dxcc));
      // WAE is filled with the DXCC value, so the key "DL" finds the same six records in either
      // field.
      log.fieldPut("WAE", Value(q.dxcc));
      log.fieldPut("WPX", Value(q.wpx));
      log.fieldPut("ZONE", Value(q.zone));
      log.fieldPut("LOCATOR", Value(q.loc));
      log.fieldPut("BAND", Value(q.band));
      log.fieldPut("MODE", Value("SSB"));
      log.fieldPut("EQSL", Value(q.eqsl));
    }
    // The orders are made once the records are in, and the work area closes with this block before
    // LOG_FILE opens the log for the page.
    ASSERT_EQ(table::createOrders(log, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }

  int argc = 1;
  char* argv[] = {nullptr};
  {
    gui::qt::Screen screen(argc, argv);
    shell::registerProgramClasses();
    registerQsoClasses();
    auto window = gui::create<gui::Window>(nullptr);
    window->setCaption("QSO");
    window->setRect({40, 40, 752, 152});
    xbase::Array controls;
    std::vector<std::shared_ptr<gui::Edit>> edits;
    // The page takes its form fields by position in one array, so 24 hidden edits fill the places.
    // Index 2 gets the mode, SSB, which matches the records.
    for (int i = 0; i < 24; ++i) {
      edits.push_back(gui::create<gui::Edit>(window.get(), 0));
      edits.back()->hide();
      controls.items().push_back(Value::checked(*edits.back()));
    }
    edits[2]->setTextValue("SSB");
    auto page = gui::create<TABQSOIN>(window.get());
    page->PUT_CALLOBJ(controls);
    // The page gets only the address of this local object, so the page is destroyed below before
    // the block ends and takes the log with it.
    data::LOG_FILE log(Value(true));
    page->PUT_QSODB(&log);
    page->SETOCALL("DL1ABC");
    page->CREATE_QSOINBRW();
    // The values match the log fields: DL1 is the prefix stored with DL6EE, JO62QM the locator of
    // DL2AA, and DL1ABC occurs nowhere in the log. Each number tells FIND_DDLZ which kind of key
    // it gets.
    const std::pair<int, const char*> kinds[] = {{2, "DL"}, {6, "DL1"},    {10, "DL"},
                                                 {3, "14"}, {8, "DL1ABC"}, {5, "JO62QM"}};
    for (const auto& [kind, value] : kinds) page->FIND_DDLZ(value, kind, false);
    page->setRect({0, 0, 752, 152});
    page->show(gui::SW_SHOWNORMAL);
    window->show(gui::SW_SHOWNORMAL);
    screen.processEvents();

    const std::string path = folder / "qso-data-page.png";
    ASSERT_TRUE(screen.grab(*window, path));
    QImage image(QString::fromStdString(path));
    EXPECT_FALSE(image.isNull());
    gui::qt::testing::keepScreenshot(image, "qso-data-page.png");

    // The DXCC row: confirmed on 20 and 40 m, worked on 80, 17, 15 and 10 m, new elsewhere.
    std::string dxcc;
    // This refers to data inside the page, so it is read before the page is destroyed.
    const xbase::Array& row = page->workedState.MATRIXROWS.items()[0].asArray();
    // Element 0 is skipped. The nine letters run from 160 to 10 m: 80 m is W, 40 m C, 20 m C, 17
    // and 15 m W, 10 m W; 160, 30 and 12 m stay N.
    for (std::size_t i = 1; i < row.size(); ++i) dxcc += row.items()[i].asString();
    EXPECT_EQ(dxcc, "NWCNCWWNW");
    page->destroy();
    window->destroy();
    gui::processPending();
  }
}

}  // namespace
}  // namespace qso
