// The pages of the QSL windows: the form layout as a table, the grid's cell edits (mark column,
// caret, band, packet status, other views refreshed), the caption double clicks of the incoming
// grid, the layout question and the grid's context menu.
#include "qsl/qsl_pages.h"

#include <filesystem>

#include "browse/colour_dialog.h"
#include "browse/search_box.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/edit.h"
#include "platform/gui/menu_rows.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/table/create.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "qsl/layouts/qsl_form_vo.h"
#include "qsl/qsl_eingang.h"
#include "qsl/tests/qsl_fixture.h"
#include "radio/bands.h"

namespace qsl {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;
using xbase::Value;

// Compares the form's layout table with fixed expectations: totals and common settings over the
// whole table, then a sample of rows in full. The sample mixes edit fields with their SC_ labels,
// whose picture, limit and tooltip are expected empty or zero.
TEST(QslFormLayoutTest, HoldsTheFiftyFiveFieldsWithTheirTemplatesLimitsAndTips) {
  const gui::LayoutSpec& l = qslFormLayout();
  // This has to stop the test on failure, because the sampled rows below index the table directly
  // up to its last entry.
  ASSERT_EQ(l.controls.size(), 108u);
  EXPECT_EQ(qslFormEdits().size(), 55u);
  // Ids run without a gap from 100 in table order, so a control's index is its id minus 100. The
  // last of the 108 controls therefore has id 207.
  for (std::size_t i = 0; i < l.controls.size(); ++i) {
    EXPECT_EQ(l.controls[i].id, int(100 + i));
    EXPECT_EQ(l.controls[i].ownerAlignment, 0xCC80) << l.controls[i].name;
    EXPECT_EQ(l.controls[i].font.weight, gui::FW_BOLD) << l.controls[i].name;
  }
  struct Row {
    int id;
    const char* name;
    const char* picture;
    int limit;
    const char* tooltip;
    gui::Rect dlu;
  };
  const Row rows[] = {
      {101, "PREFIX", "!!!!!!!!", 0, "Callsign prefix (e.g. OE5/...)", {80, 6, 53, 12}},
      {105, "DATUM", "99.99.9999", 0, "QSO Date", {80, 18, 53, 12}},
      {111, "MODE", "!!!!!!!!", 8, "Mode", {80, 43, 53, 12}},
      {133, "USCOUNTY", "", 22, "US County", {186, 129, 67, 12}},
      {136, "AWARD2", "", 10, "Award field 2", {80, 153, 66, 13}},
      {137, "SC_AWARD2", "", 0, "", {6, 153, 74, 13}},
      {175, "SPEZ", "", 30, "Special", {306, 67, 120, 13}},
      {192, "TX", "!!!!", 0, "Station (TX)", {306, 129, 27, 12}},
      {205, "AWARD15", "", 10, "Award field 15", {360, 190, 66, 13}},
      {207, "SC_USCOUNTY", "", 0, "", {140, 129, 46, 12}},
  };
  for (const Row& r : rows) {
    // Relies on the gapless ids checked above: AWARD15 with id 205 is read from index 105,
    // SC_USCOUNTY with id 207 from index 107.
    const gui::ControlSpec& c = l.controls[std::size_t(r.id - 100)];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.name, r.name);
    EXPECT_EQ(c.picture, r.picture);
    EXPECT_EQ(c.textLimit, r.limit);
    EXPECT_EQ(c.tooltip, r.tooltip);
    EXPECT_EQ(c.dlu, r.dlu);
  }
}

// Shared steps of the page tests: open the incoming window by its menu command, reach its pages by
// number (1 the grid, 2 the form) and start a cell edit. The page helpers dereference their cast,
// so they need the non-null window that the tests assert first.
class QslPagesTest : public testing::QslTest {
 protected:
  // The new window is taken from the shell as its current child. The cast gives null when some
  // other window is current, so callers assert the result before using it.
  QSL_EINGANG* open() {
    choose("_QSLEINGANG");
    return dynamic_cast<QSL_EINGANG*>(shell->CURRENTCHILD());
  }
  TABQSLEINGANGBROWSE& gridPage(QSL_EINGANG& w) {
    return *dynamic_cast<TABQSLEINGANGBROWSE*>(w.tabPage(1));
  }
  TABQSLEINGANGFORM& formPage(QSL_EINGANG& w) {
    return *dynamic_cast<TABQSLEINGANGFORM*>(w.tabPage(2));
  }
  // Gives the grid the focus, makes the named column current by its position and opens the editor
  // there. The checks are EXPECTs because a fatal assertion cannot be used in a function that
  // returns a value; the column itself must exist, as the lookup is dereferenced.
  grid::EditControl* edit(framework::BRWBBROWSER& g, const char* column) {
    g.setFocus();
    EXPECT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol(column)))));
    EXPECT_TRUE(g.beginEdit());
    return g.editor();
  }
  // Reads through the window, not from a separately opened table, and trims the padding so that a
  // blank field compares equal to an empty string.
  std::string at(QSL_EINGANG& w, const char* field) { return xbase::TRIM(w.fieldText(field)); }
};

