// The notes print: the range filter, the dialog filling the print choice, and the command as the
// shell's dispatch runs it up to the report (the PDF itself: qt_tests).
#include "browse/notes_print.h"

#include "browse/tests/browse_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/expression.h"

namespace browse {
namespace {

using gui::test::BoxMatch;
using gui::test::Driver;
using xbase::Symbol;

// A bound that is empty or all spaces drops out of the filter, and trailing spaces are cut, so
// "DL5     " as the end gives callsign<='DL5'. Two bounds are joined with .and. into a closed
// range. A value holding a single quote is put between double quotes, so typed .or. text stays
// part of the compared string and cannot become a condition.
TEST(NotesFilter, TheRangeBecomesBoundsAndTypedQuotesStayText) {
  struct Case {
    std::string start, end, filter;
  } cases[] = {
      {"          ", "          ", ""},
      {"", "DL5     ", "callsign<='DL5'"},
      {"DL        ", "", "callsign>='DL'"},
      {"DL", "DM", "callsign>='DL' .and. callsign<='DM'"},
      {"O'B", "", "callsign>=\"O'B\""},
      {"A' .or. .t. .or. 'A", "", "callsign>=\"A' .or. .t. .or. 'A\""},
  };
  for (const Case& c : cases) EXPECT_EQ(notesFilter(c.start, c.end), c.filter) << c.start;
}

class NotesPrintTest : public testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    makeNotes({{"DL1ABC", "met in Friedrichshafen"}});
  }
  // Sends the menu command through the shell inside driver.run. The dialogs open during this call,
  // so a test must queue its expectations, in the order they will be met, before calling it.
  void choose() {
    gui::MenuCommandEvent e;
    e.name = Symbol("_QSONOTES_DRUCK");
    driver.run([&] { shell->menuEvent(e); });
  }
  void fill(gui::DialogWindow& d, const std::string& start, const std::string& end) {
    dynamic_cast<gui::Edit&>(*Driver::findChild(d, Symbol("QN_START_CALL_SLE"))).setText(start);
    dynamic_cast<gui::Edit&>(*Driver::findChild(d, Symbol("QN_END_CALL_SLE"))).setText(end);
  }
};

TEST_F(NotesPrintTest, TheDialogOpensOnPreviewAndStartFillsTheChoice) {
  auto dialog = gui::create<QSONOTIZPRINT>(shell.get());
  // The dialog writes into this same array: the test keeps its own handle and reads the result
  // from it after the dialog has closed.
  xbase::Array choice = newNotesPrintChoice();
  dialog->PUTWERTE(choice);
  driver.expectDialog(Symbol("QSONOTIZPRINT"), [&](gui::DialogWindow& d) {
    EXPECT_TRUE(
        dynamic_cast<gui::RadioButton&>(*Driver::findChild(d, Symbol("QN_PREVIEW_RB"))).checked());
    // Typed keys go to the control with the focus, so the start field needs it first.
    Driver::findChild(d, Symbol("QN_START_CALL_SLE"))->setFocus();
    driver.typeKeys("dl");
    driver.click(*Driver::findChild(d, Symbol("QND_START_PB")), {5, 5});
  });
  driver.run([&] { dialog->show(gui::SW_SHOWNORMAL); });
  EXPECT_FALSE(choice.at(1).asLogic());  // preview
  EXPECT_TRUE(choice.at(2).asLogic());
  // The typed "dl" comes back in capitals and padded to ten characters. The untouched end field
  // comes back as ten spaces, which notesFilter takes as no bound.
  EXPECT_EQ(choice.at(3).asString(), "DL        ");
  EXPECT_EQ(choice.at(4).asString(), "          ");
}

TEST_F(NotesPrintTest, ClosingTheDialogOrTheFileChoiceRunsNothing) {
  driver.expectDialog(Symbol("QSONOTIZPRINT"), Driver::postClose());
  choose();
  driver.expectDialog(Symbol("QSONOTIZPRINT"), [&](gui::DialogWindow& d) {
    driver.click(*Driver::findChild(d, Symbol("QND_START_PB")), {5, 5});
  });
  // An empty answer stands for a cancelled file choice.
  driver.expectFileDialog({});
  choose();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(driver.messageBoxes().empty());  // not "not implemented" either
}

TEST_F(NotesPrintTest, AFormThatCannotBeOpenedIsReportedAndTheFolderIsPutBack) {
  folder.write("LST_FORM/qsobroken.rpt", "this is no report\n");
  // Differs from the program folder, so the last check holds only if the command sets the folder
  // even when the report fails.
  table::tableSettings().defaultFolder = "/nowhere";
  driver.expectDialog(Symbol("QSONOTIZPRINT"), [&](gui::DialogWindow& d) {
    fill(d, "DL", "");
    driver.click(*Driver::findChild(d, Symbol("QN_PRINT_RB")), {5, 5});
    driver.click(*Driver::findChild(d, Symbol("QND_START_PB")), {5, 5});
  });
  driver.expectCommonDialog(gui::CommonDialog::Kind::kOpenFile, [&](gui::CommonDialog& c) {
    auto& files = dynamic_cast<gui::FileDialog&>(c);
    EXPECT_EQ(files.fileName, os::programFolder() + "LST_FORM/qso*.rpt");
    // Replaces the proposed pattern with the broken form, as if the operator had picked it.
    files.fileName = folder / "LST_FORM/qsobroken.rpt";
    return true;
  });
  driver.expectMessageBox(BoxMatch{"Report Pro", "Report cannot be opened!"});
  choose();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(table::tableSettings().defaultFolder, os::programFolder());
}

}  // namespace
}  // namespace browse
