// The QSO-notes window on a small notes table: the search box, new and delete with the pack at
// close, the column layout question, the caret on editing, and the deleted-record setting of the
// rest of the program left alone.
#include "browse/notes_window.h"

#include <filesystem>
#include <map>
#include <optional>

#include "browse/colour_dialog.h"
#include "browse/search_box.h"
#include "browse/tests/browse_fixture.h"
#include "framework/grid/column_layout.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/error_box.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings_paths_fonts.h"

namespace browse {
namespace {

using gui::test::BoxMatch;
using Records = std::vector<std::pair<std::string, bool>>;

class NotesWindowTest : public testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    makeNotes({{"K1ZZ", "QSL via bureau"},
               {"DL5XYZ", "contest station"},
               {"DL1ABC", "met in Friedrichshafen   "},
               {"F5AA", "sked on 6 m"},
               {"DK2AB", "DOK A01"}});
  }
  std::shared_ptr<QSONOTIZUPDATE> open() {
    auto w = gui::create<QSONOTIZUPDATE>(shell.get());
    w->show(gui::SW_SHOWNORMAL);
    return w;
  }
  std::string callsignAt(QSONOTIZUPDATE& w) {
    return xbase::TRIM(w.server()->fieldGet(xbase::Value("CALLSIGN")).asString());
  }
  // The question boxes of the window, answered Yes.
  void expectQuestion(int text) {
    driver.expectMessageBox(BoxMatch{lang::text(2278), lang::text(text)}, gui::IDYES);
  }
  std::string layoutFile() {
    return os::testing::ScratchFolder::readFile(folder / "VelCfg/Standard.bro");
  }
};

TEST_F(NotesWindowTest, TheSearchBoxJumpsToTheFirstCallAndAnUnmatchedLetterKeepsTheRecord) {
  auto w = open();
  framework::BRWBBROWSER* grid = w->grid();
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->openColumns().size(), 2u);
  w->DATENSATZSUCHE();
  ASSERT_TRUE(w->searchBox()->hasFocus());
  driver.typeKeys("dl");
  EXPECT_EQ(w->searchBox()->currentText(), "DL");
  EXPECT_EQ(callsignAt(*w), "DL1ABC");
  EXPECT_EQ(grid->currentRecord(), 3);
  EXPECT_EQ(statusMessage(), ".");
  driver.typeKeys("q");
  EXPECT_EQ(callsignAt(*w), "DL1ABC");
  EXPECT_EQ(grid->currentRecord(), 3);
  EXPECT_EQ(statusMessage(), lang::text(1895));
  driver.pressKey(gui::VK_RETURN);
  EXPECT_TRUE(grid->hasFocus());
  EXPECT_EQ(w->searchBox()->currentText(), "DLQ");
}

TEST_F(NotesWindowTest, NewAndDeleteAreCleanedUpByOnePackAtClose) {
  auto w = open();
  framework::BRWBBROWSER* grid = w->grid();
  expectQuestion(1898);
  driver.click(*w->control("PUSH_NEW"), {5, 5});
  EXPECT_EQ(grid->currentRecord(), 6);
  EXPECT_EQ(callsignAt(*w), "");

  ASSERT_TRUE(grid->goToRecord(1));
  expectQuestion(1897);
  driver.click(*w->control("PUSH_DELETE"), {5, 5});
  EXPECT_TRUE(w->packNeeded());
  for (const grid::Row& row : grid->rows()) EXPECT_NE(row.id, 1) << "the deleted note is shown";
  // Only the window's own server hides deleted notes.
  EXPECT_TRUE(table::deletedVisible());
  EXPECT_EQ(noteRecords()[0], std::make_pair(std::string("K1ZZ"), true));

  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(noteRecords(),
            (Records{{"DL5XYZ", false}, {"DL1ABC", false}, {"F5AA", false}, {"DK2AB", false}}));
  EXPECT_EQ(data::readQsoNote("DK2AB"), "DOK A01");  // the index was rebuilt with the pack
  EXPECT_NE(
      os::testing::ScratchFolder::readFile(settings::configurationPath()).find("QsoNotizUpdate="),
      std::string::npos);
  EXPECT_TRUE(driver.expectationsMet());
}

