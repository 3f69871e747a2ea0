// The special-callsign editor as the desktop shows it, offscreen, on a few entries; with
// VELMAR_SCREENSHOT_DIR set, the picture is kept there as exact-calls.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "lists/dxcc_choice.h"
#include "lists/exact_calls.h"
#include "lists/lists_classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "shell/app.h"

namespace lists {
namespace {

// Builds a real table in a scratch folder, opens the editor and judges the rendered picture as a
// whole, not single cells.
TEST(SpecialCallsignScreenTest, TheGridShowsTheEntriesBelowTheSearchBox) {
  // Set before the Screen is made, since Qt reads the platform choice when its application object
  // starts.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  os::setProgramFolder(scratch.str());
  ASSERT_TRUE(table::createTable(scratch / "LAS.DBF", {{"CALLSIGN", 'C', 20}, {"DXCC", 'C', 5}}));
  {
    // The enclosing block ends the work area, and with it this use of the table, before the window
    // is created.
    table::WorkArea area;
    area.use(scratch / "LAS.DBF", "", table::OpenOptions{false, false});
    for (const auto& [call, dxcc] : {std::pair{"3D2XYZ", "3D2/C"}, std::pair{"DA0HQ", "DL"},
                                     std::pair{"TX5S", "FO/C"}, std::pair{"VP6DX", "VP6/D"}}) {
      area.append();
      area.fieldPut("CALLSIGN", xbase::Value(call));
      area.fieldPut("DXCC", xbase::Value(dxcc));
    }
  }
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  // The lists classes name parents they do not define themselves, so the shell's classes are
  // registered first.
  shell::registerProgramClasses();
  registerListsClasses();
  {
    // The inner block releases this handle before destroyAllWindows runs.
    auto w = gui::create<SPECIALCALLSIGN>(nullptr);
    const QImage image = gui::qt::testing::shoot(screen, *w, scratch.str(), "exact-calls.png");
    ASSERT_FALSE(image.isNull());
    // A blank or barely painted window would yield few colours; at least nine sampled ones are
    // required.
    EXPECT_GT(gui::qt::testing::sampledColours(image), 8u);
  }
  // The windows are destroyed and pending events handled while screen still exists.
  gui::destroyAllWindows();
  gui::processPending();
  // The program folder is shared by the whole process and scratch ends with this test, so the
  // setting must not outlast it.
  os::setProgramFolder("");
}

TEST(SpecialCallsignScreenTest, TheDxccChoiceListsPrefixAndCountry) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  os::setProgramFolder(scratch.str());
  // Here the rows pair a prefix in DXCC with a country name in LAND.
  ASSERT_TRUE(table::createTable(scratch / "LADXCC.DBF", {{"DXCC", 'C', 5}, {"LAND", 'C', 30}}));
  {
    table::WorkArea area;
    area.use(scratch / "LADXCC.DBF", "", table::OpenOptions{false, false});
    for (const auto& [dxcc, land] :
         {std::pair{"3D2", "Fiji"}, std::pair{"3D2/C", "Conway Reef"}, std::pair{"DL", "Germany"},
          std::pair{"F", "France"}, std::pair{"FO/C", "Clipperton Island"}}) {
      area.append();
      area.fieldPut("DXCC", xbase::Value(dxcc));
      area.fieldPut("LAND", xbase::Value(land));
    }
  }
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  registerListsClasses();
  {
    auto dialog = gui::create<DLGDXCCCHOICE>(nullptr, nullptr);
    // DL is the third of the five rows; the value is set before the picture is taken, so the shot
    // includes its effect.
    dialog->SETVALUE("DL");
    const QImage image = gui::qt::testing::shoot(screen, *dialog, scratch.str(), "dxcc-choice.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(gui::qt::testing::sampledColours(image), 8u);
  }
  gui::destroyAllWindows();
  gui::processPending();
  os::setProgramFolder("");
}

}  // namespace
}  // namespace lists
