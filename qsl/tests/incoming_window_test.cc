// The incoming-QSL window opened from the shell's menu on a small log: caption and marks, the
// search box, the status commands in both languages, the radio groups, the tab commands and the
// deleted-record setting of the rest of the program.
#include "qsl/qsl_eingang.h"

#include "browse/search_box.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/toolbar.h"
#include "platform/lang/texts.h"
#include "platform/table/table_settings.h"
#include "qsl/tests/qsl_fixture.h"

namespace qsl {
namespace {

using xbase::Symbol;
using xbase::Value;

// Opens the window through the shell's menu and reads it from three sides: the window's current
// record, its controls, and the stored table through the fixture's stored().
class IncomingWindowTest : public testing::QslTest {
 protected:
  // Gives back the shell's current child, or null with a failure noted if that is another kind of
  // window. ASSERT_ can't be used in a method that returns a value, so callers test the pointer
  // themselves before using it.
  QSL_EINGANG* open() {
    choose("_QSLEINGANG");
    auto* w = dynamic_cast<QSL_EINGANG*>(shell->CURRENTCHILD());
    EXPECT_NE(w, nullptr);
    return w;
  }
  // Reads the field of the QSO the window stands on. Trailing blanks are cut, so an empty state
  // compares equal to "".
  std::string at(QSL_EINGANG& w, const char* field) { return xbase::TRIM(w.fieldText(field)); }
  std::uint32_t recno(QSL_EINGANG& w) { return w.server()->recNo(); }
  // Null if the control is missing or is no radio button. The tests that loop over names rely on
  // the names being right.
  gui::RadioButton* radio(QSL_EINGANG& w, const char* name) {
    return dynamic_cast<gui::RadioButton*>(gui::test::Driver::findChild(w, Symbol(name)));
  }
  std::string statusMessage() const { return shell->statusBar()->message(); }
};

TEST_F(IncomingWindowTest, OpensFromTheMenuOnTheFirstCallsignWithTheMarksInTheCaption) {
  // Read before the window opens, so that the comparison further down would show a change made by
  // the opening itself.
  const bool hiddenBefore = !table::deletedVisible();
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->caption(), "QSL Eingang - Marked QSOs: 3");
  EXPECT_EQ(at(*w, "CALLSIGN"), "DL1ABC");
  EXPECT_EQ(at(*w, "PREFIX"), "");
  // The deleted QSO is not shown; the program-wide setting is not touched.
  EXPECT_EQ(!table::deletedVisible(), hiddenBefore);
  // A grid row's id is its record number, and record 6 is the deleted QSO of the log.
  for (const grid::Row& row : w->pageGrid()->rows()) EXPECT_NE(row.id, 6u);
  EXPECT_EQ(gui::test::Driver::findChild(*w, Symbol("QSLIMGPB"))->caption(), "Qsl\r\nImg");
}

TEST_F(IncomingWindowTest, TheSearchBoxFollowsTheTypedCallsignKeyByKey) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w && w->searchBox());
  driver.run([&] { w->DATENSATZSUCHE(); });
  ASSERT_TRUE(w->searchBox()->hasFocus());
  // Each key searches at once: "k" alone already moves to K1ZZ. The backspace then empties the
  // box, so that "dl1" starts a new search instead of continuing as "kdl1".
  driver.typeKeys("k");
  EXPECT_EQ(at(*w, "CALLSIGN"), "K1ZZ");
  driver.typeKeys("\b");
  driver.typeKeys("dl1");
  EXPECT_EQ(w->searchBox()->currentText(), "DL1");
  EXPECT_EQ(at(*w, "CALLSIGN"), "DL1ABC");
  EXPECT_EQ(recno(*w), 3u);
  // A hit leaves a single blank in the status bar. The miss after "q" puts text 2242 there
  // instead, keeps the typed "DL1Q" in the box and leaves the window on record 3, the last hit.
  EXPECT_EQ(statusMessage(), " ");
  driver.typeKeys("q");
  EXPECT_EQ(recno(*w), 3u);
  EXPECT_EQ(statusMessage(), lang::text(2242));
  EXPECT_EQ(w->searchBox()->currentText(), "DL1Q");
  ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
  EXPECT_TRUE(w->pageGrid()->hasFocus());
}

// One key press and the letter it should leave. The language goes into DEF_LANGUAGE, and the same
// key can write another letter under it: Alt+A gives "A" under 1 and "S" under 2.
struct StatusCase {
  int language;
  int vk;
  bool alt;
  const char* field;
  const char* letter;
};