// A note typed in the grid with a character the table cannot hold is refused, not stored with
// "?"; the table's own characters are taken.
TEST_F(NotesWindowTest, AGridEditWithACharacterTheTableCannotHoldIsRefused) {
  auto w = open();
  framework::BRWBBROWSER& g = *w->grid();
  ASSERT_TRUE(g.goToRecord(4));  // F5AA
  ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(xbase::Symbol("QSOTEXT")))));
  ASSERT_TRUE(g.beginEdit());
  g.editor()->setText("sked w SP9ZZX, \u0141\u00f3d\u017a");
  driver.expectMessageBox(BoxMatch{.text = "\"\u0141\""});
  EXPECT_FALSE(g.commitEdit());
  EXPECT_TRUE(driver.expectationsMet());
  g.cancelEdit();
  EXPECT_EQ(data::readQsoNote("F5AA"), "sked on 6 m");
  ASSERT_TRUE(g.beginEdit());
  g.editor()->setText("sked on 6 m, J\u00fcrgen \u20ac");
  EXPECT_TRUE(g.commitEdit());
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(data::readQsoNote("F5AA"), "sked on 6 m, J\u00fcrgen \u20ac");
}

TEST_F(NotesWindowTest, AHeldTableDefersThePackAndSaysSoWithoutLosingAnything) {
  auto first = open();
  auto second = open();
  ASSERT_TRUE(first->grid()->goToRecord(4));
  expectQuestion(1897);
  first->PUSH_DELETE();
  driver.expectMessageBox(BoxMatch{"VELMAR", "open in another window"});
  ASSERT_TRUE(driver.close(*first));
  EXPECT_EQ(noteRecords()[3], std::make_pair(std::string("F5AA"), true));
  EXPECT_EQ(noteRecords().size(), 5u);
  second->grid()->refresh();
  for (const grid::Row& row : second->grid()->rows()) EXPECT_NE(row.id, 4);
  ASSERT_TRUE(driver.close(*second));
  EXPECT_TRUE(driver.expectationsMet());
}

