// Every member of the reference editor family opened from the shell's menu on a small table:
// its caption, the search in its order, the field New gives the focus, the key edit's limit,
// whether its grid page takes the focus, and the pack at close after a deletion; the grid's
// layout question, cell editing by the grid settings, resizing and the font dialog's grid font.
#include <filesystem>
#include <functional>

#include "browse/colour_classes.h"
#include "browse/font_dialog.h"
#include "browse/search_box.h"
#include "browse/tests/browse_fixture.h"
#include "data/ref_lists.h"
#include "data/ref_servers.h"
#include "framework/grid/column_layout.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "reference/ref_editor.h"
#include "reference/reference_classes.h"
#include "settings/settings.h"
#include "shell/winshell.h"

namespace reference {
namespace {

using xbase::Symbol;
using xbase::Value;

// What the tests need to know of one editor: how to open it, how to build its table and what it
// must then show. The same tests run over every member, so a new editor is covered by adding an
// entry.
struct Member {
  const char* event;
  const char* className;
  const char* file;
  const char* index;
  std::vector<table::OrderSpec> orders;
  // Kept as a function and called in makeTable, so building the static list calls no definition
  // function.
  const table::ServerDefinition& (*definition)();
  const char* key;         // field searched and filled
  int caption;             // language text of the window caption
  // Language text of the title that the new, delete and layout questions carry.
  int questionTitle;       //
  // Need not be the key: the synonym editor searches SYNONYME but puts the focus in ERSATZ.
  const char* firstField;  // focused after New
  int keyLimit;            // characters the key edit takes
  // Whether the grid page has the focus right after opening, before a search or New moves it.
  bool gridTakesFocus;
};

// Some tests pick members by position: 0 is the special prefix editor, 1 the pointer editor and 5
// the DIG list. New entries belong at the end, or those indexes must change with them.
const Member kMembers[] = {
    {"_SPREFIX_UPDATE",
     "SPREFIXUPDATE",
     "la1n.dbf",
     "LAWPRN.CDX",
     {table::OrderSpec("la1", "WPR")},
     data::la1Definition,
     "WPR",
     1276,
     2252,
     "WPR",
     4,
     false},
    {"_ZEIGER_UPDATE",
     "ZEIGERUPDATE",
     "laz.dbf",
     "LAZ.CDX",
     {table::OrderSpec("laz", "PREFIX")},
     data::lazDefinition,
     "PREFIX",
     1278,
     2261,
     "PREFIX",
     6,
     true},
    {"_SYNONYM_UPDATE",
     "SYNONYMUPDATE",
     "synonym.dbf",
     "synonym.CDX",
     {table::OrderSpec("synonym", "SYNONYME")},
     data::synonymDefinition,
     "SYNONYME",
     1277,
     2255,
     "ERSATZ",
     2,
     true},
    {"_ERSATZ_UPDATE",
     "ERSATZUPDATE",
     "la2.dbf",
     "LA2.CDX",
     {table::OrderSpec("la2", "DXCC")},
     data::la2Definition,
     "DXCC",
     1273,
     1928,
     "DXCC",
     5,
     true},
    {"_IOTA_UPDATE",
     "IOTAUPDATE",
     "iota.dbf",
     "iota.CDX",
     {table::OrderSpec("iota", "IOTA")},
     data::iotaDefinition,
     "IOTA",
     1274,
     2216,
     "IOTA",
     5,
     false},
    {"_DIGLISTE_UPDATE",
     "DIGLISTEUPDATE",
     "dig_list.dbf",
     "DIG_LIST.CDX",
     {table::OrderSpec("digdig", "DIGNR"), table::OrderSpec("digcall", "CALL_AKT")},
     data::digListDefinition,
     "DIGNR",
     1267,
     1896,
     "DIGNR",
     6,
     false},
};

// A test first builds the table with makeTable and then opens the editor on it with open. What was
// stored is read back through a separate work area, so the checks do not depend on the editor's
// own view.
class EditorFamilyTest : public browse::testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    browse::registerBrowseColourClasses();
    registerReferenceClasses();
  }
  // The member's table with `keys` in its key field, in this record order.
  void makeTable(const Member& m, std::initializer_list<const char*> keys) {
    const std::string path = folder / m.file;
    // Clears both names first, so the table holds exactly the given keys and no older index stands
    // beside it.
    std::filesystem::remove(path);
    std::filesystem::remove(folder / m.index);
    ASSERT_TRUE(table::createTable(path, table::structureOf(m.definition())));
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    for (const char* key : keys) {
      ASSERT_TRUE(area.append());
      // The key is the one field filled; all others stay blank, which later checks on other fields
      // build on.
      area.fieldPut(m.key, Value(key));
    }
    ASSERT_EQ(table::createOrders(area, folder / m.index, m.orders), table::CreateResult::kOk);
  }
  RefEditor& open(const Member& m) {
    // Goes through the shell's menu event, as a user would, and then looks the window up among the
    // shell's children by class name. It returns a reference, so the ASSERT macros, which need a
    // void function, cannot be used here.
    EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol(m.event)));
    auto* w = dynamic_cast<RefEditor*>(shell->GETCHILD(Symbol(m.className)));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Records marked deleted count too. The number therefore falls when a pack has run and not when
  // a record is merely marked.
  std::uint32_t records(const Member& m) {
    table::WorkArea area;
    area.use(folder / m.file, "", table::OpenOptions{true, true});
    return area.lastRec();
  }
};