TEST_F(IncomingWindowTest, EachStatusKeyWritesItsOneFieldInTheInterfaceLanguage) {
  // The cases run on one log and build on each other. DL1ABC starts with "J" in both fields; EQSL
  // then goes E, J, R, Y, N and GQSL goes A, J, S, Y, N. No case finds its letter already there,
  // so a key that does nothing fails. Keep this property when adding or reordering cases. Function
  // keys are counted from F1, so + 8 is F9 and + 7 is F8.
  const StatusCase cases[] = {
      {1, gui::VK_F1 + 8, false, "EQSL", "E"},
      {1, 'A', true, "GQSL", "A"},
      {1, gui::VK_F1 + 7, false, "GQSL", "J"},
      {1, 'W', true, "EQSL", "J"},
      {2, gui::VK_F1 + 8, false, "EQSL", "R"},
      {2, 'A', true, "GQSL", "S"},
      {2, gui::VK_F1 + 7, false, "GQSL", "Y"},
      {2, 'W', true, "EQSL", "Y"},
      {1, 'Q', true, "GQSL", "N"},
      {2, 'N', true, "EQSL", "N"},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.letter);
    // The language is set before the window opens, and the window is opened anew for each case.
    settings::definitions().DEF_LANGUAGE = std::uint8_t(c.language);
    QSL_EINGANG* w = open();
    ASSERT_TRUE(w);
    const std::string other = c.field == std::string("EQSL") ? "GQSL" : "EQSL";
    // The other field holds whatever the earlier cases left in it, so it is compared with its own
    // value before the key and not with a fixed letter.
    const std::string otherBefore = at(*w, other.c_str());
    ASSERT_TRUE(driver.pressKey(c.vk, {.alt = c.alt}));
    EXPECT_EQ(at(*w, c.field), c.letter);
    EXPECT_EQ(at(*w, other.c_str()), otherBefore);
    EXPECT_EQ(at(*w, "SQSL"), "M");
    EXPECT_EQ(at(*w, "LOTW_STATE"), "");
    ASSERT_TRUE(driver.close(*w));
    // Read from the table after the close, which shows that the letter reached the log and not
    // just the window's record.
    EXPECT_EQ(stored(3, c.field), c.letter);
  }
}

// What the operator sees of the QSO a command just changed: the form's edit, the grid's cell and
// the radio group show the new letter at once, not the one from before.
TEST_F(IncomingWindowTest, AStatusCommandOrMarkShowsAtOnceInTheFormTheGridAndTheRadios) {
  settings::definitions().DEF_LANGUAGE = 2;
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  framework::BRWBBROWSER* g = w->pageGrid();
  ASSERT_TRUE(g);
  // DL1ABC: GQSL "J", EQSL "J", SQSL "M".
  auto cell = [&](const char* field) {
    const int row = g->cursorRow();
    const int position = g->positionOf(*g->findColumn(Symbol(field)));
    if (row < 0 || position < 1) return std::string("?");
    return xbase::TRIM(g->rows().at(std::size_t(row)).cells.at(std::size_t(position - 1)).text);
  };
  // Wide enough that the grid shows its QSL columns.
  w->setSize({6000, w->size().height});
  ASSERT_EQ(cell("EQSL"), "J");
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 8));  // F9: card received
  EXPECT_EQ(cell("EQSL"), "R");
  EXPECT_TRUE(radio(*w, "QSLINRECEIVEDRB")->checked());
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 9));  // F10: the mark goes
  EXPECT_EQ(cell("SQSL"), "");
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  // Looks on page 2 alone, so that the form's edit is read and not another control of the window.
  // tabPage counts from 1, while selectedIndex of the tab control counts from 0.
  auto edit = [&](const char* field) {
    auto* e = dynamic_cast<gui::Edit*>(gui::test::Driver::findChild(*w->tabPage(2), Symbol(field)));
    return e ? xbase::TRIM(e->currentText()) : std::string("?");
  };
  ASSERT_EQ(edit("GQSL"), "J");
  ASSERT_TRUE(driver.pressKey('A', {.alt = true}));  // card sent
  EXPECT_EQ(edit("GQSL"), "S");
  EXPECT_TRUE(radio(*w, "QSLOUTSENTRB")->checked());
  EXPECT_EQ(radio(*w, "QSLOUTSENTRB")->textColor(), gui::predefinedColor(gui::COLORRED).value);
  ASSERT_TRUE(driver.pressKey('N', {.alt = true}));  // no incoming card
  EXPECT_EQ(edit("EQSL"), "N");
  EXPECT_TRUE(radio(*w, "QSLINNONERB")->checked());
  // Leaving the form stores nothing old over the letters.
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(stored(3, "GQSL"), "S");
  EXPECT_EQ(stored(3, "EQSL"), "N");
}

