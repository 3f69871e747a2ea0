/*
 * Drives list boxes and combo boxes the way a user and a program would, and compares selection,
 * values and the events their form receives. Each test places a control on the fixture's form,
 * fills it, then acts through the driver's clicks and keys, window messages or direct calls. The
 * difference matters: a user's selection reaches the form as an event, while a program's does not.
 * Events gather in one list on the form, so tests clear it before the part they want to see alone.
 */
#include "platform/gui/listbox.h"

#include <gtest/gtest.h>

#include "platform/gui/combobox.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/control_form.h"

namespace gui {
namespace {

using xbase::Array;
using xbase::Value;

class ListTest : public ::testing::Test {
 protected:
  ListTest() {
    ControlForm::registerAll();
    form_ = create<ControlForm>();
    form_->setRect({0, 0, 400, 400});
    form_->show(SW_SHOWNORMAL);
  }
  // Clicks item `i` of the list (framework coordinates count up from the bottom).
  void clickItem(ListBox& l, int i) {
    // Aims 2 pixels below the top edge of item i, measured from the top of the box and then
    // flipped. This holds while item 0 is the topmost one, so a scrolled list would be hit
    // elsewhere.
    driver_.click(l, {5, l.size().height - (i * ListBox::kItemHeight + 2)});
  }
  // A pair gives the shown text and the value behind it. The last entry is a bare string and
  // serves as both, so its value is the text 2m.
  static Array bands() {
    return Array{Value(Array{Value("80m"), Value(3.5)}), Value(Array{Value("40m"), Value(7.0)}),
                 Value(Array{Value("20m"), Value(14.0)}), Value("2m")};
  }

