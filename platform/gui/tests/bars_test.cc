// The spinner, scroll bar, progress bar, tool bar and custom control.
#include <gtest/gtest.h>

#include "platform/gui/custom_control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/menus.h"
#include "platform/gui/progressbar.h"
#include "platform/gui/scrollbar.h"
#include "platform/gui/spinner.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/recording_window.h"
#include "platform/gui/toolbar.h"

namespace gui {
namespace {

using xbase::Symbol;

// Each test gets its own log, driver and owner window. log_ is declared before owner_, which is
// handed the log, so it is built first and destroyed last.
class BarsTest : public ::testing::Test {
 protected:
  BarsTest() {
    owner_ = create<RecWindow>(log_, "owner");
    // These four messages carry the reports the controls send to their owner. A logged line ends
    // in the message number, as in "owner:78" for WM_NOTIFY.
    owner_->watch = {WM_HSCROLL, WM_VSCROLL, WM_COMMAND, WM_NOTIFY};
    owner_->setRect({0, 0, 400, 300});
    owner_->show(SW_SHOWNORMAL);
  }
  Log log_;
  test::Driver driver_;
  std::shared_ptr<RecWindow> owner_;
};

// The table runs setPosition and then spin on a fresh pair of windows per row. Starting at -5 in
// -1..10000 the position is first clamped to -1, and a step down stays there. In the reversed
// range 10..0 a step up goes from 5 to 4.
TEST_F(BarsTest, SpinnerClampsToItsRangeAndKeepsTheBuddyInStep) {
  struct Case {
    int min, max, start, steps;
    int expected;
  } cases[] = {
      {1752, 2999, 2026, 1, 2027},  {1752, 2999, 2999, 1, 2999},
      {1752, 2999, 1752, -1, 1752}, {0, 9999, 5000, 0, 5000},
      {-1, 10000, -5, -1, -1},      {10, 0, 5, 1, 4},  // Up runs towards max
  };
  for (const Case& c : cases) {
    auto buddy = create<Window>(owner_.get());
    auto spin = create<VerticalSpinner>(owner_.get(), 50);
    spin->setRange(c.min, c.max);
    spin->setBuddy(buddy.get());
    spin->setPosition(c.start);
    // The row with zero steps skips spin, so it shows that setPosition alone already writes "5000"
    // into the buddy.
    if (c.steps) spin->spin(c.steps);
    EXPECT_EQ(spin->position(), c.expected) << c.min << ".." << c.max << " from " << c.start;
    EXPECT_EQ(buddy->caption(), std::to_string(c.expected));
  }

  // Typed buddy text counts; the owner sees UDN_DELTAPOS and may refuse; Up moves by key.
  auto year = create<Window>(owner_.get());
  auto spin = create<VerticalSpinner>(owner_.get(), 51);
  spin->setRange(1752, 2999);
  spin->setBuddy(year.get());
  spin->show(SW_SHOW);
  year->setCaption("2030");
  bool refuse = false;
  // The lambda holds refuse by reference, so flipping the flag later changes the answer without
  // installing a new handler. Returning 1 refuses the move and 0 lets it happen.
  owner_->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg != WM_NOTIFY) return std::nullopt;
    auto* d = reinterpret_cast<SpinnerDelta*>(m.lParam);
    EXPECT_EQ(d->header.code, UDN_DELTAPOS);
    return refuse ? 1 : 0;
  };
  spin->setFocus();
  // Drops whatever showing and focusing logged, so the comparison below sees only what the key
  // press causes.
  log_.clear();
  driver_.pressKey(VK_UP);
  EXPECT_EQ(spin->position(), 2031);
  EXPECT_EQ(year->caption(), "2031");
  // 78 is WM_NOTIFY and 277 is WM_VSCROLL: the owner is asked first and hears of the scroll
  // afterwards.
  EXPECT_EQ(log_, (Log{"owner:78", "owner:277"}));
  refuse = true;
  year->setCaption("abc");  // not a number: the position stays
  // The refusal and the unreadable text are both in force for this press, so 2031 must survive and
  // the caption must not be overwritten.
  driver_.pressKey(VK_DOWN);
  EXPECT_EQ(spin->position(), 2031);
  EXPECT_EQ(year->caption(), "abc");
}

