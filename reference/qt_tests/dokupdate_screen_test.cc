// The DOK table editor as the desktop shows it, offscreen, on a few DOKs of two prefixes. With
// VELMAR_SCREENSHOT_DIR set, the picture is kept there as dok_editor.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "data/ref_lists.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "reference/dokupdate.h"
#include "reference/reference_classes.h"
#include "settings/config_file.h"
#include "shell/app.h"

namespace reference {
namespace {

TEST(DokUpdateScreenTest, TheEditorShowsTheDoksWithThePrefixChoiceInItsToolbar) {
  // Qt picks its platform when the application object is made, so this must come before the
  // screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  // Both folders are settings of the whole process. They are kept here and put back at the end, so
  // that later tests don't look in the deleted scratch folder.
  const std::string previousProgram = os::programFolder();
  const std::string previousWorking = os::workingFolder();
  os::setProgramFolder(scratch.str());
  os::setWorkingFolder(scratch.str());
  // Declared before the screen, so that both outlive it.
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  browse::registerBrowseDialogClasses();
  browse::registerBrowseColourClasses();
  registerReferenceClasses();
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  framework::setActiveConfiguration("Standard");
  // Written before the INIFILE below is made, which opens the path of the active configuration.
  scratch.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
  framework::SETGLOBAL(
      xbase::Symbol("VELMARINIFILE"),
      xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  {
    const std::string path = scratch / "dok.dbf";
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::dokDefinition())));
    // The inner block ends the work area, and with it this use of the table, before the editor
    // opens the same file.
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    // The Salzburg record follows Wien on purpose of order: S01 sorts before W01, so record order
    // and key order differ.
    const char* doks[][3] = {{"A01", "Aachen", "DL"},   {"B01", "Bamberg", "DL"},
                             {"B36", "Erlangen", "DL"}, {"C12", "München-Süd", "DL"},
                             {"W01", "Wien", "OE"},     {"S01", "Salzburg", "OE"}};
    for (const auto& d : doks) {
      ASSERT_TRUE(area.append());
      area.fieldPut(1, xbase::Value(d[0]));
      area.fieldPut(2, xbase::Value(d[1]));
      area.fieldPut(3, xbase::Value(d[2]));
    }
    // Both orders go into one index file: by DOK first, or by prefix first, which keeps the DL and
    // the OE records together.
    ASSERT_EQ(table::createOrders(
                  area, scratch / "dok.CDX",
                  {table::OrderSpec("dok", "DOK+DXCC"), table::OrderSpec("dxcc", "DXCC+DOK")}),
              table::CreateResult::kOk);
  }
  {
    // The block lets go of the window before the clean-up below starts.
    auto w = gui::create<DOKUPDATE>(nullptr);
    // A null image means that no picture was taken.
    EXPECT_FALSE(gui::qt::testing::shoot(screen, *w, scratch.str(), "dok_editor.png").isNull());
  }
  // Windows go first and their pending events are worked off, while the global store and the texts
  // they may use are still there.
  gui::destroyAllWindows();
  gui::processPending();
  framework::AXITGLOBAL();
  lang::unload();
  os::setProgramFolder(previousProgram);
  os::setWorkingFolder(previousWorking);
}

}  // namespace
}  // namespace reference
