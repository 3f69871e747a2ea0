// Moving between the entry window's pages by menu command, mouse and key, and the focus that
// comes back to the entry field after each move.
#include <gtest/gtest.h>

#include "platform/gui/multiline_edit.h"
#include "platform/gui/test/driver.h"
#include "qso/entry/side_pages.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/qso_page_helpers.h"

namespace qso::testing {
namespace {

// Drives the entry window's tab control through menu commands, a mouse click, F3 and direct calls,
// then checks which tab is current and where the focus went. The window is opened through the
// shell, so menu items chosen there reach it. Each test starts with the callsign field focused and
// the name field remembered in oCurrentEditField; keeping the two apart shows whether a move gave
// the focus back or left it alone. Pages are looked up by number with madePage, which only looks,
// or tabPage, which makes a missing page.
class EntryTabsTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    xbase::send(*shell, Symbol("_CALLIN"));
    auto* opened = dynamic_cast<CALLINPUT*>(shell->GETCHILD(Symbol("CALLINPUT")));
    // A fatal failure in SetUp keeps the test body from running, so the tests can use `window`
    // unchecked.
    ASSERT_NE(opened, nullptr);
    // Shares the ownership the window already has; a new shared_ptr built from the raw pointer
    // would delete it a second time.
    window = std::static_pointer_cast<CALLINPUT>(opened->shared_from_this());
    CALLINPUT& w = *window;
    w.oCurrentEditField = w.QSO_NAME_VAR;  // the field the operator typed in last
    w.QSO_CALL_VAR->setFocus();
  }
  Symbol current() const { return window->TABCONTROL->currentTab(); }
};

