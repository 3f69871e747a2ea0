// The station, transceiver and antenna editors on small tables: their layouts, New and Delete
// with the pack at close, the page commands and a stored cell reaching an open entry window.
#include "station/editors/equipment_editor.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "browse/colour_classes.h"
#include "browse/tests/browse_fixture.h"
#include "data/ref_lists.h"
#include "data/station_convert.h"
#include "framework/grid/column_layout.h"
#include "framework/inifile.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/edit.h"
#include "platform/gui/messages.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/test/driver.h"
#include "platform/os/file_ops.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "station/station_classes.h"
#include "station/station_pickers.h"

namespace station::editors {
namespace {

using xbase::Symbol;
using xbase::Value;

// The entry window as the editors see it: a CALLINPUT whose first page takes the list reloads.
class EntryPage : public gui::Window {
 public:
  using gui::Window::Window;
  // The same name is registered with FILLRIGARR and FILLTXARR in the reload test, so messages sent
  // to the page by name reach the handlers that add to `calls`.
  Symbol className() const override { return Symbol("ENTRYSTANDINPAGE"); }
  std::vector<std::string> calls;
};
// Its class name is CALLINPUT, the name under which the reload test registers it. The page is a
// child window and is also held by `page`, so the test can read the recorded calls directly.
class EntryStandIn : public framework::DTAWINDOW {
 public:
  explicit EntryStandIn(gui::Window* owner) : DTAWINDOW(owner) {
    page = gui::create<EntryPage>(this);
  }
  Symbol className() const override { return Symbol("CALLINPUT"); }
  std::shared_ptr<EntryPage> page;
};

// Reads the file in binary, so that two results compare byte for byte, line ends included. A file
// that can't be opened gives an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test the three equipment tables freshly created and empty. Tests fill them with
// `fill`, open an editor by class name, and read the result back through a separate work area, so
// they check what is in the file and not what the editor shows.
class EquipmentEditorTest : public browse::testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    browse::registerBrowseColourClasses();
    registerStationClasses();
    // The index files go together with their tables, so that the creation below starts from
    // nothing. Removing a file that is not there is no error.
    for (const char* f : {"station.dbf", "station.CDX", "TX.DBF", "TX.CDX", "ANT.DBF", "ANT.CDX"})
      std::filesystem::remove(folder / f);
    // A fatal failure here keeps the test body from running without its tables.
    ASSERT_TRUE(data::createMissingEquipmentTables());
  }
  // Records {ID, description} appended to `file` (tx or ant tables: field 2 is the description).
  void fill(const char* file, std::initializer_list<std::pair<const char*, const char*>> rows) {
    // The work area is local, so it does not outlast the call. A failed append ends this helper
    // but not the calling test, because ASSERT_TRUE returns from the function it stands in.
    table::WorkArea area;
    area.use(folder / file, "", table::OpenOptions{false, false});
    for (const auto& [id, text] : rows) {
      ASSERT_TRUE(area.append());
      area.fieldPut("ID", Value(id));
      area.fieldPut(2, Value(text));
    }
  }
  // Creates the editor through the class registry by its registered name, with the shell as owner.
  // The returned reference is used after the local `made` is gone, until the test closes the
  // window.
  EquipmentEditor& open(const char* className) {
    Value made = xbase::createInstance(Symbol(className), {shell->value()});
    auto* w = made.objectAs<EquipmentEditor>();
    EXPECT_NE(w, nullptr);
    w->show(gui::SW_SHOWNORMAL);
    return *w;
  }
  // Records of `file`, deleted ones included, and the IDs of those not deleted.
  std::pair<std::uint32_t, std::vector<std::string>> contents(const char* file) {
    // Runs while an editor still has the table open too, for example to look at the station table
    // between two New commands.
    table::WorkArea area;
    area.use(folder / file, "", table::OpenOptions{true, true});
    std::vector<std::string> ids;
    // Record numbers start at 1, so an empty table with lastRec 0 skips the loop.
    for (std::uint32_t n = 1; n <= area.lastRec(); ++n) {
      area.goTo(n);
      // A marked record still counts in lastRec, which is how tests tell marking from packing: {2,
      // {"T2"}} means one record is marked but still in the file, {1, {"T2"}} means it has been
      // packed away.
      if (!area.deleted()) ids.push_back(xbase::TRIM(area.fieldGet("ID").asString()));
    }
    return {area.lastRec(), ids};
  }
  // Reads the editor's current record, so the result follows every move of its server. A blank
  // record gives an empty string.
  static std::string id(EquipmentEditor& w) {
    return xbase::TRIM(w.server()->fieldGet(Value("ID")).asString());
  }
};