  test::Driver driver_;
  std::shared_ptr<ControlForm> form_;
};

TEST_F(ListTest, SingleSelectionByClickKeysAndProgram) {
  auto list = place<ListBox>(*form_, 601);
  list->fill(bands());
  ASSERT_EQ(list->itemCount(), 4);
  EXPECT_EQ(list->itemValue(3), Value("2m"));
  clickItem(*list, 1);
  EXPECT_EQ(list->value(), Value(7.0));
  driver_.pressKey(VK_DOWN);
  EXPECT_EQ(list->selectedIndex(), 2);
  // The value selected before the last change, here item 1 with 7.0.
  EXPECT_EQ(list->valueBefore(), Value(7.0));
  EXPECT_EQ(form_->events, (std::vector<std::string>{"select 601", "select 601"}));
  // The program's selections notify nothing.
  form_->events.clear();
  EXPECT_EQ(driver_.send(*list, LB_SETCURSEL, 0), 0);
  EXPECT_EQ(list->value(), Value(3.5));
  EXPECT_EQ(driver_.send(*list, LB_GETCURSEL), 0);
  EXPECT_EQ(form_->events, std::vector<std::string>{});
  driver_.send(*list, WM_LBUTTONDBLCLK);
  EXPECT_EQ(form_->events, std::vector<std::string>{"dblclick 601"});
}

TEST_F(ListTest, MultiSelectClickToggles) {
  auto list = place<ListBox>(*form_, 602, LBS_NOTIFY | LBS_MULTIPLESEL);
  list->fill(bands());
  clickItem(*list, 0);
  clickItem(*list, 2);
  clickItem(*list, 3);
  clickItem(*list, 2);
  EXPECT_EQ(list->selectedItems(), (std::vector<int>{0, 3}));
  // The caret stays on the item clicked last, even though that click deselected it.
  EXPECT_EQ(list->caretIndex(), 2);
  EXPECT_EQ(list->selectedValues().items(), (std::vector<Value>{Value(3.5), Value("2m")}));
  EXPECT_EQ(driver_.send(*list, LB_GETSELCOUNT), 2);
  int items[4] = {};
  // The first number is the room in the buffer; the result is how many indexes were written, here
  // 0 and 3.
  EXPECT_EQ(driver_.send(*list, LB_GETSELITEMS, 4, reinterpret_cast<std::int64_t>(items)), 2);
  EXPECT_EQ(items[1], 3);
  // Space toggles the caret item; selecting by program adds.
  driver_.pressKey(VK_SPACE);
  list->selectItem(1);
  EXPECT_EQ(list->selectedItems(), (std::vector<int>{0, 1, 2, 3}));
  list->clearSelection();
  EXPECT_EQ(list->selectedCount(), 0);
}

TEST_F(ListTest, FindFirstItemBeginningWithAText) {
  auto list = place<ListBox>(*form_, 603, LBS_NOTIFY | LBS_SORT);
  // The order becomes DK2XY, DL1ABC, dl1zz, G4ABC. Sorting by character code would put dl1zz last,
  // and the indexes expected below would be wrong.
  for (const char* call : {"DL1ABC", "DK2XY", "dl1zz", "G4ABC"}) list->addItem(call);
  EXPECT_EQ(list->itemText(0), "DK2XY");  // sorted without case
  EXPECT_EQ(list->find("dl1"), 1);
  EXPECT_EQ(list->find("DL1", 1), 2);  // after the start, wrapping round
  EXPECT_EQ(list->find("DL1", 2), 1);
  EXPECT_EQ(list->find("F"), -1);
  // A start of -1 searches from the first item, and the whole text must match, not just its
  // beginning.
  EXPECT_EQ(driver_.send(*list, LB_FINDSTRINGEXACT, std::uint64_t(-1),
                         reinterpret_cast<std::int64_t>("dl1zz")),
            2);
  // A typed letter moves to the next item beginning with it.
  list->setFocus();
  driver_.typeKeys("g");
  EXPECT_EQ(list->selectedIndex(), 3);
}

TEST_F(ListTest, ComboInsertDeleteAndSelect) {
  auto combo = place<ComboBox>(*form_, 701);
  combo->fill(bands());
  // The list is now 160m, 80m, 40m, 20m, 2m. With five items, position 7 is refused, while 4 puts
  // 6m before 2m.
  EXPECT_EQ(combo->addItem("160m", Value(1.8), 0), 0);
  EXPECT_EQ(combo->addItem("10m", Value(28.0), 7), -1);  // past the end
  EXPECT_EQ(combo->addItem("6m", Value(50.0), 4), 4);
  EXPECT_EQ(combo->itemText(4), "6m");
  EXPECT_TRUE(combo->selectValue(Value(14.0)));
  EXPECT_EQ(combo->selectedIndex(), 3);
  EXPECT_TRUE(combo->deleteItem(1));
  EXPECT_EQ(combo->selectedIndex(), 2);  // the selection moves with its item
  EXPECT_EQ(combo->text(), "20m");
  EXPECT_TRUE(combo->selectText("160M"));
  EXPECT_EQ(combo->value(), Value(1.8));
  EXPECT_FALSE(combo->selectText("70cm"));
  EXPECT_TRUE(combo->deleteItem(0));
  // Deleting the selected item itself leaves nothing selected.
  EXPECT_EQ(combo->selectedIndex(), -1);

  // The user's selection raises LISTBOXSELECT.
  combo->setFocus();
  form_->events.clear();
  // With 40m, 20m, 6m, 2m left and nothing selected, Down takes 40m, the first 2 takes 20m and the
  // second takes 2m: three events.
  driver_.pressKey(VK_DOWN);
  driver_.typeKeys("22");  // the next item beginning with the letter, each time
  EXPECT_EQ(combo->text(), "2m");
  EXPECT_EQ(form_->events, (std::vector<std::string>{"select 701", "select 701", "select 701"}));
}

TEST_F(ListTest, ComboWithEditPart) {
  // Focus given to the combo box lands in its edit field, so typed keys go there and raise change
  // events until an item is chosen.
  auto combo = place<ComboBox>(*form_, 702, CBS_DROPDOWN | CBS_UPPERCASE);
  combo->fill(bands());
  combo->setFocus();
  ASSERT_NE(combo->edit(), nullptr);
  EXPECT_TRUE(combo->edit()->hasFocus());
  form_->events.clear();
  driver_.typeKeys("dl1");
  EXPECT_EQ(combo->text(), "DL1");
  EXPECT_EQ(form_->events.back(), "change 702");
  driver_.pressKey(VK_DOWN);
  // The item reads 80m; the upper-case style also applies to text taken over from the list, while
  // the value is untouched.
  EXPECT_EQ(combo->text(), "80M");
  EXPECT_EQ(combo->value(), Value(3.5));
  EXPECT_EQ(form_->events.back(), "select 702");
  // Tab leaves the combo box as one stop.
  auto next = place<SingleLineEdit>(*form_, 703);
  driver_.pressKey(VK_TAB);
  EXPECT_TRUE(next->hasFocus());
}

}  // namespace
}  // namespace gui