TEST_F(QslPagesTest, TheFormTabsThroughTheBlocksInIdOrderAndScalesWithThePage) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  TABQSLEINGANGFORM& form = formPage(*w);
  // Pairs of a field and the one that Tab must reach from it, picked where the focus jumps from
  // one block of the form to another.
  const std::pair<const char*, const char*> steps[] = {
      {"USCOUNTY", "AWARD1"}, {"AWARD10", "LOCATOR"}, {"ANT", "AWARD11"}};
  for (const auto& [from, to] : steps) {
    form.fieldEdit(from)->setFocus();
    ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
    EXPECT_TRUE(form.fieldEdit(to)->hasFocus()) << from;
  }
  auto* mode = dynamic_cast<gui::Edit*>(form.fieldEdit("MODE"));
  EXPECT_EQ(mode->textLimit(), 8);
  EXPECT_EQ(mode->currentText().substr(0, 3), "SSB");
  // Twice as wide: left edges and widths double, tops and heights stay.
  gui::Window* dxcc = form.fieldEdit("DXCC");
  // The expected rectangle is converted from dialog units here rather than read from the control,
  // so the control is measured against the layout table.
  const gui::Rect before = gui::dluToPixels(gui::Rect{306, 30, 47, 13});
  const gui::Size design = form.layout().designSize();
  form.layout().align({design.width * 2, design.height});
  const gui::Rect after = dxcc->rect();
  // One pixel of tolerance, since doubling an already rounded pixel value can differ by one from
  // rounding the doubled value. Top and height are not scaled and must match exactly.
  EXPECT_NEAR(after.left, before.left * 2, 1);
  EXPECT_NEAR(after.width, before.width * 2, 1);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.height, before.height);
}

// A frequency left in the form is stored with its band; one typed with the decimal comma, as the
// entry window takes it, is stored with the point, as after a grid edit.
TEST_F(QslPagesTest, LeavingTheFormsFrequencyStoresItWithItsBand) {
  // The band table has to be filled first; the frequencies below are turned into bands through it.
  radio::velBands().CREATESTANDARDBANDSARRAY();
  {
    // As another program wrote it.
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = true, .readOnly = false});
    log.goTo(3);
    // The log is opened shared, so the record is locked before it is written and unlocked
    // afterwards. Record 3 comes first in callsign order and is the one the window opens on.
    ASSERT_TRUE(log.rlock(3));
    log.fieldPut("FREQ", Value("14,074"));
    log.unlock();
  }
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  auto* freq = dynamic_cast<gui::Edit*>(formPage(*w).fieldEdit("FREQ"));
  ASSERT_TRUE(freq);
  // Only passed through, it is stored as the field shows it.
  freq->setFocus();
  // No key but Tab is pressed, yet leaving the field rewrites the stored text \"14,074\" as 14.074
  // and sets band 20.
  ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
  EXPECT_EQ(stored(3, "FREQ"), "14.074");
  EXPECT_EQ(stored(3, "BAND"), "20");
  for (const char* typed : {"7.050", "10,136", "5,357", "3,573", "18,100"}) {
    SCOPED_TRACE(typed);
    // The text expected in the table: a typed 10,136 must be stored as 10.136, while 7.050 stays
    // as it is.
    const std::string point = xbase::STRTRAN(typed, ",", ".");
    freq->setFocus();
    // Selects the whole content so that the typed keys replace the old frequency instead of being
    // inserted into it.
    freq->setSelection({0, 16});
    ASSERT_TRUE(driver.typeKeys(typed));
    ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
    EXPECT_EQ(stored(3, "FREQ"), point);
    // The expected band comes from the same band table. The two checks after it keep this from
    // passing emptily, with a 0 for no band or with the 20 left from the step before.
    EXPECT_EQ(stored(3, "BAND"), std::to_string(radio::velBands().GETBAND(point)));
    EXPECT_NE(stored(3, "BAND"), "0");
    EXPECT_NE(stored(3, "BAND"), "20");  // the QSO's band before
  }
}