// Compares the form layouts with the literal tables below, then opens each editor and checks its
// caption, tabs, grid name and form page.
TEST_F(EquipmentEditorTest, TheFormsHoldTheFieldsOfTheirTables) {
  struct Row {
    const char* field;
    int id, labelId, limit;
    const char* picture;
    const char* label;
    const char* help;
  };
  // Edit ids run from 100 and the label ids continue after the last edit: eight fields take 100 to
  // 107, their labels 108 to 115. HOME_QTH is limited to 2 characters here but to 50 in the other
  // two tables.
  const std::vector<Row> station = {
      {"ID", 100, 108, 4, "!!!!", "ID", "ID"},
      {"STATION", 101, 109, 40, "", "Station", "STATION"},
      {"ANTENNE", 102, 110, 40, "", "Antenna", "ANTENNE"},
      {"LOW_QRG", 103, 111, 5, "99999", "Lower QRG", "RigLowQrgSle"},
      {"HIGH_QRG", 104, 112, 5, "99999", "Upper QRG", "RigUpperQrgSle"},
      {"POWER", 105, 113, 4, "9999", "Power", "RigPowerSle"},
      {"ALL_CFG", 106, 114, 1, "!", "All Configurations", "RigAllCfgSle"},
      {"HOME_QTH", 107, 115, 2, "99", "Home_QTH", "RigHomeQthSle"}};
  const std::vector<Row> tx = {{"ID", 100, 107, 4, "!!!!", "ID", "ID"},
                               {"STATION", 101, 108, 40, "", "Transceiver", "STATION"},
                               {"LOW_QRG", 102, 109, 5, "99999", "Lower QRG", "RigLowQrgSle"},
                               {"HIGH_QRG", 103, 110, 5, "99999", "Upper QRG", "RigUpperQrgSle"},
                               {"POWER", 104, 111, 4, "9999", "Power", "RigPowerSle"},
                               {"ALL_CFG", 105, 112, 1, "!", "All Configurations", "RigAllCfgSle"},
                               {"HOME_QTH", 106, 113, 50, "", "Home_QTH", "RigHomeQthSle"}};
  // There is no POWER row, although the antenna table has a POWER field, so the form shows six of
  // its seven fields.
  const std::vector<Row> ant = {{"ID", 100, 106, 4, "!!!!", "ID", "ID"},
                                {"ANTENNE", 101, 107, 40, "", "Antenna", "ANTENNE"},
                                {"LOW_QRG", 102, 108, 5, "99999", "Lower QRG", "RigLowQrgSle"},
                                {"HIGH_QRG", 103, 109, 5, "99999", "Upper QRG", "RigUpperQrgSle"},
                                {"ALL_CFG", 104, 110, 1, "!", "All Configurations", "RigAllCfgSle"},
                                {"HOME_QTH", 105, 111, 50, "", "Home_QTH", "RigHomeQthSle"}};
  const std::pair<const EditorKind*, const std::vector<Row>*> kinds[] = {
      {&stationKind(), &station}, {&transceiverKind(), &tx}, {&antennaKind(), &ant}};
  for (const auto& [kind, rows] : kinds) {
    SCOPED_TRACE(kind->windowClass);
    const auto controls = kind->form->controls;
    // The layout lists the edits first and then the labels in the same order. With six antenna
    // fields, the edit for ANTENNE is control 1 and its label is control 7.
    ASSERT_EQ(controls.size(), rows->size() * 2);
    for (std::size_t i = 0; i < rows->size(); ++i) {
      const Row& r = (*rows)[i];
      const gui::ControlSpec& edit = controls[i];
      const gui::ControlSpec& label = controls[i + rows->size()];
      EXPECT_EQ(edit.name, r.field);
      EXPECT_EQ(edit.className, "SLEBACKGROUND");
      EXPECT_EQ(edit.id, r.id);
      EXPECT_EQ(edit.textLimit, r.limit);
      EXPECT_EQ(edit.picture, r.picture);
      EXPECT_EQ(edit.helpContext, r.help);
      EXPECT_EQ(label.className, "VXFIXEDTEXT");
      EXPECT_EQ(label.id, r.labelId);
      EXPECT_EQ(label.caption, r.label);
    }
    EquipmentEditor& w = open(kind->windowClass);
    EXPECT_EQ(w.caption(), "Station descriptions");
    EXPECT_EQ(w.className(), Symbol(kind->windowClass));
    gui::TabControl& tabs = *w.tabControl();
    EXPECT_EQ(tabs.tabCount(), 2);
    EXPECT_EQ(tabs.tabImage(Symbol(kind->browsePage)), 1);
    EXPECT_EQ(tabs.tabImage(Symbol(kind->formPage)), 2);
    ASSERT_TRUE(w.gridPage() && w.gridPage()->browser());
    EXPECT_EQ(w.gridPage()->browser()->nameSymbol(), Symbol(kind->gridName));
    EXPECT_EQ(w.formPage()->caption(), kind->formCaption);
    // Closed before the next kind opens, so one editor is open at a time.
    ASSERT_TRUE(driver.close(w));
  }
}