TEST_F(IncomingWindowTest, F10TogglesTheMarkAndTheCountNeverGoesBelowZero) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  // The count starts at 0 although DL1ABC carries a mark. Removing that mark would take it to -1,
  // and the caption must stay at 0. Setting the mark again gives 1, and clearing the "#" of record
  // 4 brings it back to 0.
  w->SETMARKEDQSO(0);
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 9));  // DL1ABC "M" -> blank
  EXPECT_EQ(at(*w, "SQSL"), "");
  EXPECT_EQ(w->caption(), "QSL Eingang - Marked QSOs: 0");
  EXPECT_EQ(stored(3, "SQSL"), "");
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 9));
  EXPECT_EQ(at(*w, "SQSL"), "M");
  EXPECT_EQ(w->caption(), "QSL Eingang - Marked QSOs: 1");
  // Another window's mark counts as marked for the toggle.
  ASSERT_TRUE(w->server()->goTo(4));
  w->QSLSELECTQSO();
  EXPECT_EQ(at(*w, "SQSL"), "");
  EXPECT_EQ(w->GETMARKEDQSO(), 0u);
}

TEST_F(IncomingWindowTest, UnmarkClearsEveryShownMarkAndStaysOnTheQso) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  // Starts away from the first QSO, because clearing the marks has to go through the shown records
  // and come back to this one.
  ASSERT_TRUE(w->server()->goTo(7));
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("QSLUNSELECTQSO")));
  EXPECT_EQ(recno(*w), 7u);
  EXPECT_EQ(w->caption(), "QSL Eingang - Marked QSOs: 0");
  // Three records, as many as the caption counts on opening. The "#" of record 4 stays, unlike
  // with F10, which clears such a mark on the current QSO.
  for (std::uint32_t r : {2u, 3u, 5u}) EXPECT_EQ(stored(r, "SQSL"), "") << r;
  EXPECT_EQ(stored(4, "SQSL"), "#");
  EXPECT_EQ(stored(6, "SQSL"), "M");  // deleted: left as it is
}

TEST_F(IncomingWindowTest, TheRadioGroupsFollowTheQsoAndWriteOnClick) {
  settings::definitions().DEF_LANGUAGE = 2;
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  // K1ZZ: GQSL "S", EQSL "J".
  w->pageGrid()->setFocus();
  // In the window's order K1ZZ is the fifth QSO, after DL1ABC, EA8/DL1ABC, DL1XYZ and F5AA/P, so
  // four steps down reach it. Further down, one step and then three more from the top lead to the
  // same row.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(driver.pressKey(gui::VK_DOWN));
  ASSERT_EQ(at(*w, "CALLSIGN"), "K1ZZ");
  const std::uint32_t red = gui::predefinedColor(gui::COLORRED).value;
  const std::uint32_t black = gui::predefinedColor(gui::COLORBLACK).value;
  // "S" in GQSL chooses the sent button and "J" in EQSL the awaited one. Checked state and red
  // text have to agree, with one button chosen in each group.
  const std::pair<const char*, bool> expected[] = {
      {"QSLOUTSENTRB", true},     {"QSLOUTSENDRB", false},  {"QSLOUTNORB", false},
      {"QSLINRECEIVEDRB", false}, {"QSLINAWAITEDRB", true}, {"QSLINNONERB", false}};
  for (const auto& [name, chosen] : expected) {
    gui::RadioButton* b = radio(*w, name);
    ASSERT_TRUE(b) << name;
    EXPECT_EQ(b->textColor(), chosen ? red : black) << name;
    EXPECT_EQ(b->checked(), chosen) << name;
  }
  // DL1ABC under EA8: no incoming state at all, so no incoming button is chosen.
  w->pageGrid()->goTop();
  ASSERT_TRUE(driver.pressKey(gui::VK_DOWN));
  ASSERT_EQ(at(*w, "PREFIX"), "EA8");
  for (const char* name : {"QSLINRECEIVEDRB", "QSLINAWAITEDRB", "QSLINNONERB"}) {
    EXPECT_FALSE(radio(*w, name)->checked()) << name;
    EXPECT_EQ(radio(*w, name)->textColor(), black) << name;
  }
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.pressKey(gui::VK_DOWN));
  ASSERT_EQ(at(*w, "CALLSIGN"), "K1ZZ");
  gui::RadioButton* none = radio(*w, "QSLOUTNORB");
  // The click lands just inside the button's corner. It writes GQSL alone, moves the red from the
  // sent button to this one and hands the focus back to the grid, so the arrow keys go on working
  // there.
  ASSERT_TRUE(driver.click(*none, {3, 3}));
  EXPECT_EQ(at(*w, "GQSL"), "N");
  EXPECT_EQ(at(*w, "EQSL"), "J");
  EXPECT_EQ(none->textColor(), red);
  EXPECT_EQ(radio(*w, "QSLOUTSENTRB")->textColor(), black);
  EXPECT_TRUE(w->pageGrid()->hasFocus());
}

