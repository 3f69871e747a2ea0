#include "framework/controls/rightsle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/controls/datesle.h"
#include "framework/controls/dlgpecalendar.h"
#include "framework/controls/pbfilesle.h"
#include "framework/controls/pbfoldersle.h"
#include "framework/controls/searchsle.h"
#include "framework/controls/slebutton.h"
#include "framework/controls/slebuttonold.h"
#include "framework/controls/tests/field_fixture.h"
#include "platform/gui/event_loop.h"

namespace framework::testing {
namespace {

using gui::Rect;

class RightSleTest : public FieldTest {};

TEST_F(RightSleTest, TheButtonTakesTheRightEndOfTheFieldByItsPicture) {
  struct Case {
    std::shared_ptr<RIGHTSLE> field;
    int buttonWidth;  // picture width + 8
  };
  const Case cases[] = {{field<DATESLE>(), 34},
                        {field<PBFILESLE>(), 30},
                        {field<PBFOLDERSLE>(), 30},
                        {field<SEARCHSLE>(), 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field->className().name());
    gui::Window* pb = c.field->PB();
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(c.field->rect(), (Rect{20, 40, 120 - c.buttonWidth, 21}));
    EXPECT_EQ(pb->rect(), (Rect{140 - c.buttonWidth, 40, c.buttonWidth, 22}));
    EXPECT_TRUE(pb->isVisible());
    const gui::Handle button = pb->handle();
    c.field->destroy();
    EXPECT_EQ(gui::findWindow(button), nullptr);
  }
}

TEST_F(RightSleTest, TheButtonFollowsTheFieldsPlaceAndState) {
  auto f = field<PBFILESLE>();
  gui::Window& pb = *f->PB();
  f->setRect({10, 60, 200, 24});  // a layout placing the whole field again
  EXPECT_EQ(f->rect(), (Rect{10, 60, 170, 24}));
  EXPECT_EQ(pb.rect(), (Rect{180, 60, 30, 25}));
  f->setRect({30, 70, 170, 24});  // a move alone
  EXPECT_EQ(pb.rect(), (Rect{200, 70, 30, 25}));

  f->READONLY(true);
  EXPECT_FALSE(pb.isEnabled());
  f->READONLY(false);
  EXPECT_TRUE(pb.isEnabled());
  f->DISABLE();
  EXPECT_FALSE(pb.isEnabled());
  EXPECT_TRUE(f->readOnly());
  f->ENABLE();
  EXPECT_TRUE(pb.isEnabled());
  f->hide();
  EXPECT_FALSE(pb.isVisible());
  f->show(gui::SW_SHOWNORMAL);
  EXPECT_TRUE(pb.isVisible());
}

TEST_F(RightSleTest, AButtonClickAsksTheFieldForItsActionAfterwards) {
  auto f = field<PBFILESLE>();
  gui::Window& pb = *f->PB();
  driver_.expectFileDialog({"/logs/a.dbf"});
  ASSERT_TRUE(driver_.click(pb, {5, 5}));
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(f->currentText(), "/logs/a.dbf");
  EXPECT_FALSE(static_cast<gui::Button&>(pb).pushed());

  // Released outside the button: the button holds the mouse, so the request goes out all the
  // same.
  driver_.expectFileDialog({"/logs/b.dbf"});
  driver_.send(pb, gui::WM_LBUTTONDOWN, gui::MK_LBUTTON, gui::MAKELPARAM(5, 5));
  EXPECT_EQ(gui::captureWindow(), &pb);
  driver_.send(pb, gui::WM_LBUTTONUP, 0, gui::MAKELPARAM(300, 300));
  driver_.drain();
  EXPECT_EQ(f->currentText(), "/logs/b.dbf");

  // A release without a press on the button asks for nothing (no dialog is expected).
  driver_.send(pb, gui::WM_LBUTTONUP, 0, gui::MAKELPARAM(5, 5));
  driver_.drain();
  EXPECT_TRUE(driver_.failures().empty());
}

TEST_F(RightSleTest, AReadOnlyFieldsButtonTakesNoClick) {
  auto f = field<PBFILESLE>();
  f->READONLY(true);
  EXPECT_FALSE(driver_.click(*f->PB(), {5, 5}));
}

TEST_F(RightSleTest, EnterMovesTheFocusByDirection) {
  auto f = field<RIGHTSLE>();
  f->NDIRECTION = 1;
  f->setFocus();
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_TRUE(after_->hasFocus());

  f->NDIRECTION = 2;
  f->setFocus();
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_TRUE(before_->hasFocus());

  f->PROCESSENTERKEY(false);
  f->NDIRECTION = 1;
  f->setFocus();
  driver_.pressKey(gui::VK_RETURN);  // the dialog's: its default button
  EXPECT_TRUE(f->hasFocus());
  EXPECT_EQ(std::count(dialog_->commands.begin(), dialog_->commands.end(), gui::IDOK), 1);
}

TEST_F(RightSleTest, EnterWithoutADirectionIsLeftToTheDialog) {
  auto f = field<RIGHTSLE>();
  f->NDIRECTION = 0;
  f->setFocus();
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_TRUE(f->hasFocus());
  EXPECT_EQ(std::count(dialog_->commands.begin(), dialog_->commands.end(), gui::IDOK), 1);
}

TEST_F(RightSleTest, UpAndDownMoveTheFocusOnlyWhenAskedTo) {
  auto f = field<RIGHTSLE>();
  f->setFocus();
  driver_.pressKey(gui::VK_DOWN);
  EXPECT_TRUE(f->hasFocus());
  f->PROCESSARROWKEYS(true);
  driver_.pressKey(gui::VK_DOWN);
  EXPECT_TRUE(after_->hasFocus());
  f->setFocus();
  driver_.pressKey(gui::VK_UP);
  EXPECT_TRUE(before_->hasFocus());
}

TEST_F(RightSleTest, CtrlEnterStartsTheDateFieldsCalendar) {
  auto f = field<DATESLE>();
  f->setFocus();
  driver_.expectDialog(xbase::Symbol("DLGPECALENDAR"), gui::test::Driver::postClose());
  driver_.pressKey(gui::VK_RETURN, {.control = true});
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_TRUE(f->hasFocus());
}

TEST_F(RightSleTest, ClipboardKeysActOnceAndNotInAReadOnlyField) {
  auto f = field<RIGHTSLE>();
  driver_.setClipboardText("DL1ABC");
  f->setFocus();
  driver_.pressKey('V', {.control = true});
  EXPECT_EQ(f->currentText(), "DL1ABC");

  f->setSelection({0, 6});
  f->READONLY(true);
  driver_.pressKey('X', {.control = true});
  EXPECT_EQ(f->currentText(), "DL1ABC");
}

TEST_F(RightSleTest, TheCaretComesBackWhereItWasWhenAsked) {
  auto f = field<RIGHTSLE>();
  f->setText("JO43XM");
  f->LREMEMBERPOSITION = true;
  f->setFocus();
  f->setSelection({3, 3});
  after_->setFocus();
  f->setFocus();
  driver_.drain();
  EXPECT_EQ(f->selection(), (gui::Edit::Selection{3, 3}));
}

TEST_F(RightSleTest, ARightClickGivesAPlainFieldTheFocus) {
  auto f = field<RIGHTSLE>();
  before_->setFocus();
  driver_.click(*f, {10, 10}, true);
  EXPECT_TRUE(f->hasFocus());
}

TEST_F(RightSleTest, TheOldStyleButtonHasTwoPicturesAndAFixedWidth) {
  auto f = field<RIGHTSLE>();
  f->setOldStyleButton(true);
  f->ASSIGNIMAGE("rsle_CALUP");
  auto* b = dynamic_cast<SLEBUTTONOLD*>(f->PB());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->rect(), (Rect{112, 40, 28, 22}));
  EXPECT_EQ(b->HBITMAPUP.size(), (gui::Size{26, 21}));
  EXPECT_EQ(b->HBITMAPDOWN.size(), (gui::Size{26, 21}));
  driver_.expectDialog(xbase::Symbol("DLGPECALENDAR"), gui::test::Driver::postClose());
  f->setFieldSpec('D', 10);
  driver_.click(*b, {5, 5});
  EXPECT_TRUE(driver_.expectationsMet());
}

TEST_F(RightSleTest, TrimValueAndZeroPad) {
  auto f = field<RIGHTSLE>();
  f->setTextLimit(5);
  f->setText(" 42 ");
  EXPECT_EQ(f->TRIMVALUE(), "42");
  EXPECT_EQ(f->ZEROPAD(), "00042");
  f->setText("");
  EXPECT_EQ(f->TRIMVALUE(), "");
}

TEST_F(RightSleTest, TheFirstCalendarAsksTheLocaleForTheFirstDayOnce) {
  const char* saved = std::getenv("LC_ALL");
  const std::string keep = saved ? saved : "";
  setenv("LC_ALL", "C", 1);  // weeks from Sunday
  auto f = field<DATESLE>();
  f->FIRSTDAYOFTHEWEEK = 99;
  f->setFocus();
  driver_.expectDialog(xbase::Symbol("DLGPECALENDAR"), [](gui::DialogWindow& d) {
    EXPECT_EQ(dynamic_cast<DLGPECALENDAR&>(d).calendar()->FIRSTDAYOFWEEK(), 1u);
    d.endDialog(gui::IDCANCEL);
  });
  driver_.pressKey(gui::VK_F4);
  EXPECT_EQ(f->FIRSTDAYOFTHEWEEK, 1u);
  f->FIRSTDAYOFTHEWEEK = 2;  // once known, the field's own setting counts
  driver_.expectDialog(xbase::Symbol("DLGPECALENDAR"), gui::test::Driver::postClose());
  driver_.pressKey(gui::VK_F4);
  EXPECT_EQ(f->FIRSTDAYOFTHEWEEK, 2u);
  if (saved)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

}  // namespace
}  // namespace framework::testing