// Covers New in the transceiver editor, which appends at once, and in the station editor, where a
// No must leave the table untouched.
TEST_F(EquipmentEditorTest, NewAppendsABlankRecordTheStationEditorAfterAskingFirst) {
  fill("TX.DBF", {{"T1", "IC-7300"}});
  EquipmentEditor& tx = open("RIG_TX_UPDATE");
  tx.PUSH_NEW();
  // Indexes count from 0, so 1 is the form page: New switches there and puts the focus on the ID
  // field.
  EXPECT_EQ(tx.tabControl()->selectedIndex(), 1);
  EXPECT_TRUE(tx.formPage()->control("ID")->hasFocus());
  EXPECT_EQ(id(tx), "");
  ASSERT_TRUE(driver.close(tx));
  // Closing right after New keeps the blank record.
  EXPECT_EQ(contents("TX.DBF"),
            (std::pair<std::uint32_t, std::vector<std::string>>{2, {"T1", ""}}));

  EquipmentEditor& st = open("STATIONUPDATE");
  // The answer has to be queued before PUSH_NEW, because the box is answered while that call is
  // running.
  driver.expectMessageBox(gui::test::BoxMatch{lang::text(2253), lang::text(1898)}, gui::IDNO);
  st.PUSH_NEW();
  EXPECT_EQ(st.tabControl()->selectedIndex(), 0);
  EXPECT_EQ(contents("station.dbf").first, 0u);
  driver.expectMessageBox(gui::test::BoxMatch{lang::text(2253), lang::text(1898)}, gui::IDYES);
  st.PUSH_NEW();
  EXPECT_EQ(st.tabControl()->selectedIndex(), 1);
  EXPECT_EQ(contents("station.dbf").first, 1u);
  // New leaves the focus on ID, whose picture "!!!!" turns the typed letters into capitals. Tab
  // then moves on to STATION.
  driver.typeKeys("hf1");
  EXPECT_TRUE(driver.pressKey(gui::VK_TAB));
  driver.typeKeys("IC-7300");
  // The focus is still in STATION here, so no change of focus has stored its text and the close
  // must do it.
  ASSERT_TRUE(driver.close(st));
  // What is typed into the form is stored, the field left last included.
  table::WorkArea area;
  area.use(folder / "station.dbf", "", table::OpenOptions{true, true});
  area.goTop();
  // Compared without trimming to show the padding: "hf1" is stored as "HF1 " in the four
  // characters of the field.
  EXPECT_EQ(area.fieldGet("ID").asString(), "HF1 ");
  EXPECT_EQ(xbase::TRIM(area.fieldGet("STATION").asString()), "IC-7300");
  EXPECT_TRUE(driver.expectationsMet());
}