// A QSO logged by band only, or with its frequency in kHz by another program: its frequency
// passed through on the form or erased there leaves no band to take, and the QSO keeps its own,
// on which a card entered on the form then counts in the spot windows' status. A frequency typed
// in no band sets 0, as in the grid.
TEST_F(QslPagesTest, AFrequencyInNoBandPassedThroughOnTheFormKeepsTheQsosBand) {
  radio::velBands().CREATESTANDARDBANDSARRAY();
  // The packet status table starts empty, so a DL record found in it later can only come from the
  // card entered on the form.
  ASSERT_TRUE(table::createTable(folder / "PACKDXCC.DBF",
                                 {{"DXCC", 'C', 5}, {"B20", 'C', 2}, {"B40", 'C', 2}}));
  // Looks up the 20 m status of DL in a freshly opened table. An empty string means there is no DL
  // record, while \"00\" is what a record can hold without a status on that band, so both are
  // ruled out below.
  auto status = [&] {
    table::WorkArea pack;
    pack.use(folder / "PACKDXCC.DBF", "", table::OpenOptions{true, true});
    for (pack.goTop(); !pack.eof(); pack.skip())
      if (xbase::TRIM(pack.fieldGet("DXCC").asString()) == "DL")
        return pack.fieldGet("B20").asString();
    return std::string();
  };
  {
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = true, .readOnly = false});
    log.goTo(3);
    ASSERT_TRUE(log.rlock(3));
    // 14074 is in no band when read as MHz, so the band is written separately as 20. EQSL is
    // blanked to make the later E a real change.
    log.fieldPut("FREQ", Value("14074"));
    log.fieldPut("BAND", Value(20.0));
    log.fieldPut("EQSL", Value(" "));
    log.unlock();
  }
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  auto* freq = dynamic_cast<gui::Edit*>(formPage(*w).fieldEdit("FREQ"));
  auto* eqsl = dynamic_cast<gui::Edit*>(formPage(*w).fieldEdit("EQSL"));
  ASSERT_TRUE(freq && eqsl);
  freq->setFocus();
  ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
  EXPECT_EQ(stored(3, "FREQ"), "14074");
  EXPECT_EQ(stored(3, "BAND"), "20");
  eqsl->setFocus();
  eqsl->setText("E");
  // setText replaces the typing here, so the changed flag is set by hand for the field to count as
  // edited when Tab leaves it.
  eqsl->setValueChanged(true);
  ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
  EXPECT_EQ(stored(3, "EQSL"), "E");
  EXPECT_NE(status(), "00");
  EXPECT_NE(status(), "");
  struct Case {
    const char *typed, *band;
  };
  // The order matters. Erasing comes first, while the band is still 20 and can be seen to survive;
  // it also makes typing 14074 again a change, which then sets the band to 0.
  for (const Case& c : {Case{"", "20"}, Case{"14074", "0"}}) {
    SCOPED_TRACE(c.typed);
    freq->setFocus();
    freq->setText(c.typed);
    freq->setValueChanged(true);
    ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
    EXPECT_EQ(stored(3, "FREQ"), c.typed);
    EXPECT_EQ(stored(3, "BAND"), c.band);
  }
}

// Typed on the form and not yet left: a move by menu stores it into the QSO it was typed for.
TEST_F(QslPagesTest, AMoveStoresWhatIsTypedIntoItsOwnQsoFirst) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  auto* remark = dynamic_cast<gui::Edit*>(formPage(*w).fieldEdit("BEM"));
  ASSERT_TRUE(remark);
  // The moves are ordered so that each one has somewhere to go: from the first QSO to the next, to
  // the last, back by one and to the first again.
  for (const char* move : {"SKIPNEXT", "GOBOTTOM", "SKIPPREVIOUS", "GOTOP"}) {
    SCOPED_TRACE(move);
    // Taken before the move, because afterwards the server stands on another record and could no
    // longer tell which QSO the text belonged to.
    const std::uint32_t from = w->server()->recNo();
    const std::string typed = std::string("typed before ") + move;
    remark->setFocus();
    remark->setText(typed);
    remark->setValueChanged(true);
    ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol(move)));
    driver.drain();
    EXPECT_EQ(stored(from, "BEM"), typed);
    // Without this the test would also pass if the text were stored but the move itself were
    // refused.
    EXPECT_NE(w->server()->recNo(), from);
  }
}