// In key order the table reads A1, Q1, Q2, in record order Q2, A1, Q1. Typing "q" must give Q1; a
// search in record order would stop at Q2. New then makes four records, and the deletion of A1
// with the pack at close brings them back to three.
TEST_F(EditorFamilyTest, EachMemberSearchesItsOrderAndAddsAndDeletesRecords) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.className);
    makeTable(m, {"Q2", "A1", "Q1"});
    RefEditor& w = open(m);
    EXPECT_EQ(w.caption(), lang::text(m.caption));
    EXPECT_EQ(w.gridPage()->hasFocus(), m.gridTakesFocus);

    w.DATENSATZSUCHE();
    driver.typeKeys("q");
    EXPECT_EQ(xbase::TRIM(w.server()->fieldGet(Value(m.key)).asString()), "Q1");
    EXPECT_EQ(statusMessage(), ".");

    // The answer has to be queued before the call, because PUSH_NEW asks its question before it
    // returns.
    driver.expectMessageBox(gui::test::BoxMatch{lang::text(m.questionTitle), lang::text(1898)},
                            gui::IDYES);
    w.PUSH_NEW();
    EXPECT_EQ(w.tabControl()->selectedIndex(), 1);
    EXPECT_TRUE(w.formPage()->control(m.firstField)->hasFocus());
    auto* key = dynamic_cast<gui::Edit*>(w.formPage()->control(m.key));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->textLimit(), m.keyLimit);

    // New leaves the server on the blank record, so the deletion needs A1 sought first.
    ASSERT_TRUE(w.server()->seek(Value("A1"), false));
    driver.expectMessageBox(gui::test::BoxMatch{lang::text(m.questionTitle), lang::text(1897)},
                            gui::IDYES);
    w.PUSH_DELETE();
    ASSERT_TRUE(driver.close(w));
    EXPECT_EQ(records(m), 3u);  // A1 packed away, the new record kept
    EXPECT_TRUE(driver.expectationsMet());
  }
}

// The cell is left open with the new text, so nothing but the close itself can store it. The table
// is then read afresh to show that the value reached the file.
TEST_F(EditorFamilyTest, EachMemberKeepsTheKeyCellStillBeingTypedAtTheClose) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.className);
    makeTable(m, {"A1"});
    RefEditor& w = open(m);
    framework::BRWBBROWSER& g = *w.gridPage()->browser();
    ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol(m.key)))));
    ASSERT_TRUE(g.beginEdit());
    // Changes the editor's text without ending the edit, which is the state a user leaves when
    // closing in mid-typing.
    g.editor()->setText("B2");
    ASSERT_TRUE(driver.close(w));
    table::WorkArea area;
    area.use(folder / m.file, "", table::OpenOptions{true, true});
    area.goTo(1);
    EXPECT_EQ(xbase::TRIM(area.fieldGet(m.key).asString()), "B2");
  }
}

