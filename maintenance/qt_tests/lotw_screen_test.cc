// The LoTW import, the QSL image editor and the distance recalculation as the desktop shows
// them, offscreen; with VELMAR_SCREENSHOT_DIR set, the pictures are kept there as
// lotw-import.png, qsl-image-editor.png and distance-recalculation.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "data/side_tables.h"
#include "maintenance/lotwrecqsl.h"
#include "maintenance/maintenance_classes.h"
#include "maintenance/qslimageupdate.h"
#include "maintenance/recalcpoints.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace maintenance {
namespace {

using gui::qt::testing::sampledColours;
using gui::qt::testing::shoot;

TEST(LotwScreenTest, TheImportTheImageEditorAndTheRecalculation) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  os::setProgramFolder(scratch.str());
  data::CHK_QI();
  {
    table::WorkArea area;
    area.use(scratch / "QSLIMAGE.DBF", "", table::OpenOptions{false, false});
    for (const auto& [call, file] :
         {std::pair{"DL-Q1ABC-P", "DL-Q1ABC-P.jpg"}, std::pair{"Q1XYZ", "Q1XYZ.jpg"},
          std::pair{"Q2AA", "Q2AA.bmp"}, std::pair{"KH6-Q1AB", "KH6-Q1AB.jpg"}}) {
      area.append();
      area.fieldPut("CALLSIGN", xbase::Value(call));
      area.fieldPut("FILENAME", xbase::Value(file));
    }
    ASSERT_EQ(table::createOrders(area, scratch / "QslImage.CDX", {{"QSLIMAGE", "CALLSIGN"}}),
              table::CreateResult::kOk);
  }
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  registerMaintenanceClasses();
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  settings::definitions().DEF_QSLIMG_PATH = "C:\\VELMAR\\QSL\\";
  {
    auto lotw = gui::create<LOTWRECQSL>(nullptr);
    for (const auto& [field, text] :
         {std::pair{"LOTWREPORTFILE", "C:\\VELMAR\\lotwreport.adi"},
          std::pair{"CALLSIGNFT", "DL/Q1ABC/P"}, std::pair{"DATEFT", "10.01.2024"},
          std::pair{"TIMEFT", "12:34"}, std::pair{"BANDFT", "20M"}, std::pair{"MODEFT", "SSB"},
          std::pair{"QSLDATEFT", "01.03.2024"}, std::pair{"QSOINFILEFT", "120"},
          std::pair{"QSONRFT", "120"}, std::pair{"QSOUPDFT", "37"}})
      lotw->control(field)->setCaption(text);
    const QImage image = shoot(screen, *lotw, scratch.str(), "lotw-import.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(sampledColours(image), 8u);

    auto editor = gui::create<QSLIMAGEUPDATE>(nullptr);
    const QImage grid = shoot(screen, *editor, scratch.str(), "qsl-image-editor.png");
    ASSERT_FALSE(grid.isNull());
    EXPECT_GT(sampledColours(grid), 8u);

    auto recalc = gui::create<RECALCPOINTS>(nullptr);
    const QImage dialog = shoot(screen, *recalc, scratch.str(), "distance-recalculation.png");
    ASSERT_FALSE(dialog.isNull());
    EXPECT_GT(sampledColours(dialog), 8u);
  }
  gui::destroyAllWindows();
  gui::processPending();
  lang::unload();
  os::setProgramFolder("");
}

}  // namespace
}  // namespace maintenance