TEST_F(QslPagesTest, TheAwardFieldsCarryTheConfiguredTitles) {
  // One title is configured and the file is written before the window opens. The second award
  // field is left out to show its fallback, Award_2.
  folder.write("VelCfg/Standard.cfg", "[QsoAwardFields]\nQsoAwardField1=IOTA Ref\n");
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  EXPECT_EQ(formPage(*w).layout().control(Symbol("SC_AWARD1"))->caption(), "IOTA Ref");
  EXPECT_EQ(formPage(*w).layout().control(Symbol("SC_AWARD2"))->caption(), "Award_2");
  // The grid's column takes the same configured title as the form's label.
  grid::Column* column = gridPage(*w).grid()->findColumn(Symbol("AWARD1"));
  ASSERT_TRUE(column);
  EXPECT_EQ(column->captionText(), "IOTA Ref");
}

TEST_F(QslPagesTest, TheFirstColumnTogglesTheMarkAndOpensNoEditor) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  framework::BRWBBROWSER& g = *gridPage(*w).grid();
  g.setFocus();
  ASSERT_TRUE(g.setCurrentColumn(1));
  // Record 3 starts out marked, so Return has to clear the mark: M becomes blank both in the
  // window and in the table.
  ASSERT_EQ(at(*w, "SQSL"), "M");
  ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
  EXPECT_FALSE(g.editing());
  EXPECT_EQ(at(*w, "SQSL"), "");
  EXPECT_EQ(stored(3, "SQSL"), "");
}

TEST_F(QslPagesTest, CellEditsPlaceTheCaretSetTheBandAndUpdateThePacketStatus) {
  settings::definitions().DEF_BRW_SEL_MODE = "3";
  ASSERT_TRUE(table::createTable(folder / "PACKDXCC.DBF",
                                 {{"DXCC", 'C', 5}, {"B20", 'C', 2}, {"B40", 'C', 2}}));
  // Lists the DXCC of all status records, so an unwanted or doubled record shows up as well as a
  // lacking one.
  auto packRecords = [&] {
    std::vector<std::string> rows;
    table::WorkArea pack;
    pack.use(folder / "PACKDXCC.DBF", "", table::OpenOptions{true, true});
    for (pack.goTop(); !pack.eof(); pack.skip())
      rows.push_back(xbase::TRIM(pack.fieldGet("DXCC").asString()));
    return rows;
  };
  radio::velBands().CREATESTANDARDBANDSARRAY();
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  framework::BRWBBROWSER& g = *gridPage(*w).grid();
  grid::EditControl* cell = edit(g, "FREQ");
  ASSERT_TRUE(cell);
  // Equal start and end mean that nothing is selected: the caret merely stands at position 6, and
  // typing would not replace the frequency.
  EXPECT_EQ(cell->selectionStart(), 6u);
  EXPECT_EQ(cell->selectionEnd(), 6u);
  cell->setText("7.050");
  ASSERT_TRUE(g.commitEdit());
  // The guard against 0 matters, because 0 is also what a frequency outside the bands gives, as
  // 99.999 shows further down.
  const int forty = radio::velBands().GETBAND("7.050");
  ASSERT_NE(forty, 0);
  EXPECT_EQ(stored(3, "BAND"), std::to_string(forty));
  EXPECT_TRUE(packRecords().empty());  // a frequency is no QSL state
  cell = edit(g, "FREQ");
  cell->setText("99.999");
  ASSERT_TRUE(g.commitEdit());
  // A frequency typed in the grid outside the bands overwrites the 40 m band stored just before;
  // the old band is not kept.
  EXPECT_EQ(stored(3, "BAND"), "0");
  cell = edit(g, "EQSL");
  cell->setText("E");
  ASSERT_TRUE(g.commitEdit());
  EXPECT_EQ(stored(3, "EQSL"), "E");
  EXPECT_EQ(packRecords(), (std::vector<std::string>{"DL"}));
  cell = edit(g, "CALLSIGN");
  cell->setText("DL1ABD");
  ASSERT_TRUE(g.commitEdit());
  EXPECT_EQ(stored(3, "DXCC"), "DL");  // other fields are never recomputed
}

