// The station editor (grid and form page) and the station picker as the desktop shows them,
// offscreen, on a few stations. With VELMAR_SCREENSHOT_DIR set, the pictures are kept there as
// station-editor.png, station-editor-form.png and station-picker.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "data/station_convert.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/gui/tabcontrol.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "settings/config_file.h"
#include "shell/app.h"
#include "station/editors/equipment_editor.h"
#include "station/station_classes.h"
#include "station/station_pickers.h"

namespace station {
namespace {

// Runs in three stages: a scratch program folder with settings and four stations, then the
// pictures, then the undoing of process-wide state. A picture counts as taken when shoot returns
// an image that is not null; its contents are not compared.
TEST(EquipmentScreenTest, TheStationEditorsPagesAndTheStationPicker) {
  // Qt reads this variable when the application object is made, so it has to be set before the
  // Screen.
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
  browse::registerBrowseDialogClasses();
  browse::registerBrowseColourClasses();
  registerStationClasses();
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini", scratch / "velbrows.ini");
  framework::setActiveConfiguration("Standard");
  scratch.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
  framework::SETGLOBAL(
      xbase::Symbol("VELMARINIFILE"),
      xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  // Creates the tables without records in the scratch folder; station.dbf is filled below.
  ASSERT_TRUE(data::createMissingEquipmentTables());
  {
    // The inner block ends this work area before the index files are deleted and the table is
    // opened again.
    table::WorkArea area;
    area.use(scratch / "station.dbf", "", table::OpenOptions{false, false});
    const char* rows[][7] = {{"HF1", "IC-7300", "3-element Yagi", "14", "14.35", "100", "X"},
                             {"HF2", "FT-991A", "Dipole 80/40", "3.5", "7.2", "50", ""},
                             {"QRP", "FT-817", "Endfed 20 m", "14", "14.35", "5", ""},
                             {"VHF", "IC-9700", "Collinear", "144", "146", "25", "X"}};
    for (const auto& r : rows) {
      ASSERT_TRUE(area.append());
      // Field numbers start at 1, so r[0], the ID, goes to field 1 and r[6] to field 7; field 8
      // gets the same text in each record.
      for (int i = 0; i < 7; ++i) area.fieldPut(i + 1, xbase::Value(r[i]));
      area.fieldPut(8, xbase::Value("1"));
    }
    area.goTop();
  }
  // On a case-sensitive file system the two spellings are different files. Removing a name that
  // does not exist is no error, so both can be tried before the order is built anew over the four
  // records.
  std::filesystem::remove(scratch / "station.cdx");
  std::filesystem::remove(scratch / "station.CDX");
  {
    table::WorkArea area;
    area.use(scratch / "station.dbf", "", table::OpenOptions{false, false});
    ASSERT_EQ(
        table::createOrders(area, scratch / "station.CDX", {table::OrderSpec("station", "ID")}),
        table::CreateResult::kOk);
  }
  {
    auto w = gui::create<editors::STATIONUPDATE>(nullptr);
    EXPECT_FALSE(gui::qt::testing::shoot(screen, *w, scratch.str(), "station-editor.png").isNull());
    // Pages count from 0, so 1 is the second page, the form. Pending events are handled before the
    // next picture so that the page change can take effect.
    w->tabControl()->selectIndex(1);
    gui::processPending();
    EXPECT_FALSE(
        gui::qt::testing::shoot(screen, *w, scratch.str(), "station-editor-form.png").isNull());
    w->destroy();
  }
  {
    auto picker = gui::create<SHOWRIGS>(nullptr);
    // The four rows have both a station and an antenna text, so the filter keeps them all.
    picker->SETRIGFILTERNOTEMPTY();
    EXPECT_FALSE(
        gui::qt::testing::shoot(screen, *picker, scratch.str(), "station-picker.png").isNull());
  }
  // The picker was not destroyed in its block, unlike the editor, so it is ended here, before the
  // globals and texts are dropped.
  gui::destroyAllWindows();
  gui::processPending();
  framework::AXITGLOBAL();
  lang::unload();
  // The folders belong to the whole process; tests that run later in it would otherwise start in
  // the scratch folder.
  os::setProgramFolder(previousProgram);
  os::setWorkingFolder(previousWorking);
}

}  // namespace
}  // namespace station