TEST_F(EntryTabsTest, MenuCommandsSelectEnabledTabsAndGiveTheFocusBack) {
  CALLINPUT& w = *window;
  w.TABCONTROL->DISABLE(Value(Symbol("TABQSOCALLBOOK")));
  struct Case {
    const char* command;
    const char* tab;
    bool focusBack;
  };
  // The rows run in order on one window, so a command that selects nothing expects the tab of the
  // row before. TAB4 is the disabled callbook: the tab stays, yet the focus still goes back.
  // TAB12, TAB0 and TABX name no page and leave the focus on the callsign.
  const Case cases[] = {
      {"TAB3", "TABQSOADDDXCC", true},      {"TAB3", "TABQSOADDDXCC", true},  // already there
      {"TAB4", "TABQSOADDDXCC", true},                                        // disabled
      {"TAB11", "TABQSOLOCATOR", true},     {"TAB10", "TABQSODIPLFIELDS", true},
      {"TAB12", "TABQSODIPLFIELDS", false}, {"TAB0", "TABQSODIPLFIELDS", false},
      {"TABX", "TABQSODIPLFIELDS", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    w.QSO_CALL_VAR->setFocus();
    w.oCurrentEditField = w.QSO_NAME_VAR;  // focusing the callsign field records it
    w.MENUCOMMAND(c.command);
    EXPECT_EQ(current(), Symbol(c.tab));
    EXPECT_EQ(w.TABCONTROL->selectedTab(), Symbol(c.tab));
    // The cast gives both branches the type that focused() returns.
    EXPECT_EQ(focused(), c.focusBack ? static_cast<gui::Window*>(w.QSO_NAME_VAR) : w.QSO_CALL_VAR);
  }
}

TEST_F(EntryTabsTest, TheShellsTabMenuReachesTheWindow) {
  ASSERT_TRUE(driver_.chooseMenuItem(*shell, Symbol("TAB7")));
  EXPECT_EQ(current(), Symbol("TABQSOPREVQSO"));
  EXPECT_EQ(focused(), window->QSO_NAME_VAR);
}

TEST_F(EntryTabsTest, ClickingATabMakesItCurrentAndReturnsTheFocus) {
  CALLINPUT& w = *window;
  // Item rectangles count from 0, so index 4 is page 5. With a control 300 high and a tab at top
  // 2, height 20, the click lands at y = 300 - 12 = 288.
  const gui::Rect r = w.TABCONTROL->itemRect(4);
  ASSERT_GT(r.width, 0);
  // The driver counts y up from the bottom edge.
  driver_.click(*w.TABCONTROL,
                {r.left + r.width / 2, w.TABCONTROL->size().height - (r.top + r.height / 2)});
  EXPECT_EQ(w.TABCONTROL->selectedTab(), Symbol("TABQSOQSLMGR"));
  EXPECT_EQ(current(), Symbol("TABQSOQSLMGR"));
  EXPECT_EQ(focused(), w.QSO_NAME_VAR);
}

TEST_F(EntryTabsTest, FirstTabTakesOnlyPageNumbersThatExist) {
  CALLINPUT& w = *window;
  w.QSO_NAME_VAR->setFocus();
  // The numbers just outside 1 to 11, and a negative one: neither tab nor focus may move.
  for (int page : {0, 12, -1}) {
    SCOPED_TRACE(page);
    w.SELFIRSTTAB(page);
    EXPECT_EQ(current(), Symbol("TABQSOIN"));
    EXPECT_EQ(focused(), w.QSO_NAME_VAR);
  }
  w.SELFIRSTTAB(5);
  EXPECT_EQ(current(), Symbol("TABQSOQSLMGR"));
  // Unlike a menu command, a successful call focuses the callsign, not the remembered field.
  EXPECT_EQ(focused(), w.QSO_CALL_VAR);

  // Moves the focus off the callsign first, or the check after SELTAB would pass without SELTAB
  // doing anything.
  w.QSO_NAME_VAR->setFocus();
  w.SELTAB();
  EXPECT_EQ(current(), Symbol("TABQSOIN"));
  EXPECT_EQ(focused(), w.QSO_CALL_VAR);
}

TEST_F(EntryTabsTest, SelTabCiFocusesTheGivenFieldOrElseTheCallsign) {
  CALLINPUT& w = *window;
  // The given field comes first, so that the empty value afterwards has to move the focus back.
  w.SELTABCI(Value::checked(*w.QSO_QTH_VAR));
  EXPECT_EQ(focused(), w.QSO_QTH_VAR);
  xbase::send(w, Symbol("SELTABCI"), {Value()});
  EXPECT_EQ(focused(), w.QSO_CALL_VAR);
}

TEST_F(EntryTabsTest, F3EntersThePageOfTheCurrentTab) {
  CALLINPUT& w = *window;
  struct Case {
    const char* tab;
    gui::Window* focus;
  };
  // Finds the window F3 should focus: the page's BROWSER where that holds a window, otherwise the
  // child named BBRWQSOIN. Asking through tabPage also makes the page.
  auto grid = [&](int n) -> gui::Window* {
    if (gui::Window* g = readIfPresent(w.tabPage(n), "BROWSER").objectAs<gui::Window>()) return g;
    return gui::test::Driver::findChild(*w.tabPage(n), Symbol("BBRWQSOIN"));  // the matrix
  };
  const Case cases[] = {{"TABQSOIN", grid(1)},
                        {"TABQSOPOSTPONE", grid(9)},
                        {"TABQSOPREVQSO", grid(7)},
                        {"TABQSOCALLBOOK", w.QSO_CALL_VAR}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    ASSERT_NE(c.focus, nullptr);
    w.TABCONTROL->SELECTTAB(Symbol(c.tab));
    // Set after SELECTTAB, so that the focus checked below is the work of F3 alone.
    w.QSO_CALL_VAR->setFocus();
    driver_.pressKey(gui::VK_F1 + 2);
    EXPECT_EQ(focused(), c.focus);
  }
  w.TABCONTROL->SELECTTAB(Symbol("TABQSOQSONOTIZ"));
  // Hides the current tab's page behind the tab control's back; SWITCHTOTAB must show it again
  // though the selection has not changed.
  w.tabPage(8)->show(gui::SW_HIDE);
  w.SWITCHTOTAB();
  EXPECT_TRUE(w.tabPage(8)->isVisible());
}

TEST_F(EntryTabsTest, PagesOtherThanTheFormsOwnAreMadeWhenFirstShownOrAskedFor) {
  CALLINPUT& w = *window;
  for (int n = 1; n <= kTabPageCount; ++n) {
    SCOPED_TRACE(n);
    // Only pages 1 and 11 exist once the window is open.
    const bool atOpen = n == 1 || n == 11;
    EXPECT_EQ(w.madePage(n) != nullptr, atOpen);
  }
  // A new contact leaves the pages not made as they are.
  w.QSO_NEU_PB_CLICK();
  EXPECT_EQ(w.madePage(8), nullptr);
  EXPECT_EQ(w.madePage(4), nullptr);

  // Shown: made, visible, and the focus back in the entry field.
  w.MENUCOMMAND("TAB6");
  ASSERT_NE(w.madePage(6), nullptr);
  EXPECT_TRUE(w.madePage(6)->isVisible());
  EXPECT_EQ(focused(), w.QSO_NAME_VAR);
  // Showing page 6 must not make the others along with it.
  EXPECT_EQ(w.madePage(9), nullptr);

  // Asked for: made hidden, with what a cleared contact leaves on it.
  auto* notes = dynamic_cast<TABQSOQSONOTIZ*>(w.tabPage(8));
  ASSERT_NE(notes, nullptr);
  EXPECT_FALSE(notes->isVisible());
  EXPECT_EQ(notes->TITEL2->caption(), std::string(10, ' '));
  EXPECT_EQ(notes->GET_QSONOTIZ()->textValue(), "");
  auto* callbook = dynamic_cast<TABQSOCALLBOOK*>(w.tabPage(4));
  ASSERT_NE(callbook, nullptr);
  EXPECT_FALSE(callbook->CD_FELDER_ALL_BUTTON->isEnabled());
  // A second request, by number or by name, returns the same object.
  EXPECT_EQ(w.tabPage(4), callbook);
  EXPECT_EQ(w.TABCONTROL->GETPAGESYM(Symbol("TABQSOCALLBOOK")), callbook);
  // Making a hidden page must not take the focus from the entry field.
  EXPECT_EQ(focused(), w.QSO_NAME_VAR);

  // Every page by name; a destroyed page is not made again.
  EXPECT_EQ(w.GETTABPAGES().size(), std::size_t(kTabPageCount));
  for (int n = 1; n <= kTabPageCount; ++n) EXPECT_NE(w.madePage(n), nullptr) << n;
  w.madePage(5)->destroy();
  EXPECT_EQ(w.tabPage(5), nullptr);
}

TEST_F(EntryTabsTest, TabMarksComeAndGo) {
  CALLINPUT& w = *window;
  // Set once by message and cleared once by direct call, so both ways in are covered; image 0 is
  // the unmarked state.
  xbase::send(w, Symbol("SETTABICON"), {Value("TABQSOPOSTPONE"), Value(1)});
  EXPECT_EQ(w.TABCONTROL->tabImage(Symbol("TABQSOPOSTPONE")), 1);
  w.SETTABICON("TABQSOPOSTPONE", 0);
  EXPECT_EQ(w.TABCONTROL->tabImage(Symbol("TABQSOPOSTPONE")), 0);
}

}  // namespace
}  // namespace qso::testing
