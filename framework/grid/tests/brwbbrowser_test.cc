// BRWBBROWSER through the test driver: the layout-changed flag after a drag, and SAVESETTINGS
// writing order and widths into one section of a layout file.
#include "framework/grid/brwbbrowser.h"

#include <gtest/gtest.h>

#include "framework/grid/column_layout.h"
#include "framework/grid/grid_build.h"
#include "framework/grid/tests/layout_fixture.h"
#include "framework/inifile.h"
#include "platform/grid/tests/grid_fixture.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/object_model.h"

namespace framework {
namespace {

using xbase::Symbol;
using xbase::Value;

// The grid's test log has NR, CALLSIGN, BAND, EQSL, NOTE.
const char* const kLogSection =
    "[BrowserLogfile]\r\n"
    "Spalten=4\r\n"
    "Spalte1=Nr,NR,70\r\n"
    "Spalte2=Call,CALLSIGN,70\r\n"
    "Spalte3=Band,BAND,70\r\n"
    "Spalte4=Note,{|s| s:note},70\r\n"
    "Freeze=0\r\n";

class BrwBBrowserTest : public testing::LayoutTest {
 protected:
  static void SetUpTestSuite() {
    grid::registerGridClasses();
    registerBrwBBrowserClass();
    table::registerServerClasses();
  }
  void SetUp() override {
    LayoutTest::SetUp();
    grid::testing::makeLog(work_ / "log.dbf", 5);
    server_.init(Value(work_ / "log.dbf"));
    owner_ = gui::create<gui::Window>();
    owner_->setRect({0, 0, 600, 300});
    owner_->show(gui::SW_SHOWNORMAL);
    grid_ = gui::create<BRWBBROWSER>(owner_.get(), 1);
    grid_->setRect({0, 0, 500, 200});
    grid_->show(gui::SW_SHOW);
    ASSERT_TRUE(grid_->use(server_));
  }
  void TearDown() override {
    grid_->release();
    grid_->destroy();
    owner_->destroy();
    LayoutTest::TearDown();
  }

  // Builds the grid from the layout file's log section.
  void build() { CREATEBBROWSER(*grid_, CREATEBBROWSERINI(kLayout, "BrowserLogfile"), {}, 0); }
  void drag(int fromX, int toX) {
    int y = grid_->captionHeight() / 2;
    driver_.send(*grid_, gui::WM_LBUTTONDOWN, 0, gui::MAKELPARAM(fromX, y));
    driver_.send(*grid_, gui::WM_MOUSEMOVE, gui::MK_LBUTTON, gui::MAKELPARAM(toX, y));
    driver_.send(*grid_, gui::WM_LBUTTONUP, 0, gui::MAKELPARAM(toX, y));
  }
  std::string entry(int n) {
    return INIFILE(kLayout).getString("BrowserLogfile", "Spalte" + std::to_string(n));
  }

  gui::test::Driver driver_;
  table::DbServer server_;
  std::shared_ptr<gui::Window> owner_;
  std::shared_ptr<BRWBBROWSER> grid_;
};

TEST_F(BrwBBrowserTest, AMovedColumnIsSavedInItsNewPlaceWithItsWidth) {
  writeTemplate(kLogSection);
  build();
  EXPECT_FALSE(grid_->layoutChanged());
  drag(2 * 70 + 30, 20);  // BAND onto the first place
  EXPECT_TRUE(grid_->layoutChanged());
  grid_->getOpenColumn(2)->width = 2;
  grid_->getOpenColumn(3)->width = 5;
  grid_->getOpenColumn(4)->width = 90;
  // Called by name as the grid windows do: the property and the method share the name.
  xbase::send(*grid_, Symbol("SAVESETTINGS"), {Value(kLayout), Value("BrowserLogfile")});
  EXPECT_EQ(entry(1), "Band,BAND,70");
  EXPECT_EQ(entry(2), "Nr,NR,5");
  EXPECT_EQ(entry(3), "Call,CALLSIGN,5");
  EXPECT_EQ(entry(4), "Note,{|s| s:note},90");
  EXPECT_EQ(xbase::get(*grid_, Symbol("SAVESETTINGS")), Value(false));
  // The next opening shows the saved order.
  build();
  EXPECT_EQ(grid_->getOpenColumn(1)->fieldSym(), Symbol("BAND"));
  EXPECT_EQ(grid_->getOpenColumn(2)->width, 5);
}

TEST_F(BrwBBrowserTest, AResizeSetsTheFlagAndASaveWithoutChangesRewritesTheEntries) {
  writeTemplate(kLogSection);
  build();
  drag(70, 100);  // the right edge of NR
  EXPECT_TRUE(grid_->layoutChanged());
  grid_->setLayoutChanged(false);
  grid_->saveSettings(kLayout, "BrowserLogfile");
  EXPECT_EQ(entry(1), "Nr,NR,100");
  EXPECT_EQ(entry(2), "Call,CALLSIGN,70");
}

TEST_F(BrwBBrowserTest, ASectionWithoutACountIsRebuiltAloneFromTheStandardLayout) {
  writeTemplate(kLogSection);
  build();
  work_.write("VelCfg/standard.bro",
              "[BrowserLogfile]\r\nSpalten=2\r\nSpalte1=S1,CALLSIGN,40\r\nSpalte2=S2,NR,40\r\n"
              "[BrowserDOK]\r\nSpalten=1\r\nSpalte1=Std,DOK,1\r\n");
  writeLayout("[BrowserDOK]\r\nSpalten=1\r\nSpalte1=Mine,DOK,33\r\n[BrowserLogfile]\r\nx=1\r\n");
  grid_->setLayoutChanged(true);
  grid_->saveSettings(kLayout, "BrowserLogfile");
  EXPECT_FALSE(grid_->layoutChanged());
  INIFILE file(kLayout);
  EXPECT_EQ(file.getString("BrowserDOK", "Spalte1"), "Mine,DOK,33");
  EXPECT_EQ(file.getString("BrowserLogfile", "x"), "");
  EXPECT_EQ(file.getString("BrowserLogfile", "Spalten"), "2");
  // Shown order NR, CALLSIGN, BAND, Note: the two the standard layout names are written; the
  // others have no entry to take their caption from.
  EXPECT_EQ(entry(1), "S2,NR,70");
  EXPECT_EQ(entry(2), "S1,CALLSIGN,70");
  EXPECT_EQ(entry(3), "");
}

}  // namespace
}  // namespace framework
