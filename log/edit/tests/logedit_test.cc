// The log editor end to end on a 1234-QSO log: opening, the caption, the search box in callsign
// order, marks, delete and recall, the cell edits of the grid page and the form page, and the
// close that gives everything back.
#include "log/edit/logedit.h"

#include <algorithm>

#include "browse/search_box.h"
#include "framework/global_store.h"
#include "log/edit/tests/logedit_fixture.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/edit.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/test/driver.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/date.h"
#include "platform/xbase/settings.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "shell/packet_dxcc.h"

namespace logbook {
namespace {

using testing::kQsos;

class LogEditWindowTest : public testing::LogEditTest {};

TEST_F(LogEditWindowTest, OpensOnTheLastRecordWithTheGridPageAndDeletedQsosShownHereOnly) {
  const table::HideDeletedGuard hidden;
  auto w = open();
  EXPECT_EQ(w->caption(), caption(kQsos));
  EXPECT_EQ(w->server()->recNo(), kQsos);
  ASSERT_TRUE(w->gridPage() && w->formPage());
  EXPECT_EQ(w->tabControl()->selectedIndex(), 0);
  EXPECT_FALSE(w->searchBox()->isVisible());
  EXPECT_FALSE(w->searchLabel()->isVisible());
  EXPECT_FALSE(w->control("PUSH_CB_SEL")->isEnabled());
  // Record 10 is deleted: this window reaches it, the process-wide setting stays as it was.
  ASSERT_TRUE(w->server()->goTo(9));
  w->server()->skip(1);
  EXPECT_EQ(w->server()->recNo(), 10u);
  EXPECT_FALSE(table::deletedVisible());
  w->server()->goTo(10);
  w->showRecordCaption();
  EXPECT_EQ(w->caption(), caption(10, " -> " + lang::text(2229)));
  ASSERT_TRUE(driver.close(*w));
  EXPECT_FALSE(table::deletedVisible());
}

TEST_F(LogEditWindowTest, TheSearchBoxWorksInCallsignOrderOnly) {
  auto w = open();
  TABLOGFILEBROWSE& page = *w->gridPage();
  page.sortByCallsign(true);
  EXPECT_TRUE(w->searchBox()->isVisible());
  EXPECT_TRUE(w->searchBox()->isEnabled());
  w->DATENSATZSUCHE();
  ASSERT_TRUE(w->searchBox()->hasFocus());
  driver.typeKeys("dl");
  // The first DL call in callsign, date and time order is DL1ABC of record 1.
  EXPECT_EQ(w->server()->recNo(), 1u);
  EXPECT_EQ(statusMessage(), ".");
  EXPECT_EQ(w->caption(), caption(1));
  driver.typeKeys("q");
  EXPECT_EQ(w->server()->recNo(), 1u);
  EXPECT_EQ(statusMessage(), lang::text(1895));
  driver.pressKey(gui::VK_BACK);
  EXPECT_EQ(statusMessage(), ".");
  page.sortByCallsign(false);
  EXPECT_FALSE(w->searchBox()->isVisible());
  EXPECT_FALSE(w->searchBox()->isEnabled());
}

// A log whose index file holds no callsign order (none at all here) cannot be sorted by
// callsign: the operator is told, the log stays in record order, and the captions and the
// search box do not claim otherwise.
TEST_F(LogEditWindowTest, WithoutTheCallsignOrderTheLogStaysInRecordOrder) {
  std::filesystem::remove(folder / "VELMARW.cdx");
  auto w = open();
  w->server()->goTo(700);
  driver.expectMessageBox({.text = "no callsign order"}, gui::IDOK);
  w->gridPage()->sortByCallsign(true);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_FALSE(w->searchBox()->isVisible());
  EXPECT_FALSE(w->searchBox()->isEnabled());
  const grid::Column* date = grid(*w).findColumn(xbase::Symbol("DATUM"));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->captionForeground, gui::predefinedColor(gui::COLORRED));
  EXPECT_EQ(w->server()->recNo(), 700u);
  w->server()->skip(1);
  EXPECT_EQ(w->server()->recNo(), 701u);
  ASSERT_TRUE(driver.close(*w));
}

// Letters typed in small letters into the grid take the case the entry form gives them: the
// search box, which turns what it is given into capitals, then finds the QSO. A power keeps
// what was typed, as the form keeps letters there.
TEST_F(LogEditWindowTest, ACallsignTypedInSmallLettersInTheGridIsStoredInCapitals) {
  settings::definitions().DEF_BRW_SEL_MODE = "1";
  auto w = open();
  framework::BRWBBROWSER& g = grid(*w);
  struct Case {
    const char *field, *typed, *stored;
  } cases[] = {{"CALLSIGN", "zz9xyz", "ZZ9XYZ"},
               {"OP_NAME", "j\u00fcrgen", "J\u00fcrgen"},
               {"PWR", "1k5", "1k5"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(g.goToRecord(4));
    ASSERT_TRUE(toColumn(*w, c.field)) << c.field;
    ASSERT_TRUE(g.beginEdit());
    driver.typeKeys(c.typed);
    ASSERT_TRUE(g.commitEdit());
    EXPECT_EQ(stored(4, c.field), c.stored);
  }
  TABLOGFILEBROWSE& page = *w->gridPage();
  page.sortByCallsign(true);
  w->DATENSATZSUCHE();
  driver.typeKeys("zz9x");
  EXPECT_EQ(w->server()->recNo(), 4u);
  EXPECT_EQ(statusMessage(), ".");
  ASSERT_TRUE(driver.close(*w));
}

TEST_F(LogEditWindowTest, MarksGiveBackWhatSqslHeldAndAForeignHashBecomesBlank) {
  auto w = open();
  table::DbServer& log = *w->server();
  log.goTo(3);
  w->_LE_MARK();
  EXPECT_EQ(stored(3, "SQSL"), "#");
  w->_LE_MARK();
  EXPECT_EQ(stored(3, "SQSL"), "M");
  EXPECT_TRUE(w->markedRecords().empty());

  log.goTo(5);
  w->_LE_MARK();
  EXPECT_EQ(stored(5, "SQSL"), "");

  for (std::uint32_t r : {3u, 7u, 8u}) {
    log.goTo(r);
    w->_LE_MARK();
  }
  EXPECT_EQ(w->markedRecords().size(), 3u);
  ASSERT_TRUE(driver.chooseMenuItem(*w, xbase::Symbol("_LE_UNMARK")));
  EXPECT_EQ(stored(3, "SQSL"), "M");
  EXPECT_EQ(stored(7, "SQSL"), "");
  EXPECT_TRUE(w->markedRecords().empty());
  EXPECT_EQ(log.recNo(), kQsos);

  // The close gives back what is still marked.
  log.goTo(3);
  w->_LE_MARK();
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(stored(3, "SQSL"), "M");
}

// A marked QSO that another user holds locked cannot take its earlier SQSL back at that moment:
// the others do, it keeps its mark for the next try, and the operator learns which it is; at
// the close also what it held, since the editor then forgets it.
TEST_F(LogEditWindowTest, AMarkedQsoLockedElsewhereKeepsItsMarkAndTheOperatorIsTold) {
  auto w = open();
  table::DbServer& log = *w->server();
  for (std::uint32_t r : {3u, 7u}) {
    log.goTo(r);
    w->_LE_MARK();
  }
  table::WorkArea other;
  other.use(folder / "VELMARW.DBF", "", table::OpenOptions{.shared = true, .readOnly = false});
  ASSERT_TRUE(other.rlock(3));
  driver.expectMessageBox({.text = ": record 3 (SQSL \"M\"). \"UnmarkQSO\" or closing"}, gui::IDOK);
  w->_LE_UNMARK();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(3, "SQSL"), "#");
  EXPECT_EQ(stored(7, "SQSL"), "");
  EXPECT_EQ(w->markedRecords(), std::vector<std::uint32_t>{3});
  other.unlock();
  w->_LE_UNMARK();
  EXPECT_EQ(stored(3, "SQSL"), "M");
  EXPECT_TRUE(w->markedRecords().empty());

  for (std::uint32_t r : {3u, 7u}) {
    log.goTo(r);
    w->_LE_MARK();
  }
  ASSERT_TRUE(other.rlock(3));
  driver.expectMessageBox({.text = ": record 3 (SQSL \"M\"). The earlier value"}, gui::IDOK);
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(3, "SQSL"), "#");
  EXPECT_EQ(stored(7, "SQSL"), "");
  other.unlock();
}

