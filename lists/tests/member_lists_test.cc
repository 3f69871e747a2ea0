// The member-list registry and the member file editor on a scratch program folder: what the
// look-ups search after each close, the member file's index and order, and the row questions.
#include "lists/member_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "browse/colour_classes.h"
#include "browse/colour_dialog.h"
#include "data/member_registry.h"
#include "data/program_lists.h"
#include "data/side_index.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "lists/lists_classes.h"
#include "lists/member_file_editor.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace lists {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;
using xbase::Value;
using Names = std::vector<std::string>;

// The shell's index service, without the rest of the shell.
class ShellStandIn : public gui::ShellWindow {
 public:
  // Must be the name the fixture registers, under which CREATEINDEX is defined for calls by name.
  xbase::Symbol className() const override { return Symbol("MEMBERSHELLSTANDIN"); }
  // Takes the member files listed at the moment of the call, so the list has to be refreshed
  // before this runs or a newly added file gets no index.
  void CREATEINDEX() {
    data::SideIndexOptions side;
    for (const data::MemberFile& m : data::GAMEMBERFILES()) side.memberLists.push_back(m.name);
    side.owner = this;
    data::buildSideIndexes(side);
  }
};

// A program folder with an empty registry, one member file and a visible shell. The folder is
// declared first and so destroyed last, after the shell that works in it.
class MemberListsTest : public ::testing::Test {
 protected:
  // The order matters: the folders are set before paths are built from them, and the classes are
  // registered before a window of theirs is created.
  MemberListsTest() {
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    registerListsClasses();
    browse::registerBrowseColourClasses();  // the window menu and the colour dialog
    xbase::defineClass<ShellStandIn>("MEMBERSHELLSTANDIN")
        .method("CREATEINDEX", &ShellStandIn::CREATEINDEX);
    framework::setActiveConfiguration("Standard");
    // Written before the INIFILE below is made on the path of the active configuration, which is
    // why that configuration is named first.
    folder.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
    framework::SETGLOBAL(
        Symbol("VELMARINIFILE"),
        Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    table::createTable(folder / "MEMBRDAT.DBF",
                       table::structureOf(data::memberRegistryDefinition()));
    std::filesystem::create_directories(folder / "MemberFiles");
    // Records 1, 2 and 3. Record order, callsign order and number order all differ for these
    // three, so a test can tell which one is in use.
    makeMembers("CLUB", {{"123", "DL1ABC"}, {"7", "DK2XY"}, {"45", "DA0HQ"}});
    shell = gui::create<ShellStandIn>();
    shell->setRect({0, 0, 1000, 760});
    shell->show(gui::SW_SHOWNORMAL);
    // The message boxes are expected with their English wording, so the English texts are loaded.
    lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL");
  }
  // Undoes the program-wide state the constructor set, windows first while texts aside everything
  // they use is still there. The list of member files is refilled last, after the program folder
  // is reset, so that the next test does not inherit this one's files.
  ~MemberListsTest() override {
    lang::unload();
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    framework::setActiveConfiguration("");
    os::setProgramFolder("");
    data::FILLMGDARRAY();
  }

  // Appends the members in the order given, which fixes their record numbers. NR is a character
  // field, so numbers sort as text. A failed creation leaves only this helper, not the test.
  void makeMembers(const std::string& name,
                   const std::vector<std::pair<const char*, const char*>>& members) {
    const std::string file = folder / ("MemberFiles/" + name + ".DBF");
    ASSERT_TRUE(table::createTable(file, {{"NR", 'C', 6, 0},
                                          {"CALL", 'C', 10, 0},
                                          {"NAME", 'C', 15, 0},
                                          {"DOK", 'C', 8, 0},
                                          {"BEMERKUNG", 'C', 20, 0}}));
    table::WorkArea area;
    // These tests open a table with {false, false} to change it and with {true, true} to read it.
    area.use(file, "", table::OpenOptions{false, false});
    for (const auto& [nr, call] : members) {
      area.append();
      area.fieldPut("NR", Value(nr));
      area.fieldPut("CALL", Value(call));
    }
  }
  // Writes past the window, straight into the table, so call it before open() for the window to
  // start with the row.
  void addRow(const char* file, const char* search) {
    table::WorkArea area;
    area.use(folder / "MEMBRDAT.DBF", "", table::OpenOptions{false, false});
    area.append();
    area.fieldPut("FILE_NAME", Value(file));
    area.fieldPut("SEARCH_MEM", Value(search));
  }
  // Reads the table without an index. Rows marked deleted are visible by default, as one test
  // below asserts, so a name missing here has really been packed away.
  Names rows() {
    Names out;
    table::WorkArea area;
    area.use(folder / "MEMBRDAT.DBF", "", table::OpenOptions{true, true});
    for (area.goTop(); !area.eof(); area.skip())
      out.push_back(xbase::TRIM(area.fieldGet("FILE_NAME").asString()));
    return out;
  }
  // The member files the QSO entry's look-up goes through.
  Names searched() {
    Names out;
    for (const data::MemberFile& m : data::GAMEMBERFILES()) out.push_back(m.name);
    return out;
  }
  // The club's index file, in whatever letter case the engine gave its name.
  bool indexExists() { return os::fileExists(os::resolvePath(folder / "MemberFiles/CLUB.CDX")); }
  std::shared_ptr<MGDUPDATE> open() {
    auto w = gui::create<MGDUPDATE>(shell.get());
    w->show(gui::SW_SHOWNORMAL);
    return w;
  }
  // Character fields come back padded with blanks to their width; trimming lets them be compared
  // with plain literals.
  std::string text(table::DbServer& s, const char* field) {
    return xbase::TRIM(s.fieldGet(Value(field)).asString());
  }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
  std::shared_ptr<ShellStandIn> shell;
};

// Answers the question with No, then with Yes, and follows the new row until the close makes it
// count: first the search list, then the index file with its two orders.
TEST_F(MemberListsTest, ARowAddedIsSearchedAfterTheCloseWithItsIndex) {
  // Fills the list from the still empty registry, so that what appears after the close can only
  // come from the close.
  data::FILLMGDARRAY();
  auto w = open();
  // The answer is queued before the button is pressed, because the box opens and is answered
  // inside PUSH_NEW.
  driver.expectMessageBox(BoxMatch{"Membership file", "Add a new record?"}, gui::IDNO);
  w->PUSH_NEW();
  EXPECT_EQ(w->server()->lastRec(), 0u);
  driver.expectMessageBox(BoxMatch{"Membership file", ""}, gui::IDYES);
  w->PUSH_NEW();
  w->server()->fieldPut(Value("FILE_NAME"), Value("CLUB"));
  w->server()->fieldPut(Value("SEARCH_MEM"), Value("X"));
  w->server()->commit();
  EXPECT_TRUE(searched().empty());
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(searched(), Names{"CLUB"});
  table::WorkArea members;
  members.use(folder / "MemberFiles/CLUB.DBF", "", table::OpenOptions{true, true});
  // The order is called CALLSIGN while the field in the member file is CALL, so the alias is set
  // before the index is attached.
  members.setFieldAlias("CALLSIGN", members.fieldPos("CALL"));
  ASSERT_TRUE(members.setIndex(os::resolvePath(folder / "MemberFiles/CLUB.CDX")));
  ASSERT_EQ(members.orderCount(), 2);
  EXPECT_EQ(members.orderInfo(1)->name, "CALLSIGN");
  EXPECT_EQ(members.orderInfo(2)->name, "NR");
  members.setOrder(1);
  // The key is padded to 10, the width of CALL, to match a whole index key.
  EXPECT_TRUE(members.seek(Value(xbase::PADR("DK2XY", 10))));
  EXPECT_TRUE(driver.expectationsMet());
}

// Deletion has two steps: PUSH_DELETE marks the row and sets packNeeded, and the close then packs
// the table and refreshes the search list. OTHER shows that the neighbouring row survives.
TEST_F(MemberListsTest, ARowDeletedOnYesIsPackedAwayAndNoLongerSearched) {
  addRow("CLUB", "X");
  addRow("OTHER", "X");
  makeMembers("OTHER", {{"1", "DL1ABC"}});
  data::FILLMGDARRAY();
  ASSERT_EQ(searched(), (Names{"CLUB", "OTHER"}));
  auto w = open();
  driver.expectMessageBox(BoxMatch{"Membership file", "Delete the current record?"}, gui::IDNO);
  w->PUSH_DELETE();
  // No must leave the flag unset, or the close would pack for nothing.
  EXPECT_FALSE(w->packNeeded());
  driver.expectMessageBox(BoxMatch{"Membership file", ""}, gui::IDYES);
  w->PUSH_DELETE();
  EXPECT_TRUE(w->packNeeded());
  // Only the window's own server hides the deleted row.
  EXPECT_TRUE(table::deletedVisible());
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(rows(), Names{"OTHER"});
  EXPECT_EQ(searched(), Names{"OTHER"});
  EXPECT_TRUE(driver.expectationsMet());
}

// A pack that cannot be done must neither stop the close nor keep the deleted list in the
// look-ups.
TEST_F(MemberListsTest, ARegistryHeldElsewhereIsNotPackedButItsDeletedRowNotSearched) {
  addRow("CLUB", "X");
  auto w = open();
  driver.expectMessageBox(BoxMatch{"", ""}, gui::IDYES);
  w->PUSH_DELETE();
  table::WorkArea holder;
  // A second work area with its own alias keeps the table open, which denies the window the access
  // the pack needs.
  holder.use(folder / "MEMBRDAT.DBF", "HOLD", table::OpenOptions{true, true});
  driver.expectMessageBox(BoxMatch{"Membership file", packDeferred("MEMBRDAT.DBF")});
  ASSERT_TRUE(driver.close(*w));
  holder.close();
  EXPECT_TRUE(searched().empty());
  table::WorkArea area;
  area.use(folder / "MEMBRDAT.DBF", "", table::OpenOptions{true, true});
  // The record is still there, only marked; the refreshed list has left it out all the same.
  EXPECT_EQ(area.lastRec(), 1u);
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(MemberListsTest, TheColourDialogWorksOnTheRegistrySection) {
  auto w = open();
  std::string section;
  // The handler runs while the dialog is open and has to end it, or _BROWSERCOLOR would not
  // return. The cast relies on the class symbol asked for here.
  driver.expectDialog(Symbol("K_BROWSERCOLOR"), [&](gui::DialogWindow& d) {
    section = static_cast<browse::K_BROWSERCOLOR&>(d).section();
    d.endDialog(0);
  });
  w->_BROWSERCOLOR();
  EXPECT_EQ(section, "BrowserMgdUpdate");
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(MemberListsTest, TheLayoutQuestionComesOnlyAfterAColumnChange) {
  auto w = open();
  ASSERT_TRUE(driver.close(*w));  // no box expected
  w = open();
  // Stands in for a user who moves or resizes a column.
  w->grid()->setLayoutChanged(true);
  driver.expectMessageBox(
      BoxMatch{"Membership file", "The column layout has changed. Do you want to save it?"},
      gui::IDNO);
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
}

// Goes through three things in turn: capitals on input, a cell left open at the close, and where
// the caret starts. The last part relies on the CLUB.DBF stored by the first.
TEST_F(MemberListsTest, CellsTakeUpperCaseAndTheCaretFollowsTheSelectionSetting) {
  // One blank row, so that there are cells to edit.
  addRow("", " ");
  auto w = open();
  grid::Grid& g = *w->grid();
  for (const auto& [column, typed, field, stored] :
       {std::tuple{1, "club.dbf", "FILE_NAME", "CLUB.DBF"},
        std::tuple{3, "abc", "MEMBERTEXT", "ABC"}, std::tuple{4, "a", "TO_FIELD", "A"},
        std::tuple{9, "j", "TONE", "J"}}) {
    SCOPED_TRACE(field);
    ASSERT_TRUE(g.setCurrentColumn(column));
    ASSERT_TRUE(g.beginEdit());
    // Selects the whole content so that the first character typed replaces it instead of being
    // inserted before it.
    g.editor()->setSelection(0, g.editor()->length());
    // Sent to the editor one character at a time, as typing would be, so the change to capitals is
    // put to work: club.dbf is stored as CLUB.DBF.
    for (const char* c = typed; *c; ++c) g.editor()->insert(char32_t(*c));
    ASSERT_TRUE(g.commitEdit());
    EXPECT_EQ(text(*w->server(), field), stored);
  }
  // Closed with the text cell still open: what was typed is kept.
  ASSERT_TRUE(g.setCurrentColumn(3));
  ASSERT_TRUE(g.beginEdit());
  g.editor()->setSelection(0, g.editor()->length());
  g.editor()->insert(U'q');
  ASSERT_TRUE(driver.close(*w));
  {
    table::WorkArea area;
    area.use(folder / "MEMBRDAT.DBF", "", table::OpenOptions{true, true});
    EXPECT_EQ(xbase::TRIM(area.fieldGet("MEMBERTEXT").asString()), "Q");
  }

  settings::definitions().DEF_BRW_SEL_MODE = "3";
  w = open();
  ASSERT_TRUE(w->grid()->setCurrentColumn(1));
  ASSERT_TRUE(w->grid()->beginEdit());
  // CLUB.DBF has 8 characters, so an empty selection at 8 is a caret right behind the text, not at
  // the end of the padded field.
  EXPECT_EQ(w->grid()->editor()->selectionStart(), 8u);
  EXPECT_EQ(w->grid()->editor()->selectionEnd(), 8u);
  w->grid()->cancelEdit();
  // The settings are shared by the whole process; left at "3" they would carry over into later
  // tests.
  settings::definitions().DEF_BRW_SEL_MODE = "1";
  ASSERT_TRUE(driver.close(*w));
}

// The second row names the file in small letters and with its extension, and still leads to
// CLUB.DBF. The button is disabled while an editor is open, which is what holds it to one.
TEST_F(MemberListsTest, EditFileOpensTheListSearchedAndOneEditorAtATime) {
  addRow("NOFILE", "X");
  addRow("club.dbf", "X");
  auto w = open();
  w->PUSH_EDIT();  // no such member file: nothing
  EXPECT_EQ(w->editor(), nullptr);
  EXPECT_TRUE(w->control("PUSH_EDIT")->isEnabled());
  w->server()->skip(1);
  // No search list has been filled and no close has run yet, so an index found later was built by
  // PUSH_EDIT.
  ASSERT_FALSE(indexExists());
  w->PUSH_EDIT();
  MGDFILEUPDATE* editor = w->editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->caption(), "Membership file: CLUB.DBF");
  EXPECT_FALSE(w->control("PUSH_EDIT")->isEnabled());
  // The index a never searched list lacks is built before the editor shows the members.
  EXPECT_TRUE(indexExists());
  ASSERT_TRUE(driver.close(*editor));
  EXPECT_TRUE(w->control("PUSH_EDIT")->isEnabled());
  w->PUSH_EDIT();
  // A weak pointer, so that the test itself does not keep the editor alive. Afterwards it may be
  // freed, or closed but still referenced somewhere; both pass.
  std::weak_ptr<gui::Window> second = w->editor()->weak_from_this();
  // Closing the registry closes its editor.
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(second.expired() || !second.lock()->alive());
  EXPECT_TRUE(driver.expectationsMet());
}

// Opens the editor directly on CLUB, without the registry window that normally starts it.
class MemberFileEditorTest : public MemberListsTest {
 protected:
  std::shared_ptr<MGDFILEUPDATE> edit() {
    const std::string path = folder / "MemberFiles/CLUB.DBF";
    auto w = gui::create<MGDFILEUPDATE>(shell.get(), openMemberFile(path));
    // Given before the window is shown. The box about a postponed pack names the file by this full
    // path, whereas the registry's box gives the bare file name.
    w->SETFN(path);
    w->show(gui::SW_SHOWNORMAL);
    return w;
  }
  // Lists the callsigns in the server's current order, without the rows it hides, and returns to
  // the record it started from so that the walk does not disturb the test.
  Names order(table::DbServer& s) {
    Names out;
    const std::uint32_t at = s.recNo();
    for (s.goTop(); !s.eof(); s.skip()) out.push_back(text(s, "CALL"));
    s.goTo(at);
    return out;
  }
  // Builds the event a grid would send and calls the handler by name. The column is dereferenced
  // unchecked, so the field must be one the grid shows.
  void doubleClick(MGDFILEUPDATE& w, const char* field) {
    auto e = std::make_shared<grid::GridEvent>();
    e->control = w.grid()->value();
    e->column = Value::checked(*w.grid()->findColumn(Symbol(field)));
    xbase::send(w, Symbol("CAPTIONDOUBLECLICK"), {Value(e)});
  }
  bool highlighted(MGDFILEUPDATE& w, const char* field) {
    return w.grid()->findColumn(Symbol(field))->captionForeground ==
           gui::predefinedColor(gui::COLORRED);
  }
};

TEST_F(MemberFileEditorTest, SortedByCallsignOrByNumberFromTheCaptions) {
  auto w = edit();
  table::DbServer& s = *w->server();
  EXPECT_EQ(order(s), (Names{"DA0HQ", "DK2XY", "DL1ABC"}));
  EXPECT_TRUE(highlighted(*w, "CALL"));
  EXPECT_FALSE(highlighted(*w, "NR"));
  doubleClick(*w, "NR");
  EXPECT_TRUE(w->byNumber());
  EXPECT_EQ(order(s), (Names{"DL1ABC", "DA0HQ", "DK2XY"}));  // "123", "45", "7" as text
  EXPECT_TRUE(highlighted(*w, "NR"));
  EXPECT_FALSE(highlighted(*w, "CALL"));
  // NAME has no order of its own, so the double-click leaves the sort by number in place.
  doubleClick(*w, "NAME");
  EXPECT_TRUE(w->byNumber());
  doubleClick(*w, "CALL");
  EXPECT_FALSE(w->byNumber());

  // A new member takes its place in the order.
  driver.expectMessageBox(BoxMatch{"Membership file", "Add a new record?"}, gui::IDYES);
  w->PUSH_NEW();
  s.fieldPut(Value("CALL"), Value("DB5AA"));
  s.fieldPut(Value("NR"), Value("9"));
  s.commit();
  EXPECT_EQ(order(s), (Names{"DA0HQ", "DB5AA", "DK2XY", "DL1ABC"}));
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
}

// Packing depends on a deletion made in this editor, but once it runs it removes marked rows
// whatever their origin.
TEST_F(MemberFileEditorTest, ADeletedMemberIsGoneFromFileAndIndexAfterTheClose) {
  {
    // A row marked deleted elsewhere stays while nothing is deleted in the editor.
    table::WorkArea area;
    area.use(folder / "MemberFiles/CLUB.DBF", "", table::OpenOptions{false, false});
    // Record 3 is DA0HQ.
    area.goTo(3);
    area.deleteRecord();
  }
  auto w = edit();
  EXPECT_EQ(order(*w->server()), (Names{"DK2XY", "DL1ABC"}));
  ASSERT_TRUE(driver.close(*w));
  {
    table::WorkArea area;
    area.use(folder / "MemberFiles/CLUB.DBF", "", table::OpenOptions{true, true});
    // Three records still: the close found no deletion of its own and did not pack.
    EXPECT_EQ(area.lastRec(), 3u);
  }
  w = edit();
  table::DbServer& s = *w->server();
  ASSERT_TRUE(s.seek(Value(xbase::PADR("DL1ABC", 10))));
  driver.expectMessageBox(BoxMatch{"Membership file", "Delete the current record?"}, gui::IDYES);
  w->PUSH_DELETE();
  ASSERT_TRUE(driver.close(*w));
  table::WorkArea area;
  area.use(folder / "MemberFiles/CLUB.DBF", "", table::OpenOptions{true, true});
  // Of three records, DA0HQ marked before and DL1ABC marked now are gone; DK2XY is left, and the
  // rebuilt index agrees.
  EXPECT_EQ(area.lastRec(), 1u);
  area.setFieldAlias("CALLSIGN", area.fieldPos("CALL"));
  ASSERT_TRUE(area.setIndex(os::resolvePath(folder / "MemberFiles/CLUB.CDX")));
  EXPECT_FALSE(area.seek(Value(xbase::PADR("DL1ABC", 10))));
  EXPECT_TRUE(area.seek(Value(xbase::PADR("DK2XY", 10))));
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(MemberFileEditorTest, AFileHeldElsewhereAtTheCloseIsSaidAndPackedLater) {
  auto w = edit();
  driver.expectMessageBox(BoxMatch{"", ""}, gui::IDYES);
  // One member is marked here and one more in the second round. The editor hides the first, so the
  // second deletion hits another row.
  w->PUSH_DELETE();
  table::WorkArea holder;
  holder.use(folder / "MemberFiles/CLUB.DBF", "HOLD", table::OpenOptions{true, true});
  const std::string path = folder / "MemberFiles/CLUB.DBF";
  driver.expectMessageBox(BoxMatch{"Membership file", packDeferred(path)});
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(holder.lastRec(), 3u);
  holder.close();
  // The next close with a deletion packs both.
  w = edit();
  driver.expectMessageBox(BoxMatch{"", ""}, gui::IDYES);
  w->PUSH_DELETE();
  ASSERT_TRUE(driver.close(*w));
  table::WorkArea area;
  area.use(path, "", table::OpenOptions{true, true});
  // Three records less the deletion kept from the first round and the new one.
  EXPECT_EQ(area.lastRec(), 1u);
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(MemberFileEditorTest, TheCaretGoesAfterTheTextWhateverTheSelectionSetting) {
  for (const char* mode : {"1", "2", "3"}) {
    SCOPED_TRACE(mode);
    settings::definitions().DEF_BRW_SEL_MODE = mode;
    auto w = edit();
    grid::Grid& g = *w->grid();
    ASSERT_TRUE(g.setCurrentColumn(2));  // CALL of DA0HQ
    ASSERT_TRUE(g.beginEdit());
    // DA0HQ has 5 characters in a field of 10; the caret stands behind the text in each mode,
    // unlike in the registry window.
    EXPECT_EQ(g.editor()->selectionStart(), 5u);
    EXPECT_EQ(g.editor()->selectionEnd(), 5u);
    g.cancelEdit();
    ASSERT_TRUE(driver.close(*w));
  }
  settings::definitions().DEF_BRW_SEL_MODE = "1";
}

// The look-ups seek the QSO's callsign in capitals: a callsign typed in small letters is kept in
// capitals, the other fields as typed.
TEST_F(MemberFileEditorTest, ACallsignTypedInSmallLettersIsFound) {
  auto w = edit();
  grid::Grid& g = *w->grid();
  driver.expectMessageBox(BoxMatch{"Membership file", ""}, gui::IDYES);
  w->PUSH_NEW();
  // Covers both rules at once: db5aa/p must be stored as DB5AA/P, while Otto keeps its small
  // letters.
  for (const auto& [column, typed] : {std::pair{2, "db5aa/p"}, std::pair{3, "Otto"}}) {
    ASSERT_TRUE(g.setCurrentColumn(column));
    ASSERT_TRUE(g.beginEdit());
    for (const char* c = typed; *c; ++c) g.editor()->insert(char32_t(*c));
    ASSERT_TRUE(g.commitEdit());
  }
  ASSERT_TRUE(driver.close(*w));
  // Reopened through openMemberFile to get the table with its index, since the seek needs the
  // callsign order.
  std::unique_ptr<table::DbServer> members = openMemberFile(folder / "MemberFiles/CLUB.DBF");
  ASSERT_TRUE(members);
  ASSERT_TRUE(members->seek(Value(xbase::PADR("DB5AA/P", 10))));
  EXPECT_EQ(text(*members, "NAME"), "Otto");
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(MemberFileEditorTest, ACellStillOpenAtTheCloseKeepsWhatWasTyped) {
  auto w = edit();
  grid::Grid& g = *w->grid();
  ASSERT_TRUE(g.setCurrentColumn(3));  // NAME of DA0HQ
  ASSERT_TRUE(g.beginEdit());
  for (char32_t c : std::u32string(U"Otto")) g.editor()->insert(c);
  ASSERT_TRUE(driver.close(*w));
  table::WorkArea area;
  area.use(folder / "MemberFiles/CLUB.DBF", "", table::OpenOptions{true, true});
  // Record 3 is DA0HQ, the first member in callsign order and so the row the editor opened on.
  area.goTo(3);
  EXPECT_EQ(xbase::TRIM(area.fieldGet("NAME").asString()), "Otto");
}

}  // namespace
}  // namespace lists
