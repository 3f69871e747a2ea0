// The reference table editors as the desktop shows them, offscreen, on a few records each. With
// VELMAR_SCREENSHOT_DIR set, the pictures are kept there (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "data/ref_lists.h"
#include "data/ref_servers.h"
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
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "reference/dokupdate.h"
#include "reference/ref_editor.h"
#include "reference/reference_classes.h"
#include "settings/config_file.h"
#include "shell/app.h"

namespace reference {
namespace {

using xbase::Value;

// Gives each test a fresh scratch folder as program and working folder, the registered window
// classes, the English texts and a small configuration. A test then writes its table with
// makeTable, opens an editor by class name and takes a picture. Google Test builds a new fixture
// for each test, so nothing in the members carries over; what is global to the process is undone
// in TearDown.
class ReferenceScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to precede the screen, because Qt reads the platform name when its application object is
    // created.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    screen = std::make_unique<gui::qt::Screen>(argc, argv);
    // The folders are set before the steps that use them: the configuration path, the index path
    // in sortBy and the grid layouts all depend on them.
    os::setProgramFolder(scratch.str());
    os::setWorkingFolder(scratch.str());
    shell::registerProgramClasses();
    browse::registerBrowseDialogClasses();
    browse::registerBrowseColourClasses();
    registerReferenceClasses();
    // A failed load ends SetUp here; Google Test then skips the test body but still runs TearDown.
    ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
    framework::setActiveConfiguration("Standard");
    scratch.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
    // The shipped grid layouts: the template in the program folder.
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                               scratch / "velbrows.ini");
    // The editors reach the settings through this global entry, so it must be in place before a
    // window is created.
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  }
  // Undoes SetUp roughly backwards: windows, their pending events, the global store, the texts,
  // the folders, and last the screen that the windows were shown on.
  void TearDown() override {
    gui::destroyAllWindows();
    gui::processPending();
    framework::AXITGLOBAL();
    lang::unload();
    os::setProgramFolder(previousProgram);
    os::setWorkingFolder(previousWorking);
    screen.reset();
  }
  // `file` of `definition` with `rows` (values of the first fields) and the orders `orders`.
  void makeTable(const char* file, const table::ServerDefinition& definition,
                 std::initializer_list<std::vector<const char*>> rows, const char* index,
                 const std::vector<table::OrderSpec>& orders) {
    // The table lands in the scratch folder, where the editor looks because it is also the program
    // folder.
    const std::string path = scratch / file;
    ASSERT_TRUE(table::createTable(path, table::structureOf(definition)));
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    for (const auto& row : rows) {
      ASSERT_TRUE(area.append());
      // Field positions count from 1, so row[0] goes to field 1. A row may be shorter than the
      // definition; the fields after its last value stay blank.
      for (std::size_t i = 0; i < row.size(); ++i) area.fieldPut(int(i) + 1, Value(row[i]));
    }
    ASSERT_EQ(table::createOrders(area, scratch / index, orders), table::CreateResult::kOk);
  }
  // Makes the window through the class registry, so the class must have been registered in SetUp.
  // It checks with EXPECT because Google Test's ASSERT macros don't compile in a function that
  // returns a value.
  gui::Window& open(const char* className) {
    Value made = xbase::createInstance(xbase::Symbol(className), {Value()});
    auto* w = made.objectAs<gui::Window>();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  void shoot(gui::Window& w, const char* name) {
    EXPECT_FALSE(gui::qt::testing::shoot(*screen, w, scratch.str(), name).isNull());
  }

  os::testing::ScratchFolder scratch;
  // Read when the fixture is built, before SetUp changes the folders.
  const std::string previousProgram = os::programFolder();
  const std::string previousWorking = os::workingFolder();
  // Members rather than locals of SetUp, since they must live as long as the screen; declared
  // ahead of it, they are also destroyed after it.
  int argc = 1;
  char* argv[1] = {nullptr};
  std::unique_ptr<gui::qt::Screen> screen;
};

TEST_F(ReferenceScreenTest, TheDokEditorShowsThePrefixChoiceInItsToolbar) {
  makeTable("dok.dbf", data::dokDefinition(),
            {{"A01", "Aachen", "DL"},
             {"B01", "Bamberg", "DL"},
             {"B36", "Erlangen", "DL"},
             {"C12", "München-Süd", "DL"},
             {"W01", "Wien", "OE"},
             {"S01", "Salzburg", "OE"}},
            "dok.CDX", {table::OrderSpec("dok", "DOK+DXCC"), table::OrderSpec("dxcc", "DXCC+DOK")});
  // Made directly by its C++ type, with no owner, while the other two tests go through the
  // registry.
  auto w = gui::create<DOKUPDATE>(nullptr);
  shoot(*w, "dok_editor.png");
}

// Takes two pictures of one window: the grid first, then the form on a chosen record.
TEST_F(ReferenceScreenTest, TheCountryEditorShowsItsGridAndItsForm) {
  // Fields from REF_LA: LAND, BREITE, LAENGE, ZEIT, CN, ZN, DXCC, ITU, WAE, WPR.
  makeTable("lan.dbf", data::laDefinition(),
            {{"DL", "Germany", "51.0", "-10.0", "-1", "EU", "14", "DL", "28", "DL", ""},
             {"DL", "Heligoland", "54.2", "-7.9", "-1", "EU", "14", "DL", "28", "DL", "K"},
             {"F", "France", "46.0", "-2.0", "-1", "EU", "14", "F", "27", "F", ""},
             {"G", "England", "52.0", "1.0", "0", "EU", "14", "G", "27", "G", ""},
             {"OE", "Austria", "47.3", "-13.3", "-1", "EU", "15", "OE", "28", "OE", ""}},
            "LAN.CDX", data::orderSpecs(data::lanLayout()));
  gui::Window& w = open("PREFIXUPDATE");
  shoot(w, "reference-country-grid.png");
  // Record numbers count from 1, so this is the second row above, Heligoland, the one with a value
  // in the last column. Moving before the page change means that the form comes up on that record.
  dynamic_cast<RefEditor&>(w).server()->goTo(2);
  // Pages count from 0: the grid page was added first, so 1 is the form.
  dynamic_cast<RefEditor&>(w).tabControl()->selectIndex(1);
  shoot(w, "reference-country-form.png");
}

// When a member names sort columns, RefBrowse sorts by the first one as it is built and paints its
// caption red and the captions of the others blue.
TEST_F(ReferenceScreenTest, TheDigListEditorShowsItsOrderColumnInRed) {
  // The numbers have one to four digits, so the picture also shows how the column lines them up.
  makeTable("dig_list.dbf", data::digListDefinition(),
            {{"1", "DL1ABC", "Hans", "B36", ""},
             {"12", "DK2XY", "Petra", "P03", ""},
             {"245", "DJ9ZZ", "Karl", "A01", "SK"},
             {"3001", "DF5QQ", "Maria", "C12", ""}},
            "DIG_LIST.CDX",
            {table::OrderSpec("digdig", "DIGNR"), table::OrderSpec("digcall", "CALL_AKT")});
  gui::Window& w = open("DIGLISTEUPDATE");
  shoot(w, "reference-diglist.png");
}

}  // namespace
}  // namespace reference