TEST_F(LogEditWindowTest, AnEditBegunInTheFirstColumnTogglesTheMark) {
  auto w = open();
  framework::BRWBBROWSER& g = grid(*w);
  ASSERT_GT(g.columnOpenCount(), 1);
  ASSERT_TRUE(g.goToRecord(3));
  ASSERT_TRUE(g.setCurrentColumn(1));
  EXPECT_FALSE(g.beginEdit());
  EXPECT_EQ(stored(3, "SQSL"), "#");
  EXPECT_FALSE(g.beginEdit());
  EXPECT_EQ(stored(3, "SQSL"), "M");
}

TEST_F(LogEditWindowTest, DeleteAndRecallChangeOnlyTheMarkAndTheCaption) {
  auto w = open();
  w->server()->goTo(20);
  w->PUSH_DELETE();
  EXPECT_TRUE(w->server()->deleted());
  EXPECT_EQ(w->caption(), caption(20, " -> " + lang::text(2229)));
  w->PUSH_DELETE();
  EXPECT_FALSE(w->server()->deleted());
  EXPECT_EQ(w->caption(), caption(20, " -> " + lang::text(2228)));
  EXPECT_EQ(stored(20, "CALLSIGN"), testing::callOf(20));
}

TEST_F(LogEditWindowTest, AFrequencyEditedInTheGridSetsTheBand) {
  struct Case {
    const char* freq;
    int band;
    bool openAtClose;  // the window closed while the cell is still being edited
  };
  for (const Case& c :
       {Case{"14.195", 20, false}, Case{"99999", 0, false}, Case{"7.025", 40, true}}) {
    auto w = open();
    framework::BRWBBROWSER& g = grid(*w);
    ASSERT_TRUE(g.goToRecord(2));
    ASSERT_TRUE(toColumn(*w, "FREQ"));
    ASSERT_TRUE(g.beginEdit());
    g.editor()->setText(c.freq);
    if (!c.openAtClose) {
      ASSERT_TRUE(g.commitEdit());
    }
    ASSERT_TRUE(driver.close(*w));
    EXPECT_EQ(stored(2, "FREQ"), c.freq);
    EXPECT_EQ(stored(2, "BAND"), std::to_string(c.band)) << c.freq;
  }
}