// Alt+1 and Alt+2 switch pages with the edit or the cell still holding what was typed.
TEST_F(EditorFamilyTest, EachMemberKeepsWhatWasTypedWhenThePageChanges) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.className);
    makeTable(m, {"A1"});
    RefEditor& w = open(m);
    driver.expectMessageBox(gui::test::BoxMatch{lang::text(m.questionTitle), lang::text(1898)},
                            gui::IDYES);
    w.PUSH_NEW();
    ASSERT_TRUE(w.formPage()->control(m.firstField)->hasFocus());
    // Typed in lower case and expected as "Q9", since the form's pictures turn letters into
    // capitals.
    driver.typeKeys("q9");
    ASSERT_TRUE(driver.chooseMenuItem(w, Symbol("TAB1")));
    // Read from the server right after the switch, so the value was stored by the page change and
    // not by the later close.
    EXPECT_EQ(xbase::TRIM(w.server()->fieldGet(Value(m.firstField)).asString()), "Q9");

    framework::BRWBBROWSER& g = *w.gridPage()->browser();
    // Puts the grid on the record New has added; otherwise the cell edit could land on A1.
    g.goToRecord(w.server()->recNo());
    ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol(m.key)))));
    ASSERT_TRUE(g.beginEdit());
    g.editor()->setText("B2");
    ASSERT_TRUE(driver.chooseMenuItem(w, Symbol("TAB2")));
    EXPECT_EQ(xbase::TRIM(w.server()->fieldGet(Value(m.key)).asString()), "B2");
    ASSERT_TRUE(driver.close(w));
    table::WorkArea area;
    area.use(folder / m.file, "", table::OpenOptions{true, true});
    // Record 2 is the one New appended behind A1.
    area.goTo(2);
    // Where the first field is also the key, the cell's "B2" has replaced "Q9". In the synonym
    // editor they differ, so ERSATZ keeps "Q9" and SYNONYME gets "B2". One side is made a string
    // so that the names are compared by content and not by address.
    EXPECT_EQ(xbase::TRIM(area.fieldGet(m.firstField).asString()),
              m.firstField == std::string(m.key) ? "B2" : "Q9");
    EXPECT_EQ(xbase::TRIM(area.fieldGet(m.key).asString()), "B2");
  }
}

TEST_F(EditorFamilyTest, ClosingWithoutADeletionDoesNotPack) {
  const Member& m = kMembers[0];
  makeTable(m, {"A1", "B1"});
  {
    // Marks a record deleted before the editor opens. The editor has deleted nothing itself, so
    // the close must leave both records in the file.
    table::WorkArea area;
    area.use(folder / m.file, "", table::OpenOptions{false, false});
    area.goTo(1);
    area.deleteRecord();
  }
  RefEditor& w = open(m);
  ASSERT_TRUE(driver.close(w));
  EXPECT_EQ(records(m), 2u);
}

// The deletion is confirmed, but another work area holds the table when the editor closes. The
// close must still succeed, with one message, and the marked record stays in the file, so the
// count remains two.
TEST_F(EditorFamilyTest, APackThatCannotHaveTheTableSaysTheRecordsWait) {
  const Member& m = kMembers[0];
  makeTable(m, {"A1", "B1"});
  RefEditor& w = open(m);
  driver.expectMessageBox(gui::test::BoxMatch{lang::text(m.questionTitle), lang::text(1897)},
                          gui::IDYES);
  w.PUSH_DELETE();
  table::WorkArea other;
  // Opened after the deletion and kept open across the close, which is when the pack wants the
  // table.
  other.use(folder / m.file, "", table::OpenOptions{true, true});
  driver.expectMessageBox(gui::test::BoxMatch{"VELMAR", {}}, gui::IDOK);
  ASSERT_TRUE(driver.close(w));
  other.close();
  EXPECT_EQ(records(m), 2u);
  EXPECT_TRUE(driver.expectationsMet());
}