// A window of another folder that shows the log: what its server was told after an edit here.
class LogView : public framework::DTAWINDOW {
 public:
  LogView(gui::Window* owner, Symbol name) : DTAWINDOW(owner), name_(name) {
    server_.init(Value(data::logTablePath()), Value(true));
    // Notes the window's name when its server announces code -1 and ignores other codes, so the
    // journal holds who was told and in which order.
    server_.clients().add([this](int code, const Value&) {
      if (code == -1) journal().emplace_back(name_.name());
    });
  }
  Symbol className() const override { return name_; }
  table::DbServer& logServer() { return server_; }
  std::vector<Value> pages;  // the entry window's pages 1 to 7
  // One journal for all instances, since the order across several windows is what gets compared.
  // It outlives a test, so the test clears it before use.
  static std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
  }

 private:
  Symbol name_;
  table::DbServer server_;
};

TEST_F(QslPagesTest, AnEditIsShownByTheEntryWindowsLogPagesAndTheLogEditor) {
  const char* classes[] = {"CALLINPUT", "LOGEDIT", "PAGE6", "PAGE7"};
  // The same C++ class is registered under four names, so that code looking for windows by class
  // name, SERVER or GETTABPAGES finds these stand-alone views.
  for (const char* name : classes)
    xbase::defineClass<LogView>(name)
        .inherits("DTAWINDOW")
        .access("SERVER", [](LogView& v) -> xbase::Object* { return &v.logServer(); })
        .access("GETTABPAGES", [](LogView& v) {
          xbase::Array pages;
          for (const Value& p : v.pages) pages.add(p);
          return pages;
        });
  LogView::journal().clear();
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  auto entry = gui::create<LogView>(shell.get(), Symbol("CALLINPUT"));
  auto editor = gui::create<LogView>(shell.get(), Symbol("LOGEDIT"));
  auto page6 = gui::create<LogView>(shell.get(), Symbol("PAGE6"));
  auto page7 = gui::create<LogView>(shell.get(), Symbol("PAGE7"));
  // Seven pages are set up as empty values, then indexes 5 and 6 receive the windows of pages 6
  // and 7. The empty ones must be passed over.
  entry->pages.assign(7, Value());
  entry->pages[5] = page6->value();
  entry->pages[6] = page7->value();
  framework::BRWBBROWSER& g = *gridPage(*w).grid();
  grid::EditControl* cell = edit(g, "MODE");
  ASSERT_TRUE(cell);
  cell->setText("CW");
  ASSERT_TRUE(g.commitEdit());
  // Fixes the order as well as the set: page 7, page 6, then the log editor. The entry window's
  // own server is not in the list.
  EXPECT_EQ(LogView::journal(), (std::vector<std::string>{"PAGE7", "PAGE6", "LOGEDIT"}));
  // The registry outlives the test, so the names are removed again to keep these views out of
  // later tests.
  for (const char* name : classes) xbase::forgetClass(Symbol(name));
}

TEST_F(QslPagesTest, CaptionDoubleClicksSwitchOrderAndSearchBox) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  TABQSLEINGANGBROWSE& p = gridPage(*w);
  framework::BRWBBROWSER& g = *p.grid();
  const gui::Color red = gui::predefinedColor(gui::COLORRED);
  const gui::Color blue = gui::predefinedColor(gui::COLORBLUE);
  // Red marks the caption of the column that gives the current order; blue marks one that could
  // give it.
  EXPECT_EQ(*g.findColumn(Symbol("CALLSIGN"))->captionForeground, red);
  EXPECT_EQ(*g.findColumn(Symbol("DATUM"))->captionForeground, blue);
  // Builds the event with the grid and the clicked column and sends it to the page by method name,
  // without going through mouse coordinates.
  auto doubleClick = [&](const char* field) {
    auto event = std::make_shared<grid::GridEvent>();
    event->control = g.value();
    event->column = Value::checked(*g.findColumn(Symbol(field)));
    driver.run([&] { xbase::send(p, Symbol("CAPTIONDOUBLECLICK"), {Value(event)}); });
  };
  // Text is left in the search box on purpose, to show at the end that returning to the callsign
  // order empties it.
  w->searchBox()->setText("DL");
  doubleClick("DATUM");
  g.goTop();
  EXPECT_EQ(w->server()->recNo(), 1u);
  EXPECT_FALSE(w->searchBox()->isVisible());
  EXPECT_FALSE(w->searchBox()->isEnabled());
  EXPECT_EQ(*g.findColumn(Symbol("DATUM"))->captionForeground, red);
  w->SETMARKEDQSO(5);
  // MODE changes nothing here: the box stays hidden as in date order, and the caption keeps its
  // count of 5 marked QSOs.
  doubleClick("MODE");
  EXPECT_EQ(w->caption(), "QSL Eingang - Marked QSOs: 5");
  EXPECT_FALSE(w->searchBox()->isVisible());
  doubleClick("CALLSIGN");
  g.goTop();
  EXPECT_EQ(w->server()->recNo(), 3u);
  EXPECT_TRUE(w->searchBox()->isVisible());
  EXPECT_EQ(w->searchBox()->currentText(), "");
  EXPECT_EQ(*g.findColumn(Symbol("CALLSIGN"))->captionForeground, red);
}

