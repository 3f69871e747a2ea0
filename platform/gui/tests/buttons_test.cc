/*
 * Drives push buttons, check boxes, radio buttons and fixed text with mouse clicks, keys and raw
 * messages, then checks the state they keep and what their owner hears. Most tests place controls
 * on a shared form and compare its event list, which records clicks, focus changes and called
 * methods in order. The list keeps growing during a test, so it is cleared before a new phase is
 * checked. The owner-draw test brings its own dialog, because it has to catch the drawing requests
 * itself.
 */
#include "platform/gui/buttons.h"

#include <gtest/gtest.h>

#include "platform/gui/edit.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/control_form.h"
#include "platform/xbase/object_model.h"

namespace gui {
namespace {

using xbase::Symbol;
using xbase::Value;

class ButtonsTest : public ::testing::Test {
 protected:
  ButtonsTest() {
    // Registration comes before the form is created.
    ControlForm::registerAll();
    form_ = create<ControlForm>();
    form_->setRect({0, 0, 400, 400});
    form_->show(SW_SHOWNORMAL);
  }
  // A click in the middle of the control.
  void clickOn(Window& w) { driver_.click(w, {w.size().width / 2, w.size().height / 2}); }

  test::Driver driver_;
  std::shared_ptr<ControlForm> form_;
};

// A click is logged first with the control's id (IDOK is 1) and then by the method whose name
// equals the button's name symbol. BM_CLICK takes the same route as the mouse.
TEST_F(ButtonsTest, ClickReachesTheOwnersMethodByName) {
  auto ok = place<PushButton>(*form_, IDOK, "&OK");
  ok->setNameSymbol(Symbol("PSHOK"));
  auto other = place<PushButton>(*form_, 201, "Other");
  other->setNameSymbol(Symbol("NOSUCHMETHOD"));

  clickOn(*ok);
  clickOn(*other);  // no method of that name: skipped without a message
  driver_.send(*ok, BM_CLICK);
  EXPECT_EQ(form_->events,
            (std::vector<std::string>{"click 1", "PSHOK", "click 201", "click 1", "PSHOK"}));
  // Space on the focused button clicks it; a disabled button takes no clicks.
  form_->events.clear();
  ok->setFocus();
  driver_.pressKey(VK_SPACE);
  // BM_CLICK is ignored once the button is disabled, so the list holds only the pair from the
  // space key.
  ok->disable();
  driver_.send(*ok, BM_CLICK);
  EXPECT_EQ(form_->events, (std::vector<std::string>{"click 1", "PSHOK"}));
}

TEST_F(ButtonsTest, EnterPressesTheDefaultButton) {
  auto edit = place<SingleLineEdit>(*form_, 101);
  auto save = place<PushButton>(*form_, 202, "Save");
  save->setNameSymbol(Symbol("PSHOK"));
  save->setDefault(true);
  EXPECT_TRUE(save->isDefault());
  EXPECT_EQ(form_->defaultButton(), 202);
  edit->setFocus();
  // The key goes to the edit field, which keeps the focus. The form passes Enter on to its default
  // button, 202, so the click follows the field's own "in 101".
  driver_.pressKey(VK_RETURN);
  EXPECT_EQ(form_->events, (std::vector<std::string>{"in 101", "click 202", "PSHOK"}));
}

TEST_F(ButtonsTest, SetStateAndOwnerDraw) {
  struct Drawn {
    std::uint32_t action, state;
  };
  // Declared before the owner, which keeps a reference to it, so the vector outlives the window
  // that writes to it.
  std::vector<Drawn> drawn;
  class Owner : public DialogWindow {
   public:
    explicit Owner(std::vector<Drawn>& d) : DialogWindow(nullptr, false), drawn_(d) {}
    std::int64_t dispatch(const Message& m) override {
      if (m.msg == WM_DRAWITEM) {
        auto* r = reinterpret_cast<const DrawItem*>(m.lParam);
        EXPECT_EQ(r->ctlType, ODT_BUTTON);
        EXPECT_EQ(int(m.wParam), r->ctlId);
        drawn_.push_back({r->itemAction, r->itemState});
        // Returning 1 reports the drawing request as handled; every other message goes on to the
        // dialog.
        return 1;
      }
      return DialogWindow::dispatch(m);
    }
    std::vector<Drawn>& drawn_;
  };
  auto owner = create<Owner>(drawn);
  owner->show(SW_SHOWNORMAL);
  auto hover = place<PushButton>(*owner, 301, "Hover", BS_OWNERDRAW);
  driver_.send(*hover, BM_SETSTATE, 1);
  EXPECT_EQ(driver_.send(*hover, BM_GETSTATE) & BST_PUSHED, std::int64_t(BST_PUSHED));
  driver_.send(*hover, BM_SETSTATE, 0);
  driver_.send(*hover, WM_PAINT);
  // Pressing, releasing and painting give exactly one request each. The check is an ASSERT because
  // the lines below index into the vector.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].action, ODA_SELECT);
  EXPECT_EQ(drawn[0].state & ODS_SELECTED, ODS_SELECTED);
  EXPECT_EQ(drawn[1].state & ODS_SELECTED, 0u);
  EXPECT_EQ(drawn[2].action, ODA_DRAWENTIRE);
  // BM_SETSTATE never clicks; the default style does not replace owner-draw.
  hover->setDefault(true);
  EXPECT_TRUE(hover->ownerDrawn());
}

TEST_F(ButtonsTest, CheckBoxesAndRadioGroups) {
  auto check = place<CheckBox>(*form_, 401, "Check");
  clickOn(*check);
  EXPECT_EQ(check->value(), Value(true));
  clickOn(*check);
  EXPECT_EQ(check->value(), Value(false));

  auto group = place<RadioButtonGroup>(*form_, 410, "Mode");
  auto a = place<RadioButton>(*form_, 411, "CW");
  auto b = place<RadioButton>(*form_, 412, "SSB");
  auto c = place<RadioButton>(*form_, 413, "FM");
  // Each button is paired with the value it stands for, and the values may differ in type: two
  // texts and a number here.
  group->fillUsing({{a.get(), Value("CW ")}, {b.get(), Value("SSB")}, {c.get(), Value(3)}});
  // Until a button is pressed the group has no value, not the first button's value.
  EXPECT_TRUE(group->value().isNil());
  // Setting the value presses the button; texts compare without trailing blanks.
  EXPECT_TRUE(group->setValue(Value("CW")));
  EXPECT_TRUE(a->checked());
  // Setting VALUE by name has the same effect as setValue: the button for 3 is pressed and the
  // earlier one released.
  EXPECT_TRUE(xbase::set(*group, Symbol("VALUE"), Value(3)) == Value(3));
  EXPECT_TRUE(c->checked());
  EXPECT_FALSE(a->checked());
  // No button stands for "AM", so the value is refused and the pressed button stays as it was.
  EXPECT_FALSE(group->setValue(Value("AM")));
  EXPECT_TRUE(c->checked());
  // Clicking a button makes its value the group's.
  clickOn(*b);
  EXPECT_EQ(group->value(), Value("SSB"));
  EXPECT_FALSE(c->checked());

  // Radio buttons without a group object release their siblings up to the next group start.
  auto x = place<RadioButton>(*form_, 421, "X");
  x->setGroupStart(true);
  auto y = place<RadioButton>(*form_, 422, "Y");
  auto z = place<RadioButton>(*form_, 423, "Z");
  z->setGroupStart(true);
  // x starts one run of buttons and z the next. Clicking y therefore releases x, but leaves z in
  // the following run and b in the group before x.
  x->press();
  z->press();
  clickOn(*y);
  EXPECT_TRUE(y->checked());
  EXPECT_FALSE(x->checked());
  EXPECT_TRUE(z->checked());
  EXPECT_TRUE(b->checked());
}

TEST_F(ButtonsTest, FixedTextCaptionAlignmentAndPrefix) {
  auto label = place<FixedText>(*form_, 501, "&Call && Name", SS_RIGHT);
  EXPECT_EQ(label->displayText(), "Call & Name");
  // The mnemonic is the letter after the single ampersand, while the doubled one shows as a plain
  // "&".
  EXPECT_EQ(label->mnemonic(), U'C');
  EXPECT_EQ(label->alignment(), FixedText::Alignment::kRight);
  label->setStyle(label->style() | SS_NOPREFIX);
  EXPECT_EQ(label->displayText(), "&Call && Name");
  label->setCaption("QSOs: 0");
  EXPECT_EQ(label->caption(), "QSOs: 0");
  // Five bytes hold four characters and the terminator, so "QSOs: 0" is cut to "QSOs" and the
  // answer 4 leaves the terminator out.
  char buffer[5];
  EXPECT_EQ(driver_.send(*label, WM_GETTEXT, sizeof buffer, reinterpret_cast<std::int64_t>(buffer)),
            4);
  EXPECT_STREQ(buffer, "QSOs");
  // A label takes no focus; with SS_NOTIFY a click is a command with no button event.
  auto field = place<SingleLineEdit>(*form_, 502);
  field->setFocus();
  label->setStyle(label->style() | SS_NOTIFY);
  // Cleared after setFocus, since a field gaining the focus logs an event of its own.
  form_->events.clear();
  clickOn(*label);
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(form_->events, std::vector<std::string>{});
}

}  // namespace
}  // namespace gui