TEST_F(IncomingWindowTest, ACardStateTypedIntoTheGridOrTheFormShowsInTheRadioGroups) {
  settings::definitions().DEF_LANGUAGE = 2;
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  w->setSize({6000, w->size().height});
  framework::BRWBBROWSER* g = w->pageGrid();
  ASSERT_TRUE(g);
  // DL1ABC: GQSL "J", EQSL "J".
  const std::uint32_t red = gui::predefinedColor(gui::COLORRED).value;
  const std::pair<const char*, const char*> edits[] = {{"EQSL", "QSLINRECEIVEDRB"},
                                                       {"GQSL", "QSLOUTSENTRB"}};
  for (const auto& [field, button] : edits) {
    // The edit opens on the current column, so the column is chosen first. Return ends the edit,
    // and the radio group is expected to have followed by then.
    ASSERT_TRUE(g->setCurrentColumn(g->positionOf(*g->findColumn(Symbol(field)))));
    ASSERT_TRUE(g->beginEdit());
    g->editor()->setText(field == std::string("EQSL") ? "R" : "S");
    ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
    EXPECT_TRUE(radio(*w, button)->checked()) << field;
    EXPECT_EQ(radio(*w, button)->textColor(), red) << field;
  }
  // And typed into the form's field, once it is left.
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  auto* eqsl =
      dynamic_cast<gui::Edit*>(gui::test::Driver::findChild(*w->tabPage(2), Symbol("EQSL")));
  ASSERT_TRUE(eqsl);
  eqsl->setFocus();
  // The old letter is selected so that the typed one replaces it. The small "n" arrives as "N",
  // and Tab takes the focus away, which is what stores the field.
  eqsl->setSelection({0, 1});
  driver.typeKeys("n");
  ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
  EXPECT_EQ(at(*w, "EQSL"), "N");
  EXPECT_TRUE(radio(*w, "QSLINNONERB")->checked());
  EXPECT_EQ(radio(*w, "QSLINNONERB")->textColor(), red);
}

TEST_F(IncomingWindowTest, NavigationAndAPrintCommandRunFromTheMenu) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("GOBOTTOM")));
  EXPECT_EQ(at(*w, "CALLSIGN"), "OE5XX");
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("GOTOP")));
  EXPECT_EQ(at(*w, "CALLSIGN"), "DL1ABC");
  // The answer has to be waiting before the command runs, since the command itself opens the
  // dialog. An empty list means that no form is chosen, so the test shows that the menu entry gets
  // as far as asking for one.
  driver.expectFileDialog({});
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_QSL_DRUCK_BURO")));
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(IncomingWindowTest, ARefreshNoticeRereadsTheStatesAndLeavesTheButtonsEnabled) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  // 7 differs from the 3 marks counted on opening, so the caption shows that the current count was
  // used and the log was not counted again.
  w->SETMARKEDQSO(7);
  // Another window booked the card of this QSO.
  w->server()->fieldPut(Value("EQSL"), Value("E"));
  w->server()->notify(-1);
  EXPECT_EQ(w->caption(), "QSL Eingang - Marked QSOs: 7");
  EXPECT_TRUE(radio(*w, "QSLINRECEIVEDRB")->checked());
  for (const char* name : {"QSLOUTSENTRB", "QSLINRECEIVEDRB", "QSLINNONERB"})
    EXPECT_TRUE(radio(*w, name)->isEnabled()) << name;
}