// Answers No once and Yes twice. The marked records must vanish from the editor at once but leave
// the file only at its close.
TEST_F(EquipmentEditorTest, TwoDeletesArePackedOnceAtCloseAndHiddenOnlyInTheEditor) {
  fill("ANT.DBF", {{"A1", "Dipole"}, {"A2", "Beam"}, {"A3", "Vertical"}});
  EquipmentEditor& w = open("RIG_ANT_UPDATE");
  driver.expectMessageBox(gui::test::BoxMatch{lang::text(2253), lang::text(1897)}, gui::IDNO);
  w.PUSH_DELETE();
  // After a No nothing is marked, so there is nothing to pack.
  EXPECT_FALSE(w.packNeeded());
  for (int i = 0; i < 2; ++i) {
    driver.expectMessageBox(gui::test::BoxMatch{lang::text(2253), lang::text(1897)}, gui::IDYES);
    w.PUSH_DELETE();
    // Moves off the record just marked to the first one still visible. The rounds therefore delete
    // A1 and then A2, and the last goTop lands on A3.
    w.server()->goTop();
  }
  EXPECT_EQ(id(w), "A3");
  // Hiding marked records is confined to the editor's own server; the global setting must stay
  // unchanged while the editor is open.
  EXPECT_TRUE(table::deletedVisible());
  ASSERT_TRUE(driver.close(w));
  // A record count of 1 proves that the pack removed both marked records; had they only been
  // marked, it would be 3.
  EXPECT_EQ(contents("ANT.DBF"), (std::pair<std::uint32_t, std::vector<std::string>>{1, {"A3"}}));
  EquipmentEditor& again = open("RIG_ANT_UPDATE");
  EXPECT_EQ(id(again), "A3");
  ASSERT_TRUE(driver.close(again));
  EXPECT_TRUE(driver.expectationsMet());
}

// Two editors share the transceiver table, so the first to close can't pack it and the last one
// has to.
TEST_F(EquipmentEditorTest, ABusyTableKeepsTheMarksUntilAnEditorClosesWithItFree) {
  fill("TX.DBF", {{"T1", "IC-7300"}, {"T2", "FT-991"}});
  EquipmentEditor& first = open("RIG_TX_UPDATE");
  EquipmentEditor& second = open("RIG_TX_UPDATE");
  driver.expectMessageBox(gui::test::BoxMatch{lang::text(2253), lang::text(1897)}, gui::IDYES);
  first.PUSH_DELETE();
  // With the second editor still holding the table, closing the first brings up text 3884 in place
  // of a pack, and the window still closes.
  driver.expectMessageBox(gui::test::BoxMatch{lang::text(2253), lang::text(3884)}, gui::IDOK);
  ASSERT_TRUE(driver.close(first));
  // Two records remain and one of them is marked, so the delete is not lost although the pack did
  // not happen.
  EXPECT_EQ(contents("TX.DBF"), (std::pair<std::uint32_t, std::vector<std::string>>{2, {"T2"}}));
  // The mark stays hidden from the editor still open, and goes when it closes.
  second.server()->goTop();
  EXPECT_EQ(id(second), "T2");
  // This editor deleted nothing itself, yet its close packs the mark left by the first one, since
  // the table is now free.
  ASSERT_TRUE(driver.close(second));
  EXPECT_EQ(contents("TX.DBF"), (std::pair<std::uint32_t, std::vector<std::string>>{1, {"T2"}}));
  EXPECT_TRUE(driver.expectationsMet());
}

// Page commands carry page numbers from 1, while selectedIndex counts from 0.
TEST_F(EquipmentEditorTest, PageCommandsSelectOnlyAnotherExistingPage) {
  EquipmentEditor& w = open("STATIONUPDATE");
  struct Step {
    const char* command;
    int selected;
  } steps[] = {{"TAB2", 1}, {"TAB2", 1}, {"TAB0", 1}, {"TAB3", 1}, {"TAB1", 0}};
  // TAB2 selects index 1, and repeating it changes nothing. TAB0 and TAB3 name no existing page
  // and leave the selection at 1, and TAB1 returns to 0. The order matters because each step
  // starts from the page the last one left.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.command);
    w.menuCommand(gui::MenuCommandEvent{.name = Symbol(s.command)});
    EXPECT_EQ(w.tabControl()->selectedIndex(), s.selected);
  }
  ASSERT_TRUE(driver.close(w));
}