TEST_F(LogEditWindowTest, TheCaretOfACellEditFollowsSelectionMode) {
  struct Case {
    const char* mode;
    std::size_t start, end;
  };
  // Record 2 holds F5AA in the ten characters of CALLSIGN.
  for (const Case& c : {Case{"1", 0, 10}, Case{"2", 0, 0}, Case{"3", 4, 4}}) {
    settings::definitions().DEF_BRW_SEL_MODE = c.mode;
    auto w = open();
    framework::BRWBBROWSER& g = grid(*w);
    ASSERT_TRUE(g.goToRecord(2));
    ASSERT_TRUE(toColumn(*w, "CALLSIGN"));
    ASSERT_TRUE(g.beginEdit());
    EXPECT_EQ(g.editor()->selectionStart(), c.start) << c.mode;
    EXPECT_EQ(g.editor()->selectionEnd(), c.end) << c.mode;
    g.cancelEdit();
    ASSERT_TRUE(driver.close(*w));
  }
}

TEST_F(LogEditWindowTest, TheFormPageFocusesPrefixAndLeavingFreqWritesTheBandAtOnce) {
  auto w = open();
  ASSERT_TRUE(driver.chooseMenuItem(*w, xbase::Symbol("TAB2")));
  TABLOGFILEFORM& form = *w->formPage();
  ASSERT_TRUE(form.isVisible());
  EXPECT_TRUE(form.control("PREFIX")->hasFocus());
  auto* freq = dynamic_cast<gui::Edit*>(form.control("FREQ"));
  ASSERT_TRUE(freq);
  freq->setFocus();
  freq->setText("14.195");
  form.control("BEM")->setFocus();
  EXPECT_EQ(w->server()->fieldGet(xbase::Value("BAND")).asNumber(), 20);
  // Lower case typed into a "!" field is stored in upper case.
  form.control("CALLSIGN")->setFocus();
  driver.typeKeys("dl");
  EXPECT_EQ(dynamic_cast<gui::Edit*>(form.control("CALLSIGN"))->currentText().substr(0, 2), "DL");
  ASSERT_TRUE(driver.chooseMenuItem(*w, xbase::Symbol("TAB1")));
  EXPECT_TRUE(w->gridPage()->isVisible());
}

