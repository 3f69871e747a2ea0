// The export dialog's layout and set-up as the log editor opens it: the field list, the format
// choice that enables the list and the separator, and the check boxes the callers set.
#include "log/export/edit_mark.h"

#include "log/edit/tests/logedit_fixture.h"
#include "log/export/export_fields.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/test/driver.h"

namespace logbook {
namespace {

using xbase::Symbol;

// Adds nothing to the log editor's fixture but a test suite name; open(), driver and stored() come
// from there.
class EditMarkTest : public testing::LogEditTest {};

TEST_F(EditMarkTest, TheLogEditorOpensItWithItsServerModeAndMarks) {
  auto w = open();
  EDIT_MARK* seen = nullptr;
  bool markedOnly = true, sortEnabled = true;
  std::string file;
  // Runs while the dialog is open and copies what it sees into the locals. Once endDialog has
  // closed the window, seen is only tested for null, not followed.
  auto inspect = [&](gui::DialogWindow& d) {
    seen = dynamic_cast<EDIT_MARK*>(&d);
    if (!seen) return d.endDialog(0);
    markedOnly = dynamic_cast<gui::CheckBox*>(seen->control("LE_MARK_ONLY_CB"))->checked();
    sortEnabled = seen->control("LE_MARK_SORT_ORDER_CB")->isEnabled();
    file = dynamic_cast<gui::Edit*>(seen->control("LE_MARK_FILENAME"))->currentText();
    EXPECT_EQ(seen->exportServer(), w->server());
    EXPECT_EQ(seen->mode(), "E");
    d.endDialog(0);
  };
  driver.expectDialog(Symbol("EDIT_MARK"), inspect);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_LISTEN_FILE")));
  ASSERT_TRUE(seen);
  EXPECT_FALSE(markedOnly);
  EXPECT_FALSE(sortEnabled);
  EXPECT_EQ(file, "EDITDATA");

  // Marking record 3 in the editor is what makes the second opening start with the marked-only box
  // checked; the same handler overwrites the values of the first.
  w->server()->goTo(3);
  w->_LE_MARK();
  driver.expectDialog(Symbol("EDIT_MARK"), inspect);
  w->_LE_LISTEN_FILE();
  EXPECT_TRUE(markedOnly);
  EXPECT_EQ(stored(3, "SQSL"), "#");  // the marks stay
}

TEST_F(EditMarkTest, TheFieldListAndTheFormatChoice) {
  auto d = gui::create<EDIT_MARK>(nullptr);
  auto& list = *dynamic_cast<gui::ListBox*>(d->control("FIELDSLB"));
  ASSERT_EQ(list.itemCount(), 56);
  EXPECT_EQ(list.itemText(0), "All");
  EXPECT_EQ(list.itemText(55), "Award_15");
  EXPECT_EQ(list.selectedItems(), std::vector<int>{0});
  // Index 16 is also the flag the text export test sets to get its band column, so a field
  // inserted before it breaks both.
  EXPECT_EQ(exportFields()[16].field, "BAND");

  struct Case {
    const char* button;
    bool list, separator;
  };
  for (const Case& c :
       {Case{"LE_MARK_DB_RB", false, false}, Case{"LE_MARK_IOTA_RB", false, false},
        Case{"LE_MARK_ADIF_RB", true, false}, Case{"LE_MARK_TEXT_RB", true, true}}) {
    d->buttonClick(*d->control(c.button));
    EXPECT_EQ(d->control("FIELDSLB")->isEnabled(), c.list) << c.button;
    EXPECT_EQ(d->control("LE_MARK_SEPARATOR")->isEnabled(), c.separator) << c.button;
  }
  for (const auto& [mode, name] :
       {std::pair{"S", "SRCHDATA"}, std::pair{"Q", "QSLDATA"}, std::pair{"X", "EDITDATA"}}) {
    // The mode alone picks the proposed file name; it is compared trimmed, so padding in the field
    // does not matter.
    d->SET_EMODE(mode);
    EXPECT_EQ(xbase::TRIM(dynamic_cast<gui::Edit*>(d->control("LE_MARK_FILENAME"))->currentText()),
              name);
  }
  d->EN_SORT_CB();
  EXPECT_TRUE(dynamic_cast<gui::CheckBox*>(d->control("LE_MARK_SORT_ORDER_CB"))->checked());
  // A click on row 6 adds it and drops "All"; a click that leaves nothing selected gives "All"
  // back.
  driver.expectDialog(Symbol("EDIT_MARK"), [&](gui::DialogWindow& shown) {
    // Heights count from the bottom edge, so the click goes five rows and 2 pixels down from the
    // top: in a list 200 high with rows of 16, y is 200 - 82 = 118, inside the row of index 5.
    const gui::Point sixth{5, list.size().height - (5 * gui::ListBox::kItemHeight + 2)};
    EXPECT_TRUE(driver.click(list, sixth));
    EXPECT_EQ(list.selectedItems(), std::vector<int>{5});
    EXPECT_TRUE(driver.click(list, sixth));
    EXPECT_EQ(list.selectedItems(), std::vector<int>{0});
    shown.endDialog(0);
  });
  // The handler set above runs inside this call, which returns after its endDialog.
  d->show(gui::SW_SHOWNORMAL);
}

}  // namespace
}  // namespace logbook
