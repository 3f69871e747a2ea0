// The worked-callsign list opened from the spot list: the scope of a spot, the count in the
// caption, "Check Band" kept in the configuration, the grey menu entries, the layout question,
// the colour dialog and the placement.
#include "cluster/worked_calls.h"

#include <gtest/gtest.h>

#include "browse/colour_dialog.h"
#include "cluster/tests/spotted_views_fixture.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/menu_helpers.h"
#include "platform/gui/buttons.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"

namespace cluster {
namespace {

using xbase::Symbol;

class WorkedCallsTest : public testing::SpottedViewsTest {
 protected:
  // The list with `s` selected, and the worked-callsign window opened on it.
  PKTWORKEDCALLUPDATE& openWorked(PKTNEWDXCC& list) {
    xbase::send(list, Symbol("DXWORKEDCALLPB"));
    auto* w = child<PKTWORKEDCALLUPDATE>("PKTWORKEDCALLUPDATE");
    EXPECT_NE(w, nullptr);
    return *w;
  }
  void select(PKTNEWDXCC& list, int row) { list.list()->selectRow(row); }
};

TEST_F(WorkedCallsTest, TheScopeIsTheBareCallAndTheBandOfTheSpot) {
  struct Case {
    const char* call;
    const char* qrg;
    std::string scopeCall;
    std::string band;
  } cases[] = {
      {"EA8/DL1AA/P", "14.0250", "DL1AA     ", " 20"},
      {"AB1CDEFGHIJ", "7.0100", "AB1CDEFGHI", " 40"},
      {"DL1AA", "99.0000", "DL1AA     ", "  0"},
  };
  for (const Case& c : cases) {
    const WorkedCallScope scope = workedCallScope(c.call, c.qrg);
    EXPECT_EQ(scope.call, c.scopeCall) << c.call;
    EXPECT_EQ(scope.band, c.band) << c.call;
  }
}

TEST_F(WorkedCallsTest, TheCaptionCountsTheScopedQsos) {
  PKTNEWDXCC& list = openList();
  list.ADDCALLSIGN(spot("DL1AA", "99.0000", "DL"));
  list.ADDCALLSIGN(spot("EA8/DL1AA/P", "14.0250", "DL"));
  select(list, 0);
  PKTWORKEDCALLUPDATE& w = openWorked(list);
  EXPECT_EQ(w.caption(), "Packet Radio - Worked Callsigns: 2");  // all bands
  EXPECT_FALSE(enabled(list, "DXWORKEDCALLPB"));
  EXPECT_EQ(w.log()->orderInfo(table::DBOI_NAME).asString(), "LOG12");
  EXPECT_FALSE(w.grid()->editable);  // the list only shows the log
  for (const char* grey : {"TAB1", "TAB2", "DATENSATZSUCHE"})
    EXPECT_FALSE(framework::MENUISENABLED(w.menu().get(), Symbol(grey))) << grey;

  w.bandCheck()->setValue(xbase::Value(true));
  xbase::send(list, Symbol("DXWORKEDCALLPB"));
  EXPECT_EQ(w.caption(), "Packet Radio - Worked Callsigns: 1");
  select(list, 1);  // a frequency in no band
  list.DXWORKEDCALLPB();
  EXPECT_EQ(w.caption(), "Packet Radio - Worked Callsigns: 0");
  EXPECT_EQ(child<PKTWORKEDCALLUPDATE>("PKTWORKEDCALLUPDATE"), &w);  // one window per list
  EXPECT_TRUE(driver.close(w));
  EXPECT_TRUE(enabled(list, "DXWORKEDCALLPB"));
}

TEST_F(WorkedCallsTest, CheckBandIsStoredAndTheNextWindowOpensSo) {
  PKTNEWDXCC& list = openList();
  list.ADDCALLSIGN(spot("DL1AA", "14.0250", "DL"));
  select(list, 0);
  for (bool ticked : {true, false}) {
    PKTWORKEDCALLUPDATE& w = openWorked(list);
    EXPECT_EQ(w.bandCheck()->checked(), !ticked) << ticked;
    w.bandCheck()->setValue(xbase::Value(ticked));
    EXPECT_TRUE(driver.close(w));
    EXPECT_TRUE(enabled(list, "DXWORKEDCALLPB"));
    EXPECT_NE(configText().find(ticked ? "PacketPWCband=YES" : "PacketPWCband=NO"),
              std::string::npos);
    EXPECT_NE(configText().find("PacketWorkedCall="), std::string::npos);
  }
}

TEST_F(WorkedCallsTest, WithoutASelectedSpotTheWholeLogShowsAndTheButtonStays) {
  PKTNEWDXCC& list = openList();
  list.ADDCALLSIGN(spot("DL1AA", "14.0250", "DL"));
  list.list()->setFocus();
  driver.pressKey(gui::VK_DOWN);  // the first key enables the buttons
  select(list, -1);
  ASSERT_TRUE(enabled(list, "DXWORKEDCALLPB"));
  PKTWORKEDCALLUPDATE& w = openWorked(list);
  EXPECT_EQ(w.caption(), "Worked Callsigns");
  EXPECT_EQ(w.log()->orderKeyCount(), 9u);
  EXPECT_TRUE(enabled(list, "DXWORKEDCALLPB"));
  select(list, 0);
  list.DXWORKEDCALLPB();
  EXPECT_EQ(w.caption(), "Packet Radio - Worked Callsigns: 2");
}

TEST_F(WorkedCallsTest, AMovedColumnAsksOnceAndNoKeepsTheLayout) {
  PKTNEWDXCC& list = openList();
  for (int answer : {gui::IDNO, gui::IDYES}) {
    PKTWORKEDCALLUPDATE& w = openWorked(list);
    const std::string before = folder.read("VelCfg/Standard.bro");
    ASSERT_TRUE(w.grid()->userResizeColumn(2, 150));
    driver.expectMessageBox({lang::text(2290), lang::text(1876)}, answer);
    w.SAVEBROWSERSETTINGS();
    EXPECT_TRUE(driver.close(w));  // no second question
    EXPECT_TRUE(driver.expectationsMet());
    if (answer == gui::IDNO)
      EXPECT_EQ(folder.read("VelCfg/Standard.bro"), before);
    else
      EXPECT_NE(folder.read("VelCfg/Standard.bro"), before);
  }
}

TEST_F(WorkedCallsTest, TheColourDialogWorksOnTheListsSectionWithThreeFrozenColumns) {
  PKTNEWDXCC& list = openList();
  PKTWORKEDCALLUPDATE& w = openWorked(list);
  driver.expectDialog(Symbol("K_BROWSERCOLOR"), [](gui::DialogWindow& d) {
    auto& dialog = dynamic_cast<browse::K_BROWSERCOLOR&>(d);
    EXPECT_EQ(dialog.section(), "BrowserPktPWC");
    EXPECT_EQ(dialog.frozen(), 3u);
    d.endDialog(0);
  });
  driver.run([&] { xbase::send(w, Symbol("_BROWSERCOLOR")); });
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(WorkedCallsTest, ARepaintGivesTheGridTheFocusUnlessAnotherWindowHasIt) {
  PKTNEWDXCC& list = openList();
  PKTWORKEDCALLUPDATE& w = openWorked(list);
  list.list()->setFocus();
  driver.send(w, gui::WM_PAINT);
  EXPECT_TRUE(list.list()->hasFocus());
  w.setFocus();
  driver.send(w, gui::WM_PAINT);
  EXPECT_TRUE(w.grid()->hasFocus());
}

TEST_F(WorkedCallsTest, AWindowClosedMaximisedReopensMaximised) {
  PKTNEWDXCC& list = openList();
  PKTWORKEDCALLUPDATE& first = openWorked(list);
  first.show(gui::SW_SHOWMAXIMIZED);
  EXPECT_TRUE(driver.close(first));
  EXPECT_TRUE(openWorked(list).zoomed());
}

}  // namespace
}  // namespace cluster