// Opens a new editor for each selection mode, since the settings are changed before the window is
// created, and then one more after loading the German texts.
TEST_F(EquipmentEditorTest, CellEditingFollowsTheGridSettingsAndTheTitleTheLanguage) {
  fill("TX.DBF", {{"T1", "IC-7300"}});
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_BRW_EDIT_MODE = "2";
  // The expected positions rest on the cell text "IC-7300", which is 7 characters long: 7 to 7 is
  // a caret behind the text with nothing selected, 0 to 0 a caret in front of it.
  const struct {
    const char* mode;
    std::size_t start, end;
  } modes[] = {{"3", 7, 7}, {"", 7, 7}, {"2", 0, 0}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    d.DEF_BRW_SEL_MODE = m.mode;
    EquipmentEditor& w = open("RIG_TX_UPDATE");
    framework::BRWBBROWSER& g = *w.gridPage()->browser();
    EXPECT_TRUE(g.autoEdit);  // any key starts an edit
    g.setFocus();
    // The column is looked up by field name and then turned into a position, so the test does not
    // depend on the column order.
    ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("STATION")))));
    ASSERT_TRUE(g.beginEdit());
    EXPECT_EQ(g.editor()->selectionStart(), m.start);
    EXPECT_EQ(g.editor()->selectionEnd(), m.end);
    // Dropping the edit keeps the stored text at 7 characters, which the next round's positions
    // need.
    g.cancelEdit();
    // A paint gives the grid the focus.
    w.formPage()->control("ID")->setFocus();
    w.gridPage()->dispatch(gui::Message{gui::WM_PAINT, 0, 0});
    // The form's ID field was given the focus just before, so this fails unless the paint moves it
    // back.
    EXPECT_TRUE(g.hasFocus());
    ASSERT_TRUE(driver.close(w));
  }
  lang::load(folder / "VELMARGE.DLL");
  EquipmentEditor& german = open("RIG_ANT_UPDATE");
  EXPECT_EQ(german.caption(), "Stationsbeschreibungen");
  ASSERT_TRUE(driver.close(german));
}

// Two cases around the layout file: an old station section is replaced when the editor opens, and
// a changed antenna grid is not written when the user answers No.
TEST_F(EquipmentEditorTest, AMovedColumnAsksOnceAtCloseAndAnOldStationLayoutIsReplaced) {
  // A station layout without the marker key is an older program's: the default replaces it.
  framework::CREATEBBROWSERINI(framework::layoutFileName(), "BrowserRIG");
  // Emptying the marker key makes the section look old. The column written next has width 11, so
  // the width of 150 found after opening can't come from it and must be the default's.
  framework::INIFILE(framework::layoutFileName()).writeString("BrowserRIG", "Velmar332", "");
  framework::INIFILE(framework::layoutFileName())
      .writeString("BrowserRIG", "Spalte2", "Old,STATION,11");
  EquipmentEditor& w = open("STATIONUPDATE");
  EXPECT_EQ(w.gridPage()->browser()->findColumn(Symbol("STATION"))->width, 150);
  ASSERT_TRUE(driver.close(w));

  // Taken before the antenna editor opens, so the comparison at the end covers the opening, the
  // question and the close.
  const std::string before = readFile(framework::layoutFileName());
  EquipmentEditor& moved = open("RIG_ANT_UPDATE");
  moved.gridPage()->browser()->setLayoutChanged(true);
  driver.expectMessageBox(gui::test::BoxMatch{lang::text(2253), lang::text(1876)}, gui::IDNO);
  // Sends the save by hand, which uses up the one queued answer. The close that follows must not
  // ask again, even though the grid had been marked as changed.
  xbase::send(*moved.gridPage(), Symbol("SAVEBROWSERSETTINGS"));
  ASSERT_TRUE(driver.close(moved));  // no second question
  EXPECT_EQ(readFile(framework::layoutFileName()), before);
  EXPECT_TRUE(driver.expectationsMet());
}

// Checks that committing a grid cell tells an open entry window to re-read its list, and that form
// edits and new records do not.
TEST_F(EquipmentEditorTest, AStoredCellReloadsTheEntryWindowsListOfThatTable) {
  // Both reload methods are registered, so a call of the wrong one would show up in `calls` as
  // well.
  xbase::defineClass<EntryPage>("ENTRYSTANDINPAGE")
      .inherits("WINDOW")
      .method("FILLRIGARR", [](EntryPage& p) { p.calls.push_back("FILLRIGARR"); })
      .method("FILLTXARR", [](EntryPage& p) { p.calls.push_back("FILLTXARR"); });
  // The access returns an array with the recording page as its one element, so that page is the
  // first page the editor finds.
  xbase::defineClass<EntryStandIn>("CALLINPUT")
      .inherits("DTAWINDOW")
      .access("GETTABPAGES", [](EntryStandIn& e) {
        xbase::Array pages;
        pages.add(e.page->value());
        return pages;
      });
  fill("TX.DBF", {{"T1", "IC-7300"}});
  EquipmentEditor& w = open("RIG_TX_UPDATE");
  framework::BRWBBROWSER& g = *w.gridPage()->browser();
  // Edits the STATION cell of the grid's current record and commits it. A failed ASSERT_TRUE
  // leaves the lambda, not the test.
  auto editCell = [&](const char* text) {
    g.setFocus();
    ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("STATION")))));
    ASSERT_TRUE(g.beginEdit());
    g.editor()->setText(text);
    ASSERT_TRUE(g.commitEdit());
  };
  editCell("IC-705");  // no entry window: only the commit
  auto entry = gui::create<EntryStandIn>(shell.get());
  editCell("IC-9700");
  // Exactly one call: the first edit came before the entry window existed, and the transceiver
  // editor must ask for FILLTXARR and not for FILLRIGARR.
  EXPECT_EQ(entry->page->calls, std::vector<std::string>{"FILLTXARR"});
  // Form edits and new records leave the list alone.
  w.PUSH_NEW();
  EXPECT_EQ(entry->page->calls.size(), 1u);
  ASSERT_TRUE(driver.close(w));
  table::WorkArea area;
  area.use(folder / "TX.DBF", "", table::OpenOptions{true, true});
  // Record 1 is T1; the New above appended its blank record behind it.
  area.goTo(1);
  EXPECT_EQ(xbase::TRIM(area.fieldGet("STATION").asString()), "IC-9700");
  entry->destroy();
  // Class registrations outlive the test, so both names are removed to keep later tests from
  // finding these classes.
  xbase::forgetClass(Symbol("CALLINPUT"));
  xbase::forgetClass(Symbol("ENTRYSTANDINPAGE"));
}