TEST_F(QslPagesTest, TheLayoutQuestionComesOnlyAfterAColumnMoved) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  framework::BRWBBROWSER& g = *gridPage(*w).grid();
  gridPage(*w).SAVEBROWSERSETTINGS();  // nothing changed: nothing asked
  ASSERT_TRUE(g.userMoveColumn(2, 3));
  // Registered after the first save, so a question asked there would have met no prepared answer.
  // It has to stand before the close, which is what brings the question up.
  driver.expectMessageBox(BoxMatch{lang::text(2248), lang::text(1876)}, gui::IDNO);
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
}

// The county menu of the form's two US fields, as the entry window's folder registers it.
class CountyFieldMenu : public gui::Menu {
 public:
  CountyFieldMenu() {
    using namespace gui::menu_rows;
    // The commands are the names of window methods, which is how a choice in this menu can reach
    // the QSL window. The row table is closed by end().
    static constexpr gui::MenuRow kRows[] = {
        popup(88, 0, "&Main", "_MAIN"),
        entry(89, 0, "&Show Counties", "_SHOWCOUNTIES"),
        entry(90, 0, "Show &All Counties", "_SHOWALLCOUNTIES"),
        end(),
    };
    gui::buildMenu(*this, kRows);
  }
  Symbol className() const override { return Symbol("SPECIALFIELDMENU"); }
};

// The county picker as the QSL windows drive it: what it was told, in order.
class CountyPicker : public gui::Window {
 public:
  explicit CountyPicker(gui::Window* owner) : gui::Window(owner, Kind::kChild) {}
  Symbol className() const override { return Symbol("SHOWUSCOUNTIES"); }
  // Kept static because the picker is created through its registered factory, inside the code
  // under test, and the test holds no pointer to it.
  static std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
  }
};

