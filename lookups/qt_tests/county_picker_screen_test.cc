// The US-county picker as the desktop shows it: all counties with the search box, after a state
// was typed. Offscreen; with VELMAR_SCREENSHOT_DIR set the picture is kept there as
// county-picker.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "browse/browse_dialog_classes.h"
#include "browse/search_box.h"
#include "data/small_tables.h"
#include "lookups/lookup_pickers.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "settings/tests/config_fixture.h"
#include "shell/app.h"

namespace lookups {
namespace {

// Shows the county picker offscreen over a small table and checks both its rows and its picture.
// SetUp makes the scratch folder the working folder, copies the layout template there, registers
// the classes and writes the county table, all before a picker exists to read them. The test
// clears the state filter, brings up the search box, types a state and shoots the window. TearDown
// destroys the windows before the working folder changes back.
class CountyPickerScreenTest : public settings::testing::ConfigTest {
 protected:
  // Done for the whole suite because the screen is a fixture member and is built before SetUp.
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  void SetUp() override {
    ConfigTest::SetUp();
    previousWorking_ = os::workingFolder();
    os::setWorkingFolder(scratch_.str());
    // The grid colours come from the shipped layout template.
    os::copyFile(VELMAR_SOURCE_DIR "/resources/velbrows.ini", scratch_.str() + "/velbrows.ini",
                 false);
    shell::registerProgramClasses();
    browse::registerBrowseDialogClasses();
    registerLookupClasses();
    const std::string path = scratch_.str() + "/uscounty.dbf";
    // A fatal failure here skips the test body, but TearDown still runs; previousWorking_ is
    // therefore set before this point.
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::usCountyDefinition())));
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    // State and county share one field, parted by a comma. The test counts these twelve entries,
    // so a change here changes its number too.
    for (const char* entry :
         {"NY,Albany", "NY,Bronx", "NY,Kings", "NY,Queens", "NY,Richmond", "NY,Suffolk",
          "NJ,Bergen", "NJ,Essex", "CA,Alameda", "CA,Los Angeles", "TX,Travis", "WA,King"}) {
      // The new record becomes the current one, and fieldPut then writes into it.
      ASSERT_TRUE(area.append());
      area.fieldPut("USCOUNTY", xbase::Value(entry));
    }
  }
  void TearDown() override {
    gui::destroyAllWindows();
    gui::processPending();
    os::setWorkingFolder(previousWorking_);
    ConfigTest::TearDown();
  }

  int argc = 1;
  char* argv[1] = {nullptr};
  gui::qt::Screen screen{argc, argv};

 private:
  std::string previousWorking_;
};

TEST_F(CountyPickerScreenTest, AllCountiesWithTheSearchBox) {
  auto picker = gui::create<SHOWUSCOUNTIES>(nullptr);
  picker->CLEARSTATEFILTER();
  picker->SHOWSLE();
  picker->searchBox()->setText("NJ");
  picker->editChange(*picker->searchBox());
  ASSERT_NE(picker->grid(), nullptr);
  // Two entries are in NJ, yet all twelve rows stay: text in the search box does not narrow the
  // list.
  EXPECT_EQ(picker->grid()->rows().size(), 12u);
  const QImage image =
      gui::qt::testing::shoot(screen, *picker, scratch_.str(), "county-picker.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(picker->size().width, picker->size().height));
  EXPECT_GT(gui::qt::testing::sampledColours(image), 8u);
}

}  // namespace
}  // namespace lookups