// The cell editor is left open without commitEdit, so the text reaches the table only if the close
// commits it.
TEST_F(EquipmentEditorTest, ACellStillBeingTypedAtTheCloseIsStored) {
  fill("TX.DBF", {{"T1", "IC-7300"}});
  EquipmentEditor& w = open("RIG_TX_UPDATE");
  framework::BRWBBROWSER& g = *w.gridPage()->browser();
  ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("STATION")))));
  ASSERT_TRUE(g.beginEdit());
  g.editor()->setText("IC-705");
  ASSERT_TRUE(driver.close(w));
  table::WorkArea area;
  area.use(folder / "TX.DBF", "", table::OpenOptions{true, true});
  area.goTo(1);
  EXPECT_EQ(xbase::TRIM(area.fieldGet("STATION").asString()), "IC-705");
}

// Checks field names, types, the width of HOME_QTH and the index files, then that creating missing
// tables leaves an existing one alone.
TEST_F(EquipmentEditorTest, AFreshFolderGetsTheThreeTablesEmptyInTheirStructure) {
  struct Expect {
    const char* file;
    const char* index;
    std::vector<std::string> fields;
    int homeWidth;
  } cases[] = {{"station.dbf",
                "station.CDX",
                {"ID", "STATION", "ANTENNE", "LOW_QRG", "HIGH_QRG", "POWER", "ALL_CFG", "HOME_QTH"},
                2},
               {"TX.DBF",
                "TX.CDX",
                {"ID", "STATION", "LOW_QRG", "HIGH_QRG", "POWER", "ALL_CFG", "HOME_QTH"},
                50},
               {"ANT.DBF",
                "ANT.CDX",
                {"ID", "ANTENNE", "LOW_QRG", "HIGH_QRG", "POWER", "ALL_CFG", "HOME_QTH"},
                50}};
  // TX.DBF gets a record and ANT.DBF is removed, so the next call has one table to build and one
  // to keep.
  fill("TX.DBF", {{"T1", "IC-7300"}});
  std::filesystem::remove(folder / "ANT.DBF");
  ASSERT_TRUE(data::createMissingEquipmentTables());
  for (const Expect& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_TRUE(os::fileExists(folder / c.index));
    table::WorkArea area;
    area.use(folder / c.file, "", table::OpenOptions{true, true});
    ASSERT_EQ(area.fcount(), int(c.fields.size()));
    for (int i = 1; i <= area.fcount(); ++i) {
      // Table fields are numbered from 1 and the vector from 0, hence the offset.
      EXPECT_EQ(area.fieldName(i), c.fields[std::size_t(i - 1)]);
      // Every field is of character type, the frequencies and the power included.
      EXPECT_EQ(area.fieldInfo(i)->type, 'C');
    }
    // HOME_QTH is the last field in all three tables, so the field count is also its number.
    EXPECT_EQ(area.fieldInfo(area.fcount())->width, std::uint32_t(c.homeWidth));
  }
  EXPECT_EQ(contents("TX.DBF").first, 1u);  // an existing table is kept
}

}  // namespace
}  // namespace station::editors