TEST_F(QslPagesTest, TheGridsContextMenuReachesTheWindowAndAPickedCountyLandsInTheForm) {
  CountyPicker::calls().clear();
  // Registers the picker with the members that the QSL windows call. Each one merely adds a line
  // to the journal, which makes the call order comparable.
  xbase::defineClass<CountyPicker>("SHOWUSCOUNTIES")
      .inherits("WINDOW")
      .factory([](gui::Window* owner) { return gui::create<CountyPicker>(owner).get(); })
      .assign("SETCALLINPUT",
              [](CountyPicker&, Value) { CountyPicker::calls().push_back("caller"); })
      .method("CLEARSTATEFILTER",
              [](CountyPicker&) { CountyPicker::calls().push_back("all states"); })
      .method(
          "SETSTATEFILTER",
          [](CountyPicker&, Value s) { CountyPicker::calls().push_back("state " + s.asString()); })
      .method("SHOWSLE", [](CountyPicker&) { CountyPicker::calls().push_back("search shown"); })
      .method("HIDESLE", [](CountyPicker&) { CountyPicker::calls().push_back("search hidden"); });
  xbase::defineClass<CountyFieldMenu>("SPECIALFIELDMENU").inherits("MENU").factory([](Value) {
    return std::make_shared<CountyFieldMenu>();
  });
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  framework::BRWBBROWSER& g = *gridPage(*w).grid();
  // The choice is prepared before the click, since the menu opens while the click is being
  // handled.
  driver.expectContextMenu({Symbol("_SHOWALLCOUNTIES"), {}});
  ASSERT_TRUE(driver.click(g, {40, g.rect().height - 40}, true));
  driver.drain();
  EXPECT_EQ(CountyPicker::calls(),
            (std::vector<std::string>{"caller", "all states", "search shown"}));
  // A blank state is no state: only a beep, no picker filtered to blanks.
  CountyPicker::calls().clear();
  w->putField("USSTATE", "  ");
  w->_SHOWCOUNTIES();
  EXPECT_TRUE(CountyPicker::calls().empty());
  w->putField("USSTATE", "MA");
  w->_SHOWCOUNTIES();
  // With a state present the picker is filtered to it and its search line hidden; the command for
  // all counties clears the filter and shows the line instead.
  EXPECT_EQ(CountyPicker::calls(), (std::vector<std::string>{"state MA", "search hidden"}));
  w->activate();
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  // Plays the picker's answer, first the state and then the county. The values must land in the
  // current QSO and the focus on the county field.
  driver.run([&] {
    w->PUTUSSTATE("MA");
    w->PUTUSCOUNTY("Middlesex");
  });
  EXPECT_EQ(at(*w, "USSTATE"), "MA");
  EXPECT_EQ(at(*w, "USCOUNTY"), "Middlesex");
  EXPECT_TRUE(formPage(*w).fieldEdit("USCOUNTY")->hasFocus());
  // The county commands of the form's state field reach the window too.
  CountyPicker::calls().clear();
  driver.expectContextMenu({Symbol("_SHOWCOUNTIES"), {}});
  ASSERT_TRUE(driver.click(*formPage(*w).fieldEdit("USSTATE"), {5, 5}, true));
  driver.drain();
  EXPECT_EQ(CountyPicker::calls(), (std::vector<std::string>{"state MA", "search hidden"}));
  xbase::forgetClass(Symbol("SPECIALFIELDMENU"));
  xbase::forgetClass(Symbol("SHOWUSCOUNTIES"));
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(QslPagesTest, TheGridsColourCommandOpensTheColoursOfItsSectionWithTheQslRows) {
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  framework::BRWBBROWSER& g = *gridPage(*w).grid();
  driver.expectContextMenu({Symbol("_BROWSERCOLOR"), {}});
  std::string section;
  std::vector<bool> qslRows;
  // Runs while the dialog is open, so what it sees is copied into locals and compared after the
  // dialog has gone. It must end the dialog itself for the click to return.
  driver.expectDialog(Symbol("K_BROWSERCOLOR"), [&](gui::DialogWindow& d) {
    auto& dialog = dynamic_cast<browse::K_BROWSERCOLOR&>(d);
    section = dialog.section();
    for (const char* name : {"KRECEIVEDQSLPB", "KNORECEIVEDQSLPB"})
      qslRows.push_back(gui::test::Driver::findChild(dialog, Symbol(name))->isEnabled());
    dialog.endDialog(0);
  });
  ASSERT_TRUE(driver.click(g, {40, g.rect().height - 40}, true));
  driver.drain();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(section, "BrowserQslEingangStatus");
  EXPECT_EQ(qslRows, (std::vector<bool>{true, true}));
}

TEST_F(QslPagesTest, ADateThatIsNoDayIsRefusedWithAMessageAndTheQsoKeepsItsDate) {
  // Fixes the date format for the length of the test, as both the typed dates and the quoted
  // message depend on it.
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  // Opens the table anew for each reading, so the stored value is seen and not what an editor
  // shows. DTOS gives year, month and day: 5 January 2020 reads 20200105.
  const auto dateOf = [](std::uint32_t r) {
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = true, .readOnly = true});
    log.goTo(r);
    return xbase::DTOS(log.fieldGet("DATUM").asDate());
  };
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  framework::BRWBBROWSER& g = *gridPage(*w).grid();
  const std::uint32_t r = w->server()->recNo();
  ASSERT_EQ(dateOf(r), "20200105");
  // Four ways to be no day: 29 February outside a leap year, 31 in a month of 30 days, day 32 and
  // month 13.
  for (const char* typed : {"29.02.2023", "31.04.2024", "32.01.2024", "12.13.2024"}) {
    SCOPED_TRACE(typed);
    grid::EditControl* cell = edit(g, "DATUM");
    ASSERT_TRUE(cell);
    cell->setText(typed);
    driver.expectMessageBox(
        {.text = lang::pick("Kein gültiges Datum: ", "Not a valid date: ") + std::string(typed) +
                 lang::pick(". Das QSO behält sein Datum.", ". The QSO keeps its date.")});
    EXPECT_FALSE(g.commitEdit());
    EXPECT_TRUE(driver.expectationsMet());
    // The editor stays open with what was typed; nothing was stored.
    ASSERT_NE(g.editor(), nullptr);
    EXPECT_EQ(g.editor()->text(), typed);
    EXPECT_EQ(dateOf(r), "20200105");
    // The refused edit leaves the editor open, so it is cancelled before the next round starts a
    // new one.
    g.cancelEdit();
  }
  grid::EditControl* cell = edit(g, "DATUM");
  // 2024 is a leap year, so the same day that was refused for 2023 is taken here.
  cell->setText("29.02.2024");
  EXPECT_TRUE(g.commitEdit());
  EXPECT_EQ(dateOf(r), "20240229");

  // The form page: the field shows the stored date again.
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  auto* field = dynamic_cast<gui::Edit*>(formPage(*w).fieldEdit("DATUM"));
  ASSERT_TRUE(field);
  field->setFocus();
  field->setSelection({0, 16});
  // Digits alone are typed; the field's template supplies the points, which is why the message
  // quotes 31.04.2024.
  ASSERT_TRUE(driver.typeKeys("31042024"));
  driver.expectMessageBox(
      {.text = lang::pick("Kein gültiges Datum: ", "Not a valid date: ") + "31.04.2024" +
               lang::pick(". Das QSO behält sein Datum.", ". The QSO keeps its date.")});
  ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(dateOf(r), "20240229");
  // Unlike the grid, which keeps the refused text in its editor, the form field falls back to the
  // stored date when it is left.
  EXPECT_EQ(field->currentText(), "29.02.2024");
  field->setFocus();
  field->setSelection({0, 16});
  ASSERT_TRUE(driver.typeKeys("01032024"));
  ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
  EXPECT_EQ(dateOf(r), "20240301");
}