TEST_F(IncomingWindowTest, TheToolbarRaisesTheMenusCommandsBesideTheSearchBox) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w && w->toolBar());
  gui::ToolBar& bar = *w->toolBar();
  std::vector<int> commands;
  for (int i = 0; i < bar.buttonCount(); ++i) commands.push_back(bar.button(i).commandId);
  // The ids are the menu's own, in button order: 23872 is the entry that is disabled through the
  // menu at the end.
  EXPECT_EQ(commands, (std::vector<int>{23854, 23855, 23856, 23857, 23859, 23860, 23872, 23899}));
  // The search label and box come after the eight buttons, in the toolbar's pixels.
  EXPECT_EQ(w->searchLabel()->rect().left, 200);
  // The label starts at pixel 200 and the box follows directly on it. The last button, index 7,
  // has to end before 200, or it would lie under the label.
  EXPECT_EQ(w->searchBox()->rect().left, 200 + w->searchLabel()->rect().width);
  EXPECT_GT(bar.buttonRect(7).left + bar.buttonRect(7).width, 0);
  EXPECT_LT(bar.buttonRect(7).left + bar.buttonRect(7).width, 200);
  // Clicks by command id and then drains the queue, so that the command has run before the checks.
  // The result is false when the bar refuses the click, as with a grey button.
  auto press = [&](int command) {
    const bool pressed = bar.click(bar.commandToIndex(command));
    driver.drain();
    return pressed;
  };
  // "Mark a QSO": DL1ABC's mark goes, the caption counts one less.
  ASSERT_TRUE(press(23872));
  EXPECT_EQ(at(*w, "SQSL"), "");
  EXPECT_EQ(w->caption(), "QSL Eingang - Marked QSOs: 2");
  // 23857 goes to the last QSO. 23860 and 23859 switch to the form page and back to the grid page,
  // as TAB2 and TAB1 do in the menu.
  ASSERT_TRUE(press(23857));
  EXPECT_EQ(at(*w, "CALLSIGN"), "OE5XX");
  ASSERT_TRUE(press(23860));
  EXPECT_EQ(w->tabControl()->selectedIndex(), 1);
  ASSERT_TRUE(press(23859));
  EXPECT_EQ(w->tabControl()->selectedIndex(), 0);
  // A button shows grey while its menu entry is.
  for (int i = 0; i < bar.buttonCount(); ++i) EXPECT_TRUE(bar.buttonEnabled(i)) << i;
  w->menu()->enableItem(23872, false);
  EXPECT_FALSE(bar.buttonEnabled(bar.commandToIndex(23872)));
  EXPECT_FALSE(press(23872));
  // The mark was cleared by the first press, so a command that ran in spite of the grey button
  // would have set "M" again.
  EXPECT_EQ(at(*w, "SQSL"), "");
}

TEST_F(IncomingWindowTest, ACellStillBeingEditedAtTheCloseReachesTheLog) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  framework::BRWBBROWSER* g = w->pageGrid();
  ASSERT_TRUE(g);
  // The record number is kept while the window is open, because the table is read after the close,
  // when the window can no longer be asked.
  const std::uint32_t record = recno(*w);
  ASSERT_TRUE(g->setCurrentColumn(g->positionOf(*g->findColumn(Symbol("AZEIT")))));
  ASSERT_TRUE(g->beginEdit());
  g->editor()->setText("23:45");
  // No Return is pressed before this: the close itself has to end the edit and store the text.
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(stored(record, "AZEIT"), "23:45");
}

TEST_F(IncomingWindowTest, TabCommandsSwitchPagesAndClosingKeepsThePlacement) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  gui::TabControl* tabs = w->tabControl();
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->selectedIndex(), 0);
  // Choosing the page that is already open must leave it open; index 0 is expected again.
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB1")));
  EXPECT_EQ(tabs->selectedIndex(), 0);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  EXPECT_EQ(tabs->selectedIndex(), 1);
  gui::Window* prefix = gui::test::Driver::findChild(*w->tabPage(2), Symbol("PREFIX"));
  ASSERT_TRUE(prefix);
  EXPECT_TRUE(prefix->hasFocus());
  ASSERT_TRUE(driver.close(*w));
  // The key is filled when the window closes. Its content depends on the placement, so it is just
  // checked for not being empty.
  EXPECT_NE(ini->getString("WindowPos", "IncomingQsl"), "");
}

}  // namespace
}  // namespace qsl
