// The note editor on a small notes table: save creates then updates one record, an empty editor
// saves nothing, delete removes the record physically or, while another window holds the table,
// says so and deletes nothing.
#include "browse/note_editor.h"

#include <filesystem>

#include "browse/tests/browse_fixture.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "settings/settings_paths_fonts.h"

namespace browse {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;

// The log editor as the note editor sees it when it closes.
class LogEditor : public framework::DTAWINDOW {
 public:
  using DTAWINDOW::DTAWINDOW;
  Symbol className() const override {
    static const Symbol name("LOGEDIT");
    return name;
  }
  int released = 0;
};

class NoteEditorTest : public testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    xbase::defineClass<LogEditor>("LOGEDIT")
        .inherits("DTAWINDOW")
        .method("DELLENOTIZ", [](LogEditor& e) { ++e.released; });
    makeNotes({{"DL1ABC", "met in Friedrichshafen"}, {"K1ZZ", "QSL via bureau"}});
    editor = gui::create<LE_NOTIZ>(shell.get());
    editor->show(gui::SW_SHOWNORMAL);
  }
  void type(const std::string& text) {
    dynamic_cast<gui::Edit&>(*editor->control("LE_NOTIZ_MLE")).setText(text);
  }
  void press(const char* button) {
    ASSERT_TRUE(driver.click(*editor->control(button), {5, 5})) << button;
  }
  std::vector<std::pair<std::string, bool>> records(
      std::initializer_list<std::pair<std::string, bool>> r) {
    return r;
  }

  std::shared_ptr<LE_NOTIZ> editor;
};

TEST_F(NoteEditorTest, SaveCreatesThenUpdatesOneRecordAndAnEmptyEditorSavesNothing) {
  editor->SET_TEXT("", "DL9NEW");
  EXPECT_EQ(editor->editorText(), "");
  EXPECT_EQ(editor->noteCall(), "DL9NEW    ");
  EXPECT_EQ(editor->caption(), "QSO note for:  DL9NEW");
  type("first words");
  press("LE_NOTIZ_PB");
  type("second words");
  press("LE_NOTIZ_PB");
  EXPECT_EQ(data::readQsoNote("DL9NEW"), "second words");
  type("");
  press("LE_NOTIZ_PB");
  EXPECT_EQ(data::readQsoNote("DL9NEW"), "second words");
  EXPECT_EQ(noteRecords(), records({{"DL1ABC", false}, {"K1ZZ", false}, {"DL9NEW", false}}));
}

// The notes table holds Windows-1252: a character it cannot hold would be stored as "?". Such a
// note is refused with the character named, the stored note and the typed text stay.
TEST_F(NoteEditorTest, ACharacterTheNotesTableCannotHoldIsNamedAndNothingIsSaved) {
  struct Case {
    const char *typed, *named;
  };
  const Case cases[] = {
      {"QTH \u0141\u00f3d\u017a, op W\u0142adys\u0142aw", "\u0141"},
      {"QTH Gy\u0151r \u2013 HA op", "\u0151"},
      {"QSL via \u4e2d\u56fd bureau", "\u4e2d"},
  };
  editor->SET_TEXT("met in Friedrichshafen", "DL1ABC");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    type(c.typed);
    driver.expectMessageBox(BoxMatch{.text = std::string("\"") + c.named + "\""});
    press("LE_NOTIZ_PB");
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(data::readQsoNote("DL1ABC"), "met in Friedrichshafen");
    EXPECT_EQ(editor->editorText(), c.typed);
  }
  // Umlauts, the euro sign, the dash and several lines are the table's own characters.
  type("J\u00fcrgen \u2013 5 \u20ac\r\nQSL via B\u00fcro");
  press("LE_NOTIZ_PB");
  EXPECT_EQ(data::readQsoNote("DL1ABC"), "J\u00fcrgen \u2013 5 \u20ac\r\nQSL via B\u00fcro");
}

TEST_F(NoteEditorTest, DeleteRemovesTheRecordAndALaterSaveMakesANewOne) {
  editor->SET_TEXT("met in Friedrichshafen", "DL1ABC");
  press("LE_PBDEL");
  EXPECT_EQ(editor->editorText(), "");
  EXPECT_EQ(noteRecords(), records({{"K1ZZ", false}}));
  type("again");
  press("LE_NOTIZ_PB");
  EXPECT_EQ(noteRecords(), records({{"K1ZZ", false}, {"DL1ABC", false}}));
}

