// The notes page of the QSO entry window: the note of the callsign worked on, saving, overwriting
// and deleting it, lines from the rotor controller, and the analysed callsign's note.
#include "qso/pages/notes_page.h"

#include <gtest/gtest.h>

#include <string>

#include "data/ref_notes.h"
#include "platform/gui/buttons.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/multiline_edit.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/table/work_area.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "settings/settings.h"

namespace qso::testing {
namespace {

using gui::test::BoxMatch;

class NotesPageTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    makeTable("QSONOTIZ.DBF", data::qsoNotizDefinition());
    w_ = &open();
    page_ = dynamic_cast<TABQSOQSONOTIZ*>(w_->tabPage(8));
    ASSERT_NE(page_, nullptr);
    // The operator works in the editor; leaving the empty callsign field would go back to page 1.
    w_->TABCONTROL->SELECTTAB(Symbol("TABQSOQSONOTIZ"));
    page_->QSO_NOTIZ_ED->setFocus();
    w_->TABCONTROL->SELECTTAB(Symbol("TABQSOQSONOTIZ"));
    driver_.drain();
  }
  int tabImage() const { return w_->TABCONTROL->tabImage(Symbol("TABQSOQSONOTIZ")); }
  std::string editor() const { return page_->QSO_NOTIZ_ED->textValue(); }
  void press(gui::PushButton* button) {
    ASSERT_TRUE(driver_.click(*button, {4, 4}));
    driver_.drain();
  }

  CALLINPUT* w_ = nullptr;
  TABQSOQSONOTIZ* page_ = nullptr;
};

TEST_F(NotesPageTest, SavingAddsOneNotePerCallsignAndOverwritesIt) {
  page_->SET_TEXT("DL1ABC");
  EXPECT_EQ(page_->TITEL2->caption(), "DL1ABC    ");
  EXPECT_EQ(editor(), "");
  EXPECT_EQ(tabImage(), 0);
  ASSERT_TRUE(page_->PBOK_BUTTON->isEnabled());

  page_->QSO_NOTIZ_ED->setTextValue("Sked Sunday 14.250");
  press(page_->PBOK_BUTTON);
  page_->QSO_NOTIZ_ED->setTextValue("Sked Monday");
  press(page_->PBOK_BUTTON);
  // An empty editor saves nothing and keeps the note.
  page_->QSO_NOTIZ_ED->setTextValue("");
  press(page_->PBOK_BUTTON);
  EXPECT_EQ(records("QSONOTIZ.DBF"), 1u);
  EXPECT_EQ(data::readQsoNote("DL1ABC"), "Sked Monday");

  page_->SET_TEXT(std::string(10, ' '));
  page_->SET_TEXT("DL1ABC");
  EXPECT_EQ(editor(), "Sked Monday");
  EXPECT_EQ(tabImage(), 1);
}

// The notes file holds Windows-1252: umlauts are kept, while a letter it cannot hold would come
// back as "?". Such a note is not stored; the operator is told and the stored note stays.
TEST_F(NotesPageTest, ANoteTheFileCannotHoldIsRefusedAndTheStoredOneKept) {
  ASSERT_EQ(data::storeQsoNote("UA3ABC", "Grüße an Jürgen"), data::NoteStore::kStored);
  page_->SET_TEXT("UA3ABC");
  EXPECT_EQ(editor(), "Grüße an Jürgen");
  page_->QSO_NOTIZ_ED->setTextValue("Op Сергей, QSL via bureau");
  driver_.expectMessageBox(BoxMatch{"Velmar", "С"}, gui::IDOK);
  press(page_->PBOK_BUTTON);
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(data::readQsoNote("UA3ABC"), "Grüße an Jürgen");
  EXPECT_EQ(editor(), "Op Сергей, QSL via bureau");
  page_->QSO_NOTIZ_ED->setTextValue("Op Sergej, QSL via bureau – 73");
  press(page_->PBOK_BUTTON);
  EXPECT_EQ(data::readQsoNote("UA3ABC"), "Op Sergej, QSL via bureau – 73");
}

TEST_F(NotesPageTest, DeletingEmptiesEditorAndTabWithOrWithoutANote) {
  ASSERT_EQ(data::storeQsoNote("DL1ABC", "QSL via bureau only"), data::NoteStore::kStored);
  page_->SET_TEXT("DL1ABC");
  EXPECT_EQ(tabImage(), 1);
  press(page_->PBDEL_BUTTON);
  EXPECT_EQ(data::readQsoNote("DL1ABC"), "");
  EXPECT_EQ(editor(), "");
  EXPECT_EQ(tabImage(), 0);

  page_->SET_TEXT("OH2XYZ");
  page_->QSO_NOTIZ_ED->setTextValue("typed, never saved");
  press(page_->PBDEL_BUTTON);
  EXPECT_EQ(editor(), "");
  EXPECT_EQ(tabImage(), 0);

  // No callsign: saving is off and deleting does nothing.
  page_->SET_TEXT(std::string(10, ' '));
  EXPECT_FALSE(page_->PBOK_BUTTON->isEnabled());
  page_->QSO_NOTIZ_ED->setTextValue("kept");
  page_->PBDEL();
  EXPECT_EQ(editor(), "kept");
}

TEST_F(NotesPageTest, ANoteTheTableInUseCannotDeleteStaysAndTheOperatorIsTold) {
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  ASSERT_EQ(data::storeQsoNote("DL1ABC", "Sked"), data::NoteStore::kStored);
  page_->SET_TEXT("DL1ABC");
  {
    table::WorkArea holder;
    holder.use(scratch_ / "QSONOTIZ.DBF", "HOLDER", table::OpenOptions{.shared = true});
    driver_.expectMessageBox(BoxMatch{"Velmar", "could not be deleted"}, gui::IDOK);
    page_->PBDEL();
    EXPECT_TRUE(driver_.expectationsMet());
  }
  EXPECT_EQ(data::readQsoNote("DL1ABC"), "Sked");
  EXPECT_EQ(editor(), "Sked");
  EXPECT_EQ(tabImage(), 1);
  lang::unload();
}

TEST_F(NotesPageTest, RotorLinesAreAppendedEachOnANewLine) {
  page_->ADD_TEXT("AZ=045");
  page_->ADD_TEXT("AZ=090");
  EXPECT_EQ(editor(), "\r\nAZ=045\r\nAZ=090");
  EXPECT_EQ(page_->QSO_NOTIZ_ED->lineCount(), 3);
}

TEST_F(NotesPageTest, TheAnalysedCallsignBringsItsBaseCallsNote) {
  settings::definitions().DEF_SRZ = true;
  ASSERT_EQ(data::storeQsoNote("DL1ABC", "Always 5 W"), data::NoteStore::kStored);
  w_->QSO_CALL_VAR->setFocus();
  w_->QSO_CALL_VAR->setText("EA8/DL1ABC/P");
  w_->QSO_NAME_VAR->setFocus();
  driver_.drain();
  EXPECT_EQ(page_->currentCall(), "DL1ABC    ");
  EXPECT_EQ(editor(), "Always 5 W");
  EXPECT_EQ(tabImage(), 1);
}

}  // namespace
}  // namespace qso::testing
