// The QSL matrix window as the desktop shows it: the DXCC matrix of an entity in a small log with
// new, worked and confirmed cells under turned band captions, the DXCC button lit. Offscreen;
// with VELMAR_SCREENSHOT_DIR set, the picture is kept there as qsl-matrix.png
// (docs/screenshots).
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
#include "platform/xbase/object_model.h"
#include "qso/pages/qslmatrix.h"
#include "qso/qso_data_page.h"
#include "qso/qt_tests/shot_program.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

// Writes eleven QSOs of one entity to a scratch log, opens the matrix window on it, then checks
// the saved picture, the SSB row and the caption. Configuration and settings come first, then the
// log with its orders, and the windows last, so that the matrix finds a finished log. It gets the
// entity through a hidden edit field, and after DXCCPB its rows hold one letter per band: N, W or
// C.
TEST(QslMatrixScreenTest, DxccMatrixShowsNewWorkedAndConfirmedByMode) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // True adds 6 m to the searched bands, which gives ten columns instead of nine. Mode1 makes SSB
  // the first matrix row, the one read below.
  testing::ShotProgram program(true, "[QslMatrix]\nMode1=SSB\nMode2=CW\nMode3=FT8\nMode4=RTTY\n");
  const os::testing::ScratchFolder& folder = program.folder;
  // Set after ShotProgram is built, because its constructor resets the definitions; its destructor
  // resets them again.
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_SDXC = def.DEF_SWPX = def.DEF_SWAZ = def.DEF_SCALL = def.DEF_SLOC = def.DEF_SSQR = true;

  data::setLogLocation(folder.str() + "/", "LOG");
  {
    const std::string path = folder / "LOG.DBF";
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::logFileDefinition())));
    table::WorkArea log;
    log.use(path, "", table::OpenOptions{false, false});
    struct Qso {
      int band;
      const char* mode;
      const char* eqsl;
    };
    // In the SSB row R on 20 m and E on 10 m count as confirmed and N on 40 m as worked; the CW
    // and FT8 records must not show there.
    const Qso qsos[] = {{20, "SSB", "R"}, {40, "SSB", "N"}, {80, "CW", "E"},  {40, "CW", "J"},
                        {20, "FT8", "E"}, {17, "FT8", "N"}, {15, "FT8", "Y"}, {10, "SSB", "E"},
                        {30, "CW", "N"},  {6, "FT8", "E"},  {160, "CW", "J"}};
    for (const Qso& q : qsos) {
      ASSERT_TRUE(log.append());
      log.fieldPut("CALLSIGN", Value("DL2AA"));
      log.fieldPut("DXCC", Value("DL"));
      log.fieldPut("BAND", Value(q.band));
      log.fieldPut("MODE", Value(q.mode));
      log.fieldPut("EQSL", Value(q.eqsl));
    }
    // Built after the last append so that the orders cover the whole log. The work area ends with
    // this block, before the window is created.
    ASSERT_EQ(table::createOrders(log, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }

  int argc = 1;
  char* argv[] = {nullptr};
  {
    gui::qt::Screen screen(argc, argv);
    shell::registerProgramClasses();
    registerQsoClasses();
    auto owner = gui::create<gui::Window>(nullptr);
    owner->setCaption("Velmar");
    owner->setRect({0, 0, 700, 300});
    owner->show(gui::SW_SHOWNORMAL);
    auto dxcc = gui::create<gui::Edit>(owner.get(), 0);
    dxcc->hide();
    dxcc->setTextValue("DL   ");
    auto matrix = gui::create<QSLMATRIX>(owner.get());
    // The matrix is handed the edit field itself, not its text, so the field is kept until the
    // matrix is destroyed. Its padded text "DL   " reappears in the caption.
    xbase::send(*matrix, Symbol("PUTDXCC"), {Value::checked(*dxcc)});
    xbase::send(*matrix, Symbol("PUTCALL"), {Value("DL2AA")});
    matrix->SETBUTTON();
    matrix->DXCCPB();
    matrix->setRect({10, 10, matrix->size().width + 40, matrix->size().height + 30});
    matrix->show(gui::SW_SHOWNORMAL);
    screen.processEvents();

    const std::string path = folder / "qsl-matrix.png";
    ASSERT_TRUE(screen.grab(*matrix, path));
    QImage image(QString::fromStdString(path));
    EXPECT_FALSE(image.isNull());
    gui::qt::testing::keepScreenshot(image, "qsl-matrix.png");

    // Columns 160 .. 6 m.
    std::string ssb;
    // Element 0 is skipped, which leaves ten letters: 40 m is third and W, 20 m fifth and C, 10 m
    // ninth and C, the others N.
    const xbase::Array& row = matrix->rows().items()[0].asArray();
    for (std::size_t i = 1; i < row.size(); ++i) ssb += row.items()[i].asString();
    EXPECT_EQ(ssb, "NNWNCNNNCN");
    EXPECT_EQ(matrix->caption(), "DXCC = DL   ");
    // The matrix goes before the field and the owner it was given, and pending work runs while the
    // screen still exists.
    matrix->destroy();
    dxcc->destroy();
    owner->destroy();
    gui::processPending();
  }
}

}  // namespace
}  // namespace qso