TEST_F(QslPagesTest, TheFormsDateFollowsTheAmericanFormat) {
  xbase::DateFormatGuard dates{"MM/DD/YYYY"};
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  auto* field = dynamic_cast<gui::Edit*>(formPage(*w).fieldEdit("DATUM"));
  ASSERT_TRUE(field);
  const auto dateOf = [] {
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = true, .readOnly = true});
    log.goTo(3);
    return xbase::DTOS(log.fieldGet("DATUM").asDate());
  };
  // The stored 5 January 2020 is shown month first.
  EXPECT_EQ(field->currentText(), "01/05/2020");
  // 1 March typed the American way stays 1 March.
  field->setFocus();
  field->setSelection({0, 16});
  ASSERT_TRUE(driver.typeKeys("03012024"));
  EXPECT_EQ(field->currentText(), "03/01/2024");
  ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
  // Read day first, the same keys would have given 3 January, 20240103.
  EXPECT_EQ(dateOf(), "20240301");
}
}  // namespace
}  // namespace qsl
namespace qsl {
namespace {

// The log holds Windows-1252: a name or place typed on the form with a character it cannot hold
// would be stored as "?". It is refused with the character named, as in the grid; the QSO keeps
// its value and the field shows it again.
TEST_F(QslPagesTest, TheFormRefusesACharacterTheLogCannotHold) {
  struct Case {
    const char *field, *typed, *named;
  };
  // The message names the first character that does not fit. In the second case the ó exists in
  // Windows-1252 and the last letter does not, but the leading one is reached first.
  const Case cases[] = {
      {"OP_NAME", "Dvo\u0159\u00e1k", "\u0159"},
      {"ORT", "\u0141\u00f3d\u017a", "\u0141"},
      {"BEM", "73 de \u041c\u043e\u0441\u043a\u0432\u0430", "\u041c"},
  };
  QSL_EINGANG* w = open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  const std::uint32_t r = w->server()->recNo();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto* edit = dynamic_cast<gui::Edit*>(formPage(*w).fieldEdit(c.field));
    ASSERT_TRUE(edit);
    // Taken before the typing, as both the table and the field must return to it after the
    // refusal.
    const std::string before = stored(r, c.field);
    edit->setFocus();
    edit->setText(c.typed);
    edit->setValueChanged(true);
    driver.expectMessageBox({.text = std::string("\"") + c.named + "\""});
    ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(stored(r, c.field), before);
    EXPECT_EQ(xbase::TRIM(edit->currentText()), before);
  }
  // What the log can hold is taken.
  auto* place = dynamic_cast<gui::Edit*>(formPage(*w).fieldEdit("ORT"));
  place->setFocus();
  // The ß is outside ASCII but part of Windows-1252, so it must be stored unchanged and without a
  // message.
  place->setText("Gro\u00df-Umstadt");
  place->setValueChanged(true);
  ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
  EXPECT_EQ(stored(r, "ORT"), "Gro\u00df-Umstadt");
}

}  // namespace
}  // namespace qsl