// The DIG list has two orders, by DIGNR and by CALL_AKT. A red caption marks the column whose
// order is in use, a blue one the other column that can be chosen.
TEST_F(EditorFamilyTest, TheDigListsCaptionsChooseItsOrder) {
  const Member& dig = kMembers[5];
  makeTable(dig, {"300", "100", "200"});
  {
    table::WorkArea area;
    area.use(folder / dig.file, "", table::OpenOptions{false, false});
    const char* calls[] = {"DL3AA", "DL9ZZ", "DL1AA"};
    for (std::uint32_t i = 1; i <= 3; ++i) {
      area.goTo(i);
      area.fieldPut("CALL_AKT", Value(calls[i - 1]));
    }
  }
  RefEditor& w = open(dig);
  grid::Grid& g = *w.gridPage()->browser();
  using Colour = std::optional<gui::Color>;
  const Colour red = gui::predefinedColor(gui::COLORRED);
  const Colour blue = gui::predefinedColor(gui::COLORBLUE);
  // Reads both captions together, DIGNR first, so that each check shows that one became red and
  // the other blue. The colours are optional because a caption may have none.
  auto colours = [&] {
    return std::pair{g.findColumn(Symbol("DIGNR"))->captionForeground,
                     g.findColumn(Symbol("CALL_AKT"))->captionForeground};
  };
  // Sends the double click straight to the grid page with the column in the event, so no mouse
  // position depends on column widths.
  auto doubleClick = [&](const char* field) {
    auto e = std::make_shared<grid::GridEvent>();
    e->control = g.value();
    e->column = Value::checked(*g.findColumn(Symbol(field)));
    xbase::send(*w.gridPage(), Symbol("CAPTIONDOUBLECLICK"), {Value(e)});
  };
  EXPECT_EQ(colours(), (std::pair{red, blue}));
  doubleClick("CALL_AKT");
  EXPECT_EQ(colours(), (std::pair{blue, red}));
  w.DATENSATZSUCHE();
  driver.typeKeys("dl9");
  // "dl9" matches DL9ZZ, the call of the second record, whose DIGNR is 100. In DIGNR order nothing
  // begins with "dl9", so this proves that the search follows the chosen order.
  EXPECT_EQ(xbase::TRIM(w.server()->fieldGet(Value("DIGNR")).asString()), "100");
  // These columns have no order behind them, so a double click must leave both colours as they
  // are.
  for (const char* ignored : {"VORNAME", "DOK", "SK"}) {
    doubleClick(ignored);
    EXPECT_EQ(colours(), (std::pair{blue, red}));
  }
  doubleClick("DIGNR");
  EXPECT_EQ(colours(), (std::pair{red, blue}));
  ASSERT_TRUE(driver.close(w));
}

// Without the call column there is no pair to choose from: the DIGNR caption stays uncoloured and
// a double click on it does nothing.
TEST_F(EditorFamilyTest, ADigListSectionWithoutTheCallColumnChoosesNoOrder) {
  const Member& dig = kMembers[5];
  makeTable(dig, {"300", "100"});
  const std::string section =
      "[BrowserDIGLISTE]\nSpalten=2\nSpalte1=Dignr,DIGNR,54\nSpalte2=Vorname,VORNAME,80\n"
      "Freeze=0\n";
  // The same section goes into both files, so the two-column layout holds whichever of them is
  // read.
  folder.write("velbrows.ini", section);
  folder.write("VelCfg/Standard.bro", section);
  RefEditor& w = open(dig);
  grid::Grid& g = *w.gridPage()->browser();
  ASSERT_NE(g.findColumn(Symbol("DIGNR")), nullptr);
  ASSERT_EQ(g.findColumn(Symbol("CALL_AKT")), nullptr);
  EXPECT_FALSE(g.findColumn(Symbol("DIGNR"))->captionForeground.has_value());
  auto e = std::make_shared<grid::GridEvent>();
  e->control = g.value();
  e->column = Value::checked(*g.findColumn(Symbol("DIGNR")));
  xbase::send(*w.gridPage(), Symbol("CAPTIONDOUBLECLICK"), {Value(e)});
  EXPECT_FALSE(g.findColumn(Symbol("DIGNR"))->captionForeground.has_value());
  // 300 is the first record as stored. In DIGNR order the table would begin with 100.
  EXPECT_EQ(xbase::TRIM(w.server()->fieldGet(Value("DIGNR")).asString()), "300");
  ASSERT_TRUE(driver.close(w));
}