// The edit field has the focus throughout, yet the arrow keys move the spinner attached to it: two
// presses of Up take 2026 to 2028, and Down brings it to 2027.
TEST_F(BarsTest, ArrowKeysInTheBuddyMoveASpinnerWithArrowKeys) {
  auto year = create<SingleLineEdit>(owner_.get(), 60);
  year->setTabStop(true);
  year->show(SW_SHOW);
  auto spin = create<VerticalSpinner>(owner_.get(), 61);
  spin->setRange(1752, 2999);
  spin->setBuddy(year.get());
  spin->setPosition(2026);
  year->setFocus();
  driver_.pressKey(VK_UP);
  driver_.pressKey(VK_UP);
  EXPECT_EQ(spin->position(), 2028);
  EXPECT_EQ(year->currentText(), "2028");
  driver_.pressKey(VK_DOWN);
  EXPECT_EQ(spin->position(), 2027);
  // Without the arrow-key style, or once the buddy is another control, the keys stay with it.
  auto plain = create<VerticalSpinner>(owner_.get(), 62, UDS_SETBUDDYINT);
  // The second spinner takes over the buddy but is created without the arrow-key style. The next
  // Up therefore moves neither: spin has lost its buddy and plain does not listen to the keys.
  plain->setBuddy(year.get());
  driver_.pressKey(VK_UP);
  EXPECT_EQ(spin->position(), 2027);
  EXPECT_EQ(plain->position(), 0);
  EXPECT_EQ(spinnerOfBuddy(*year), plain.get());
}

// Each step starts from the value the previous one left, so the order of the table matters. The
// page size of 16 takes 1 to 17 and 255 to 239, but does not shorten the range: SB_BOTTOM still
// reaches 255.
TEST_F(BarsTest, ScrollBarMovesWithinItsRangeAndTellsTheOwner) {
  auto bar = create<ScrollBar>(owner_.get(), 60);
  bar->setRange(0, 255);
  bar->setPageSize(16);
  bar->show(SW_SHOW);
  std::vector<int> seen;
  owner_->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == WM_HSCROLL) {
      // lParam names the bar that scrolled and the high word of wParam carries the new position,
      // so an owner with several bars can tell them apart.
      EXPECT_EQ(Handle(m.lParam), bar->handle());
      seen.push_back(int(HIWORD(m.wParam)));
    }
    return std::nullopt;
  };
  // thumb matters for SB_THUMBPOSITION, where 300 is clamped to 255; the other steps pass 0.
  struct Step {
    int code, thumb, expected;
  } steps[] = {{SB_LINEDOWN, 0, 1},   {SB_PAGEDOWN, 0, 17}, {SB_THUMBPOSITION, 300, 255},
               {SB_LINEDOWN, 0, 255}, {SB_PAGEUP, 0, 239},  {SB_TOP, 0, 0},
               {SB_LINEUP, 0, 0},     {SB_BOTTOM, 0, 255}};
  for (const Step& s : steps) {
    bar->scroll(s.code, s.thumb);
    EXPECT_EQ(bar->value(), s.expected) << s.code;
  }
  // No event when the value stays.
  EXPECT_EQ(seen, (std::vector<int>{1, 17, 255, 239, 0, 255}));
  bar->setFocus();
  driver_.pressKey(VK_HOME);
  EXPECT_EQ(bar->value(), 0);
  // SBM_SETPOS answers with the position before the change, 0 after the Home key, while the
  // requested 400 is stored as 255.
  EXPECT_EQ(driver_.send(*bar, SBM_SETPOS, 400), 0);
  EXPECT_EQ(driver_.send(*bar, SBM_GETPOS), 255);
}

TEST_F(BarsTest, ProgressBarPositionReadsBackClamped) {
  auto bar = create<ProgressBar>(owner_.get());
  bar->setRange(0, 200);
  // setPosition returns the previous position, here the initial 0, not the one just set.
  EXPECT_EQ(bar->setPosition(50), 0);
  EXPECT_EQ(driver_.send(*bar, PBM_GETPOS), 50);
  bar->setPosition(500);
  EXPECT_EQ(bar->position(), 200);
  // 200 - 250 would be -50, which stops at the lower limit 0.
  bar->deltaPosition(-250);
  EXPECT_EQ(bar->position(), 0);
  // From 0 the first step gives 150. The second would give 300, which is 100 past the limit of
  // 200, and the bar goes on from that remainder instead of from 0.
  bar->setStep(150);
  bar->stepIt();
  bar->stepIt();  // past the end: starts again
  EXPECT_EQ(bar->position(), 100);
  driver_.send(*bar, PBM_SETBARCOLOR, 0, 0xFF0000);
  EXPECT_EQ(bar->barColor(), 0xFF0000u);
}