// Under the American date format the form's date is shown and typed month first, and a date
// typed so lands in the QSO as that day (the layout's own "." would make the 1st of March the
// 3rd of January).
TEST_F(LogEditWindowTest, TheFormPagesDateFollowsTheAmericanFormat) {
  xbase::DateFormatGuard american{"MM/DD/YYYY"};
  auto w = open();
  ASSERT_TRUE(driver.chooseMenuItem(*w, xbase::Symbol("TAB2")));
  TABLOGFILEFORM& form = *w->formPage();
  auto* date = dynamic_cast<gui::Edit*>(form.control("DATUM"));
  ASSERT_TRUE(date);
  EXPECT_EQ(date->picture(), "99/99/9999");
  EXPECT_EQ(date->currentText(),
            xbase::DTOC(w->server()->fieldGet(xbase::Value("DATUM")).asDate()));
  date->setFocus();
  date->setSelection({0, 16});
  ASSERT_TRUE(driver.typeKeys("03012024"));
  EXPECT_EQ(date->currentText(), "03/01/2024");
  form.control("BEM")->setFocus();
  w->server()->commit();
  EXPECT_EQ(w->server()->fieldGet(xbase::Value("DATUM")).asDate(),
            xbase::Date::fromYmd(2024, 3, 1));
}