// The index is removed after the table is made. The editor must open all the same, stand on 300,
// the first record stored, and show no message.
TEST_F(EditorFamilyTest, ADigListWithoutItsIndexOpensInRecordOrder) {
  const Member& dig = kMembers[5];
  makeTable(dig, {"300", "100"});
  std::filesystem::remove(folder / dig.index);
  RefEditor& w = open(dig);
  EXPECT_EQ(xbase::TRIM(w.server()->fieldGet(Value("DIGNR")).asString()), "300");
  EXPECT_EQ(w.minSize(), w.size());  // never smaller than it opened
  ASSERT_TRUE(driver.close(w));
  EXPECT_TRUE(driver.messageBoxes().empty());
}

// Runs through three openings: one without a change, which asks nothing; one with a resized
// column, saved explicitly; and one with a moved column, where the close has to ask. The count of
// message boxes adds up over all three.
TEST_F(EditorFamilyTest, TheLayoutQuestionComesOnceAfterAColumnChangeAndNoKeepsTheLayout) {
  const Member& m = kMembers[1];
  makeTable(m, {"DL", "F"});
  RefEditor& quiet = open(m);
  ASSERT_TRUE(driver.close(quiet));
  EXPECT_TRUE(driver.messageBoxes().empty());

  // Taken after the first opening and closing, so that the comparison below shows what the answer
  // No leaves behind.
  const std::string before = os::testing::ScratchFolder::readFile(framework::layoutFileName());
  RefEditor& w = open(m);
  ASSERT_TRUE(w.gridPage()->browser()->userResizeColumn(1, 99));
  driver.expectMessageBox(gui::test::BoxMatch{lang::text(m.questionTitle), lang::text(1876)},
                          gui::IDNO);
  w.gridPage()->SAVEBROWSERSETTINGS();
  ASSERT_TRUE(driver.close(w));  // answered already: no second question
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_EQ(os::testing::ScratchFolder::readFile(framework::layoutFileName()), before);

  RefEditor& moved = open(m);
  ASSERT_TRUE(moved.gridPage()->browser()->userMoveColumn(1, 2));
  driver.expectMessageBox(gui::test::BoxMatch{lang::text(m.questionTitle), lang::text(1876)},
                          gui::IDNO);
  ASSERT_TRUE(driver.close(moved));  // the close asks
  EXPECT_EQ(driver.messageBoxes().size(), 2u);
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(EditorFamilyTest, CellEditingFollowsTheEditAndSelectionModes) {
  const Member& m = kMembers[1];  // PREFIX: six characters, "DL" in a wider cell
  makeTable(m, {"DL"});
  settings::VEL_DEFINITIONS& d = settings::definitions();
  for (const char* mode : {"2", "1"}) {
    SCOPED_TRACE(mode);
    d.DEF_BRW_EDIT_MODE = mode;
    RefEditor& w = open(m);
    framework::BRWBBROWSER& g = *w.gridPage()->browser();
    g.setFocus();
    ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("PREFIX")))));
    // In edit mode 2 a typed character opens the cell for editing, in mode 1 it does not.
    driver.typeKeys("x");
    EXPECT_EQ(g.editing(), std::string_view(mode) == "2");
    g.cancelEdit();
    ASSERT_TRUE(driver.close(w));
  }
  // The cell's text is "DL" padded to six characters. Mode 1 selects all of it, 0 to 6; mode 2
  // puts the caret at the start; mode 3 puts it behind the last letter, at 2.
  const struct {
    const char* mode;
    std::size_t start, end;
  } modes[] = {{"1", 0, 6}, {"2", 0, 0}, {"3", 2, 2}};
  for (const auto& c : modes) {
    SCOPED_TRACE(c.mode);
    d.DEF_BRW_SEL_MODE = c.mode;
    RefEditor& w = open(m);
    framework::BRWBBROWSER& g = *w.gridPage()->browser();
    g.setFocus();
    ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("PREFIX")))));
    // Opened by call and not by a key, because the loop above leaves edit mode 1 in force, where
    // typing opens nothing.
    ASSERT_TRUE(g.beginEdit());
    EXPECT_EQ(g.editor()->selectionStart(), c.start);
    EXPECT_EQ(g.editor()->selectionEnd(), c.end);
    g.cancelEdit();
    ASSERT_TRUE(driver.close(w));
  }
}

