// The award-field title dialog as its caller uses it: the old title shown, the new one read back
// as typed after the modal show; only OK gives result 1.
#include "browse/award_field_dialog.h"

#include "browse/tests/browse_fixture.h"
#include "platform/gui/test/driver.h"

namespace browse {
namespace {

using gui::test::Driver;
using xbase::Symbol;

class AwardFieldDialogTest : public testing::BrowseTest {};

// Runs a new dialog for each case, types into NEWSLE and leaves it in one of four ways. Only the
// OK cases read the title back: the outer blanks must survive, and an empty title is still
// confirmed with 1.
TEST_F(AwardFieldDialogTest, OnlyOkConfirmsAndTheTitleComesBackUntrimmed) {
  enum class End { kOk, kCancel, kCloseBox, kEsc };
  struct Case {
    std::string typed;
    End end;
    int result;
  } cases[] = {{"  DOK Sonder  ", End::kOk, 1},
               {"", End::kOk, 1},
               {"New", End::kCancel, 2},
               {"New", End::kCloseBox, gui::IDCANCEL},
               {"New", End::kEsc, 2}};
  for (const Case& c : cases) {
    auto dialog = gui::create<DIALOGAWARDFIELD>(shell.get());
    dialog->setAuswahl("Award 3");
    EXPECT_EQ(dialog->control("OLDFN")->caption(), "Award 3");
    // The old title shows in OLDFN only and is no preset for the answer.
    EXPECT_EQ(dialog->auswahl(), "");
    // Registered before the dialog is shown, because the show at the end of the loop body is modal
    // and this handler is what ends it.
    driver.expectDialog(Symbol("DIALOGAWARDFIELD"), [&](gui::DialogWindow& d) {
      Driver::findChild(d, Symbol("NEWSLE"))->setFocus();
      driver.typeKeys(c.typed);
      switch (c.end) {
        case End::kOk:
          driver.click(*Driver::findChild(d, Symbol("OKPB")), {5, 5});
          break;
        case End::kCancel:
          driver.click(*Driver::findChild(d, Symbol("CANCELPB")), {5, 5});
          break;
        case End::kCloseBox:
          driver.close(d);
          break;
        case End::kEsc:
          // Esc must give 2, the same as the Cancel button.
          driver.pressKey(gui::VK_ESCAPE);
          break;
      }
    });
    driver.run([&] { dialog->show(gui::SW_SHOWNORMAL); });
    EXPECT_EQ(dialog->result(), c.result) << c.typed;
    if (c.result == 1) {
      EXPECT_EQ(dialog->auswahl(), c.typed);
    }
  }
  EXPECT_TRUE(driver.expectationsMet());
}

}  // namespace
}  // namespace browse