// Without its memo file (or with a damaged one) the notes table does not open: the operator is
// told why instead of being shown an empty table, and the notes on disk stay as they were.
TEST_F(NotesWindowTest, AMissingOrDamagedMemoFileIsToldNotShownAsNoNotes) {
  const std::string memo = folder / "QSONOTIZ.fpt";
  const std::string table = os::testing::ScratchFolder::readFile(folder / "QSONOTIZ.DBF");
  const std::string memoBytes = os::testing::ScratchFolder::readFile(memo);
  std::string zeroBlocks = memoBytes;
  zeroBlocks[6] = zeroBlocks[7] = '\0';
  struct Case {
    const char* what;
    std::optional<std::string> memo;  // nullopt: no memo file
    const char* reason;
  } cases[] = {{"missing", std::nullopt, "memo file missing"},
               {"block size 0", zeroBlocks, "block size of 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(memo);
    if (c.memo) os::testing::ScratchFolder::writeFile(memo, *c.memo);
    driver.expectMessageBox(BoxMatch{"VELMAR", c.reason});
    auto w = open();
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_TRUE(w->grid()->rows().empty());
    ASSERT_TRUE(driver.close(*w));
    EXPECT_EQ(os::testing::ScratchFolder::readFile(folder / "QSONOTIZ.DBF"), table);
  }
  os::testing::ScratchFolder::writeFile(memo, memoBytes);
  EXPECT_EQ(data::readQsoNote("F5AA"), "sked on 6 m");
}

// One note whose memo pointer lies past the memo file's end (a cut copy, a crash of another
// program): the operator is told once, the other notes are shown and the damaged one can be
// found and deleted.
TEST_F(NotesWindowTest, ADamagedNoteIsToldOnceAndTheOtherNotesAreShown) {
  const std::string path = folder / "QSONOTIZ.DBF";
  std::string table = os::testing::ScratchFolder::readFile(path);
  const auto word = [&](std::size_t at) {
    return std::size_t(static_cast<unsigned char>(table[at])) |
           std::size_t(static_cast<unsigned char>(table[at + 1])) << 8;
  };
  const std::size_t headerSize = word(8), recordSize = word(10);
  std::size_t fieldOffset = 1, width = 0;
  for (std::size_t d = 32; table[d] != '\r'; d += 32) {
    width = static_cast<unsigned char>(table[d + 16]);
    if (table.compare(d, 7, "QSOTEXT") == 0) break;
    fieldOffset += width;
  }
  const std::size_t pointer = headerSize + 3 * recordSize + fieldOffset;  // F5AA, the fourth
  // A block far past the end, in the pointer's own form (digits, or a number in binary).
  table.replace(
      pointer, width,
      width == 4 ? std::string("\xff\xff\xff\x00", 4) : std::string(width - 8, ' ') + "99999999");
  os::testing::ScratchFolder::writeFile(path, table);

  driver.expectMessageBox(BoxMatch{gui::kErrorBoxTitle, "beyond the end of the memo file"});
  auto w = open();
  framework::BRWBBROWSER& g = *w->grid();
  g.refresh();  // a second page read tells nothing more
  EXPECT_TRUE(driver.expectationsMet());
  ASSERT_EQ(g.rows().size(), 5u);
  const std::size_t text = g.positionOf(*g.findColumn(xbase::Symbol("QSOTEXT"))) - 1;
  std::map<grid::RowId, std::string> shown;
  for (const grid::Row& row : g.rows()) shown[row.id] = row.cells[text].text;
  EXPECT_EQ(shown, (std::map<grid::RowId, std::string>{{1, "QSL via bureau"},
                                                       {2, "contest station"},
                                                       {3, "met in Friedrichshafen   "},
                                                       {4, std::string(grid::kDamagedMemoText)},
                                                       {5, "DOK A01"}}));
  ASSERT_TRUE(g.goToRecord(4));
  expectQuestion(1897);
  w->PUSH_DELETE();
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(noteRecords().size(), 4u);
  EXPECT_EQ(data::readQsoNote("DK2AB"), "DOK A01");
}

TEST_F(NotesWindowTest, AMovedColumnAsksOnceAndTheLayoutIsUsedNextTime) {
  const std::string fileBefore = os::testing::ScratchFolder::readFile(folder / "QSONOTIZ.DBF");
  auto quiet = open();
  ASSERT_TRUE(driver.close(*quiet));  // no change: no question, no pack
  EXPECT_EQ(os::testing::ScratchFolder::readFile(folder / "QSONOTIZ.DBF"), fileBefore);

  auto w = open();
  ASSERT_TRUE(w->grid()->userMoveColumn(1, 2));
  expectQuestion(1876);
  w->SAVEBROWSERSETTINGS();
  ASSERT_TRUE(driver.close(*w));  // asked once only
  EXPECT_NE(layoutFile().find("[BrowserQsoNotiz]"), std::string::npos);

  auto again = open();
  ASSERT_EQ(again->grid()->openColumns().size(), 2u);
  EXPECT_EQ(again->grid()->getOpenColumn(1)->fieldSym(), xbase::Symbol("QSOTEXT"));
  EXPECT_EQ(again->grid()->getOpenColumn(2)->fieldSym(), xbase::Symbol("CALLSIGN"));
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(NotesWindowTest, TheCaretFollowsTheSelectionSetting) {
  struct Case {
    const char* mode;
    std::size_t start, end;
  } cases[] = {{"2", 0, 0}, {"3", 22, 22}};
  for (const Case& c : cases) {
    settings::definitions().DEF_BRW_SEL_MODE = c.mode;
    auto w = open();
    grid::Grid& grid = *w->grid();
    ASSERT_TRUE(grid.goToRecord(3));
    ASSERT_TRUE(grid.setCurrentColumn(2));
    ASSERT_TRUE(grid.beginEdit());
    EXPECT_EQ(grid.editor()->selectionStart(), c.start) << c.mode;
    EXPECT_EQ(grid.editor()->selectionEnd(), c.end) << c.mode;
    grid.cancelEdit();
    ASSERT_TRUE(driver.close(*w));
  }
}

TEST_F(NotesWindowTest, TheColourCommandOpensTheColourDialogOnTheNotesSection) {
  auto w = open();
  gui::Window* owner = nullptr;
  std::string section;
  int frozen = -1;
  bool qslRow = true;
  driver.expectDialog(xbase::Symbol("K_BROWSERCOLOR"), [&](gui::DialogWindow& d) {
    auto& dialog = dynamic_cast<K_BROWSERCOLOR&>(d);
    owner = dialog.owner();
    section = dialog.section();
    frozen = int(dialog.frozen());
    qslRow = gui::test::Driver::findChild(dialog, xbase::Symbol("KRECEIVEDQSLPB"))->isEnabled();
    dialog.endDialog(0);
  });
  w->_BROWSERCOLOR();
  driver.drain();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(owner, w.get());
  EXPECT_EQ(section, "BrowserQsoNotiz");
  EXPECT_EQ(frozen, 0);
  EXPECT_FALSE(qslRow);  // notes are no log records
}

TEST_F(NotesWindowTest, WithoutALayoutFileTheShippedColumnsShowReadably) {
  std::filesystem::remove(folder / "velbrows.ini");
  auto w = open();
  ASSERT_EQ(w->grid()->openColumns().size(), 2u);
  const grid::CellStyle style = w->grid()->cellStyle(1, 1);
  EXPECT_NE(style.foreground.value, style.background.color.value);
}

TEST_F(NotesWindowTest, TheGridTakesTheStoredGridFont) {
  auto w = open();
  framework::SETGLOBAL(xbase::Symbol("FONTBBROWSER"),
                       settings::fontValue({"Courier New", 11, true, false}));
  xbase::send(*w, xbase::Symbol("SETBBFONT"));
  EXPECT_EQ(w->grid()->cellFont().face, "Courier New");
  EXPECT_EQ(w->grid()->cellFont().pointSize, 11);
  EXPECT_TRUE(w->grid()->cellFont().bold());
}

// A callsign typed in small letters into a new note is kept in capitals, as every other window
// seeks it: the log editor's note of the QSO with DL7XYZ is this one.
TEST_F(NotesWindowTest, ACallsignTypedInSmallLettersIsStoredInCapitals) {
  auto w = open();
  framework::BRWBBROWSER& g = *w->grid();
  expectQuestion(1898);
  driver.click(*w->control("PUSH_NEW"), {5, 5});
  ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(xbase::Symbol("CALLSIGN")))));
  ASSERT_TRUE(g.beginEdit());
  driver.typeKeys("dl7xyz");
  EXPECT_EQ(g.editor()->text(), "DL7XYZ");
  ASSERT_TRUE(g.commitEdit());
  ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(xbase::Symbol("QSOTEXT")))));
  ASSERT_TRUE(g.beginEdit());
  g.editor()->setText("worked portable, qrv on 2 m");
  ASSERT_TRUE(g.commitEdit());
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(data::readQsoNote("DL7XYZ"), "worked portable, qrv on 2 m");
  EXPECT_TRUE(driver.expectationsMet());
}

}  // namespace
}  // namespace browse