// Widening by 100 and heightening by 50 must move the delete button by both, move the new button
// down by 50 and leave the tab control's corner in place while it grows by both.
TEST_F(EditorFamilyTest, EnlargingKeepsTheButtonsAtTheBottomAndShrinkingStopsAtTheOpeningSize) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.className);
    makeTable(m, {"A1"});
    RefEditor& w = open(m);
    const gui::Size opened = w.size();
    const gui::Rect del = w.control("PUSH_DELETE")->rect();
    const gui::Rect add = w.control("PUSH_NEW")->rect();
    const gui::Rect tabs = w.control("TABCONTROL")->rect();
    w.setSize({opened.width + 100, opened.height + 50});
    const gui::Rect del2 = w.control("PUSH_DELETE")->rect();
    const gui::Rect add2 = w.control("PUSH_NEW")->rect();
    const gui::Rect tabs2 = w.control("TABCONTROL")->rect();
    EXPECT_EQ(std::pair(del2.left, del2.top), std::pair(del.left + 100, del.top + 50));
    EXPECT_EQ(del2.size(), del.size());
    EXPECT_EQ(std::pair(add2.left, add2.top), std::pair(add.left, add.top + 50));
    EXPECT_EQ(add2.size(), add.size());
    EXPECT_EQ(std::pair(tabs2.left, tabs2.top), std::pair(tabs.left, tabs.top));
    EXPECT_EQ(std::pair(tabs2.width, tabs2.height), std::pair(tabs.width + 100, tabs.height + 50));
    // Asks for 50 less than the opening size in both directions; the window must stop at the
    // opening size.
    w.setSize({opened.width - 50, opened.height - 50});
    EXPECT_EQ(w.size(), opened);
    ASSERT_TRUE(driver.close(w));
  }
}

TEST_F(EditorFamilyTest, TheFontDialogGivesAnOpenEditorsGridTheNewFont) {
  int size = 10;
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.className);
    makeTable(m, {"A1"});
    RefEditor& w = open(m);
    // Each editor gets a size of its own, from 11 to 16, so a font left over from the member
    // before cannot pass the check.
    ++size;
    auto dialog = gui::create<browse::DLGFONT>(shell.get());
    // The steps are queued here and carried out when the dialog shows below. The browser font is
    // selected first, then the font is chosen, then saved; the answer to the font dialog has to be
    // queued before the click that opens it.
    driver.expectDialog(Symbol("DLGFONT"), [&](gui::DialogWindow& dw) {
      auto& d = dynamic_cast<browse::DLGFONT&>(dw);
      ASSERT_TRUE(driver.click(*d.control("BBROWSERRB"), {5, 5}));
      driver.expectFontDialog(gui::FontChoice{"Courier New", size, true, false});
      ASSERT_TRUE(driver.click(*d.control("FONTPB"), {5, 5}));
      ASSERT_TRUE(driver.click(*d.control("SAVEPB"), {5, 5}));
    });
    driver.run([&] { dialog->show(gui::SW_SHOWNORMAL); });
    // Read from the editor that was open all the while, so the new font must have reached it
    // without being reopened.
    const gui::Font font = w.gridPage()->browser()->cellFont();
    EXPECT_EQ(font.face, "Courier New");
    EXPECT_EQ(font.pointSize, size);
    EXPECT_TRUE(font.bold());
    ASSERT_TRUE(driver.close(w));
  }
}

}  // namespace
}  // namespace reference
