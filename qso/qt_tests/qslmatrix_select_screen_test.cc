// The list of the QSOs behind a matrix cell as the desktop shows it: the home entity on 20 m in
// the shipped columns of the last-QSOs page, cards received first, one deleted QSO in red, the
// caption naming the cell and the cursor's place. Offscreen; with VELMAR_SCREENSHOT_DIR set, the
// picture is kept there as qsl-matrix-list.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <string>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "qso/pages/qslmatrixselect.h"
#include "qso/qso_data_page.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Value;

// Builds a seven-record log in a scratch folder, opens the list for one matrix cell and checks its
// caption and picture. The test sets up folders, configuration and the global store by hand, and
// puts them back at the end in the reverse order of nesting. SET_INDEX chooses the cell, and
// moving the browser's cursor then changes the place that the caption reports. The log is written
// and closed before the list is created.
TEST(QslMatrixSelectScreenTest, ListsTheQsosOfTheCell) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder folder;
  // Both folders are process-wide settings, so they are remembered before being pointed at the
  // scratch folder and restored in the last lines.
  const std::string previous = os::programFolder();
  const std::string previousWorking = os::workingFolder();
  os::setProgramFolder(folder.str());
  os::setWorkingFolder(folder.str());
  std::filesystem::create_directories(folder.path() / "VelCfg");
  // The shipped column file is copied into the program folder, so the list is tested with the real
  // columns rather than a made-up set.
  std::filesystem::copy_file(std::string(VELMAR_SOURCE_DIR) + "/resources/velbrows.ini",
                             folder.path() / "velbrows.ini");
  framework::setActiveConfiguration("Shot");
  // The configuration must be active and on disk before the INIFILE below is made from its path.
  folder.write("VelCfg/Shot.cfg", "[velmar_freq_values]\nBand20m=20:14-14.35\n");
  framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"),
                       std::make_shared<framework::INIFILE>(settings::configurationPath()));
  settings::definitions() = settings::VEL_DEFINITIONS();

  data::setLogLocation(folder.str() + "/", "LOG");
  {
    const std::string path = folder / "LOG.DBF";
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::logFileDefinition())));
    table::WorkArea log;
    log.use(path, "", table::OpenOptions{false, false});
    struct Qso {
      const char *prefix, *call, *date, *time, *mode, *eqsl, *name;
      int band;
    };
    // Six of the seven QSOs are on 20 m; DL4CC on 40 m is there to be left out. The six mix SSB,
    // CW and FT8.
    const Qso qsos[] = {
        {"", "DL2AA", "20240105", "0812", "SSB", "J", "Hans", 20},
        {"", "DL3BB", "20240212", "1530", "CW", "R", "Eva", 20},
        {"", "DL4CC", "20240301", "1944", "SSB", "N", "Kurt", 40},
        {"", "DL5DD", "20240415", "0620", "FT8", "E", "Jens", 20},
        {"", "DL6EE", "20240520", "2102", "SSB", "Y", "Mia", 20},
        {"", "DL7FF", "20240611", "1111", "SSB", "N", "Otto", 20},
        {"", "DL8GG", "20240702", "1300", "CW", "J", "Paul", 20},
    };
    for (const Qso& q : qsos) {
      ASSERT_TRUE(log.append());
      log.fieldPut("CALLSIGN", Value(q.call));
      log.fieldPut("DXCC", Value("DL"));
      log.fieldPut("DATUM", Value(xbase::STOD(q.date)));
      log.fieldPut("AZEIT", Value(q.time));
      log.fieldPut("BAND", Value(q.band));
      log.fieldPut("MODE", Value(q.mode));
      log.fieldPut("EQSL", Value(q.eqsl));
      log.fieldPut("OP_NAME", Value(q.name));
      // CW reports have three digits, 599 and 579; the other modes here, FT8 included, get 59 and
      // 57.
      const bool cw = std::string(q.mode) == "CW";
      log.fieldPut("ERPT", Value(cw ? "599" : "59"));
      log.fieldPut("GRPT", Value(cw ? "579" : "57"));
    }
    // Record 7 is DL8GG, the last one appended. Deleting only marks it, so it stays in the table
    // and in the orders built next, and the list still counts it.
    log.goTo(7);
    log.deleteRecord();
    ASSERT_EQ(table::createOrders(log, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }

  int argc = 1;
  char* argv[] = {nullptr};
  {
    gui::qt::Screen screen(argc, argv);
    shell::registerProgramClasses();
    registerQsoClasses();
    registerQslMatrixSelectClasses();
    auto list = gui::create<QSLMATRIXSELECT>(nullptr);
    // The mode passed is SSB, yet the caption says ALL: an SSB filter would leave three QSOs on 20
    // m (DL2AA, DL6EE, DL7FF), while the list holds six.
    list->SET_INDEX("DXCC", "DL", 20, "SSB     ", " 20m");
    list->setRect({40, 40, 760, 260});
    list->show(gui::SW_SHOWNORMAL);
    // Two steps on from the first row put the cursor on the third, hence "QSO 3 of 6" in the
    // caption.
    list->QSLMATRIXSELECTBROWSER->skip(2);
    list->QSLMATRIXSELECTBROWSER->setFocus();
    // Lets the window handle the cursor move and paint before the caption is compared and the
    // picture taken.
    screen.processEvents();
    EXPECT_EQ(list->caption(), "QSL Matrix: DXCC=DL, Band=20m, Mode=ALL          QSO 3 of 6 QSOs");

    const std::string path = folder / "qsl-matrix-list.png";
    ASSERT_TRUE(screen.grab(*list, path));
    QImage image(QString::fromStdString(path));
    EXPECT_FALSE(image.isNull());
    gui::qt::testing::keepScreenshot(image, "qsl-matrix-list.png");
    list->destroy();
    gui::processPending();
  }
  // Runs after the screen's block has ended, so no window is left that could use the settings, the
  // store or the folders. The scratch folder itself goes last, when the test returns.
  settings::definitions() = settings::VEL_DEFINITIONS();
  framework::AXITGLOBAL();
  os::setWorkingFolder(previousWorking);
  os::setProgramFolder(previous);
}

}  // namespace
}  // namespace qso