TEST_F(LogEditWindowTest, AwardColumnsAndLabelsShowTheConfiguredTitles) {
  folder.write("VelCfg/Standard.cfg",
               "[velmar_config_general]\nownCallsign=DL1ABC\n[QsoAwardFields]\n"
               "QsoAwardField1=Castles\n");
  auto w = open();
  EXPECT_EQ(w->formPage()->control("SC_AWARD1")->caption(), "Castles");
  EXPECT_EQ(w->formPage()->control("SC_AWARD3")->caption(), "Award_3");
  if (grid::Column* c = grid(*w).findColumn(xbase::Symbol("AWARD3"))) {
    EXPECT_EQ(c->caption, "Award_3");
  }
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

// The entities of PACKDXCC.DBF, trimmed.
std::vector<std::string> packetEntities(const std::string& folder) {
  std::vector<std::string> entities;
  table::WorkArea area;
  area.use(folder + "/PACKDXCC.DBF", "", table::OpenOptions{true, true});
  for (std::uint32_t r = 1; r <= area.lastRec(); ++r) {
    area.goTo(r);
    entities.push_back(xbase::TRIM(area.fieldGet(area.fieldPos("DXCC")).asString()));
  }
  return entities;
}

TEST_F(LogEditWindowTest, EditsOfDxccEqslOrModeUpdateThePacketStatusAndRemarksDoNot) {
  ASSERT_TRUE(shell::CREATEPACKETDXCC(shell.get(), true));
  auto w = open();
  framework::BRWBBROWSER& g = grid(*w);
  auto edit = [&](std::uint32_t record, const char* field, const char* text) {
    ASSERT_TRUE(g.goToRecord(record));
    ASSERT_TRUE(toColumn(*w, field));
    ASSERT_TRUE(g.beginEdit());
    g.editor()->setText(text);
    ASSERT_TRUE(g.commitEdit());
  };
  w->server()->goTo(2);
  w->server()->fieldPut(xbase::Value("DXCC"), xbase::Value("YY8"));
  edit(2, "BEM", "no status");
  edit(1, "DXCC", "ZZ9");
  const std::vector<std::string> entities = packetEntities(folder.str());
  EXPECT_EQ(std::count(entities.begin(), entities.end(), "ZZ9"), 1);
  EXPECT_EQ(std::count(entities.begin(), entities.end(), "YY8"), 0);
}

// A cell edit reaches the file as soon as the operator leaves the cell, by key or by leaving the
// grid, not only when the cursor leaves the record; the key then moves as it says.
TEST_F(LogEditWindowTest, AGridEditIsOnDiskOnceTheCellIsLeft) {
  struct Case {
    const char* how;
    int key;  // 0: the focus goes to the window's notes button
    bool shift;
    std::uint32_t recordAfter;
    int columnStep;  // of the current column
  };
  const Case cases[] = {
      {"Return", gui::VK_RETURN, false, 20, 0}, {"Tab", gui::VK_TAB, false, 20, 1},
      {"Shift+Tab", gui::VK_TAB, true, 20, -1}, {"Down", gui::VK_DOWN, false, 21, 0},
      {"Up", gui::VK_UP, false, 19, 0},         {"focus", 0, false, 20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto w = open();
    framework::BRWBBROWSER& g = grid(*w);
    ASSERT_TRUE(g.goToRecord(20));
    ASSERT_TRUE(toColumn(*w, "BEM"));
    const int column = g.currentColumn();
    g.setFocus();
    ASSERT_TRUE(g.beginEdit());
    g.editor()->setText(std::string("left by ") + c.how);
    if (c.key) {
      ASSERT_TRUE(driver.pressKey(c.key, {.shift = c.shift}));
    } else {
      w->control("PUSH_NOTIZ")->setFocus();
    }
    driver.drain();
    EXPECT_FALSE(g.editing());
    EXPECT_EQ(stored(20, "BEM"), std::string("left by ") + c.how);
    EXPECT_EQ(w->server()->recNo(), c.recordAfter);
    EXPECT_EQ(g.currentColumn(), column + c.columnStep);
    ASSERT_TRUE(driver.close(*w));
  }
  // Esc still drops what was typed.
  auto w = open();
  framework::BRWBBROWSER& g = grid(*w);
  ASSERT_TRUE(g.goToRecord(20));
  ASSERT_TRUE(toColumn(*w, "BEM"));
  g.setFocus();
  ASSERT_TRUE(g.beginEdit());
  g.editor()->setText("dropped");
  ASSERT_TRUE(driver.pressKey(gui::VK_ESCAPE));
  EXPECT_EQ(stored(20, "BEM"), "left by focus");
}

// A deleted QSO shows as deleted at once, also on the cursor's row, and leaves the count.
TEST_F(LogEditWindowTest, ADeletedQsoShowsAsDeletedAndLeavesTheCount) {
  framework::SETGLOBAL(xbase::Symbol("GIQSOS"), xbase::Value(double(kQsos)));
  auto w = open();
  framework::BRWBBROWSER& g = grid(*w);
  ASSERT_TRUE(g.goToRecord(20));
  ASSERT_TRUE(toColumn(*w, "BEM"));
  g.setFocus();
  const int row = g.cursorRow();
  const int other = g.currentColumn() - 2;  // 0-based: the column left of the current one
  ASSERT_GE(other, 0);
  const gui::Color before = g.cellStyle(row, other).foreground;
  w->PUSH_DELETE();
  EXPECT_EQ(g.cellStyle(row, other).foreground, g.deletedForeground);
  EXPECT_NE(before, g.deletedForeground);
  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("GIQSOS")).asNumber(), kQsos - 1);
  w->PUSH_DELETE();
  EXPECT_EQ(g.cellStyle(row, other).foreground, before);
  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("GIQSOS")).asNumber(), kQsos);
}

}  // namespace
}  // namespace logbook