TEST_F(NoteEditorTest, DeleteWhileAnotherWindowHoldsTheTableSaysSoAndKeepsEverything) {
  editor->SET_TEXT("QSL via bureau", "K1ZZ");
  {
    table::WorkArea other;  // another window's grid on the notes
    other.use(folder / "QSONOTIZ.DBF", "", table::OpenOptions{true, false});
    driver.expectMessageBox(BoxMatch{"VELMAR", "open in another window"});
    press("LE_PBDEL");
  }
  EXPECT_EQ(editor->editorText(), "QSL via bureau");
  EXPECT_EQ(noteRecords(), records({{"DL1ABC", false}, {"K1ZZ", false}}));
  EXPECT_TRUE(driver.expectationsMet());
}

// Without its memo file the notes table cannot be opened: save and delete say so with the
// cause, not that another window holds the table, and the typed text stays.
TEST_F(NoteEditorTest, AMissingMemoFileIsNamedAsTheCauseOfAFailedSaveOrDelete) {
  editor->SET_TEXT("QSL via bureau", "K1ZZ");
  const std::string memo = folder / "QSONOTIZ.fpt";
  const std::string memoBytes = os::testing::ScratchFolder::readFile(memo);
  std::filesystem::remove(memo);
  driver.expectMessageBox(BoxMatch{"VELMAR", "cannot be opened (memo file missing"});
  press("LE_PBDEL");
  EXPECT_TRUE(driver.expectationsMet());
  for (const gui::MessageBox& box : driver.messageBoxes())
    EXPECT_EQ(box.text().find("another window"), std::string::npos) << box.text();
  EXPECT_EQ(editor->editorText(), "QSL via bureau");
  type("direct only");
  driver.expectMessageBox(BoxMatch{"VELMAR", "could not be saved: memo file missing"});
  press("LE_NOTIZ_PB");
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(editor->editorText(), "direct only");
  os::testing::ScratchFolder::writeFile(memo, memoBytes);
  EXPECT_EQ(data::readQsoNote("K1ZZ"), "QSL via bureau");
}

TEST_F(NoteEditorTest, ALongCallsignKeepsTenCharactersAndAnEmptyOneActsOnNothing) {
  editor->SET_TEXT("portable note", "DL/K1ZZ/MM/P");
  EXPECT_EQ(editor->noteCall(), "DL/K1ZZ/MM");
  EXPECT_NE(editor->caption().find("DL/K1ZZ/MM/P"), std::string::npos);
  press("LE_NOTIZ_PB");
  EXPECT_EQ(data::readQsoNote("DL/K1ZZ/MM"), "portable note");

  auto blank = gui::create<LE_NOTIZ>(shell.get());
  blank->show(gui::SW_SHOWNORMAL);
  blank->SET_TEXT("text", "");
  blank->SET_PB_OFF();
  EXPECT_FALSE(blank->control("LE_NOTIZ_PB")->isEnabled());
  blank->LE_NOTIZ_PB();
  blank->LE_PBDEL();
  EXPECT_EQ(blank->editorText(), "text");
  EXPECT_EQ(noteRecords().size(), 3u);
}

TEST_F(NoteEditorTest, ClosingReleasesTheLogEditorWhenThereIsOne) {
  auto log = gui::create<LogEditor>(shell.get());
  log->show(gui::SW_SHOW);
  ASSERT_TRUE(driver.close(*editor));
  EXPECT_EQ(log->released, 1);
  log->ENDWINDOW();
  auto second = gui::create<LE_NOTIZ>(shell.get());
  second->show(gui::SW_SHOWNORMAL);
  EXPECT_TRUE(driver.close(*second));
  EXPECT_EQ(log->released, 1);
}

TEST_F(NoteEditorTest, TheNotesFontIsAppliedAtOnce) {
  framework::SETGLOBAL(Symbol("FONTQSONOTES"),
                       settings::fontValue({"Courier New", 14, true, false}));
  editor->SETQSONOTESFONT();
  auto* field = dynamic_cast<gui::Control*>(editor->control("LE_NOTIZ_MLE"));
  std::shared_ptr<const gui::Font> font = gui::fontOfHandle(field->font());
  ASSERT_TRUE(font);
  EXPECT_EQ(font->face, "Courier New");
  EXPECT_EQ(font->pointSize, 14);
  EXPECT_TRUE(font->bold());
}

}  // namespace
}  // namespace browse