TEST_F(BarsTest, ToolBarButtonsRaiseTheirMenuCommands) {
  auto menu = std::make_shared<Menu>();
  MenuItem& file = menu->addPopup(nullptr, 100, Symbol("FILE"), {0, "File"});
  menu->addItem(&file, 129, Symbol("GOFIRST"), {0, "First"});
  menu->addItem(&file, 4, Symbol("SAVE"), {0, "Save"});
  owner_->setMenu(menu);
  auto bar = create<ToolBar>(owner_.get());
  bar->setRect({0, 0, 400, ToolBar::kHeight});
  bar->show(SW_SHOW);
  // The first number picks the image and the second is the command sent. They are equal here but
  // differ for Save, which has image 5 and command 4.
  bar->appendButton(129, 129, "First record");
  bar->appendSeparator();
  bar->appendButton(5, 4, "Save", ToolBar::ImageSource::kStrip);
  EXPECT_EQ(bar->strip()->count(), 132);
  // Strip positions count from 1 and cells from 0, so image 5 is found in cell 4.
  EXPECT_EQ(bar->strip()->at(4)->cell, 4);  // position 5 of the strip
  EXPECT_EQ(bar->tipText(4), "Save");
  // Button indexes count the separator as well, so index 2 is Save and starts after one button and
  // one separator.
  EXPECT_EQ(bar->buttonRect(2).left, ToolBar::kButtonWidth + ToolBar::kSeparatorWidth);

  std::vector<int> commands;
  owner_->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == WM_COMMAND) commands.push_back(int(LOWORD(m.wParam)));
    return std::nullopt;
  };
  Rect save = bar->buttonRect(2);
  // buttonRect measures from the top of the bar while click takes a point measured from its lower
  // edge, so y has to be flipped.
  Point at = flipY({save.left + 3, save.top + 3}, bar->rect().height);
  EXPECT_TRUE(driver_.click(*bar, at));
  bar->click(0);
  bar->click(1);  // the separator does nothing
  bar->enableButton(129, false);
  bar->click(0);
  // The mouse click on Save gives 4 and the first click(0) gives 129. The separator and the
  // disabled button add nothing.
  EXPECT_EQ(commands, (std::vector<int>{4, 129}));

  // A child control sits on the bar by its lower-left ORIGIN.
  auto field = create<Window>(bar.get());
  field->setSize({80, 21});
  field->setOrigin({150, 4});
  // The field's lower edge is 4 above the bar's bottom and it is 21 high, so its top lies 25 above
  // the bottom.
  EXPECT_EQ(field->rect().top, ToolBar::kHeight - 25);
}

// A following bar enables a button only if the button itself, its menu entry and the pop-up around
// that entry are all enabled. The state is looked up when asked, so menu changes need no call to
// the bar.
TEST_F(BarsTest, AToolBarThatFollowsItsOwnersMenuIsGreyWhereTheMenuIs) {
  auto menu = std::make_shared<Menu>();
  MenuItem& file = menu->addPopup(nullptr, 100, Symbol("FILE"), {0, "File"});
  menu->addItem(&file, 129, Symbol("GOFIRST"), {0, "First"});
  menu->addItem(&file, 4, Symbol("SAVE"), {0, "Save"});
  owner_->setMenu(menu);
  auto bar = create<ToolBar>(owner_.get());
  bar->setRect({0, 0, 400, ToolBar::kHeight});
  bar->show(SW_SHOW);
  bar->appendButton(129, 129, "First");
  bar->appendButton(5, 4, "Save");
  bar->appendButton(6, 77, "Not in the menu");
  std::vector<int> commands;
  owner_->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == WM_COMMAND) commands.push_back(int(LOWORD(m.wParam)));
    return std::nullopt;
  };
  menu->enableItem(4, false);
  EXPECT_TRUE(bar->buttonEnabled(1));  // a bar of its own follows nothing
  bar->followsOwnerMenu = true;
  EXPECT_FALSE(bar->buttonEnabled(1));
  EXPECT_FALSE(bar->click(1));
  // The message names the button by its command, 4, whereas buttonEnabled and click take its
  // index, 1.
  EXPECT_EQ(driver_.send(*bar, TB_ISBUTTONENABLED, 4), 0);
  menu->enableItem(100, false);  // the pop-up holds its entries back too
  EXPECT_FALSE(bar->buttonEnabled(0));
  // Command 77 has no menu entry, so there is nothing to hold this button back.
  EXPECT_TRUE(bar->buttonEnabled(2));
  menu->enableItem(100);
  menu->enableItem(4);
  EXPECT_TRUE(bar->click(1));
  bar->enableButton(129, false);  // the button's own state still counts
  EXPECT_FALSE(bar->buttonEnabled(0));
  // The click refused while Save was grey sent no command; the single 4 comes from the click after
  // the menu was enabled again.
  EXPECT_EQ(commands, (std::vector<int>{4}));
}

TEST_F(BarsTest, CustomControlRepaintErasesThenPaintsAfterTheCurrentMessage) {
  auto c =
      create<Recording<CustomControl>>(log_, "cc", owner_.get(), 70, Point{10, 10}, Size{50, 20});
  c->watch = {WM_ERASEBKGND, WM_PAINT};
  EXPECT_EQ(c->origin(), (Point{10, 10}));
  c->repaint();
  // repaint only asks for the paint. Nothing reaches the control until the driver drains the
  // waiting messages.
  EXPECT_TRUE(log_.empty());
  driver_.drain();
  // 20 is WM_ERASEBKGND and 15 is WM_PAINT, so the background is erased before the content is
  // drawn.
  EXPECT_EQ(log_, (Log{"cc:20", "cc:15"}));
}

}  // namespace
}  // namespace gui
