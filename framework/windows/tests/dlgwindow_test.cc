/*
 * Checks how a DLGWINDOW ends: by Esc, by ENDDIALOG, by WM_CLOSE and as a modal dialog. A plain
 * dialog takes Esc as its own cancel, while one whose class registers PSHCANCEL gets that method
 * called and stays open. The driver plays the user's part and the queue is drained before posted
 * messages are judged.
 */
#include "framework/windows/dlgwindow.h"

#include <gtest/gtest.h>

#include "framework/windows/tests/form_fixture.h"
#include "platform/gui/menus.h"
#include "platform/xbase/class_registry.h"

namespace framework::testing {
namespace {

// A dialog of the system with a Cancel handler of its own.
class AskDialog : public DLGWINDOW {
 public:
  using DLGWINDOW::DLGWINDOW;
  xbase::Symbol className() const override {
    static const xbase::Symbol name("TESTASKDIALOG");
    return name;
  }
  void PSHCANCEL() { ++cancels; }
  int cancels = 0;
};

class DialogTest : public FormTest {
 protected:
  // PSHCANCEL is registered by name under the same class name that className() returns, which ties
  // the handler to the dialog.
  DialogTest() {
    xbase::defineClass<AskDialog>("TESTASKDIALOG")
        .inherits("DLGWINDOW")
        .method("PSHCANCEL", &AskDialog::PSHCANCEL);
  }
};

TEST_F(DialogTest, EscEndsWithTwoOrGoesToTheCancelHandler) {
  auto plain = gui::create<DLGWINDOW>(shell_.get(), false);
  plain->show(gui::SW_SHOW);
  plain->setFocus();
  driver_.pressKey(gui::VK_ESCAPE);
  EXPECT_TRUE(plain->ended());
  EXPECT_EQ(plain->result(), gui::IDCANCEL);

  auto ask = gui::create<AskDialog>(shell_.get(), false);
  ask->show(gui::SW_SHOW);
  ask->setFocus();
  driver_.pressKey(gui::VK_ESCAPE);
  EXPECT_EQ(ask->cancels, 1);
  EXPECT_FALSE(ask->ended());
}

TEST_F(DialogTest, InvalidDialogStaysOpenAndGreysItsClose) {
  auto dialog = gui::create<DLGWINDOW>(shell_.get(), false);
  dialog->show(gui::SW_SHOW);
  dialog->setValid(false);
  dialog->setFocus();
  driver_.pressKey(gui::VK_ESCAPE);
  // While the dialog is invalid all three ways out are refused: Esc, ENDDIALOG and the posted
  // WM_CLOSE.
  EXPECT_FALSE(dialog->ENDDIALOG(1));
  driver_.post(*dialog, gui::WM_CLOSE);
  driver_.drain();
  EXPECT_FALSE(dialog->ended());
  dialog->menuInit(dialog->systemMenu());
  EXPECT_FALSE(dialog->systemMenu().at(nullptr, 1)->enabled());

  dialog->setValid(true);
  // The grey state is renewed by menuInit(), so it is called again after the flag changes.
  dialog->menuInit(dialog->systemMenu());
  EXPECT_TRUE(dialog->systemMenu().at(nullptr, 1)->enabled());
  EXPECT_TRUE(dialog->ENDDIALOG(7));
  EXPECT_EQ(dialog->result(), 7);
}

TEST_F(DialogTest, ACommandWithANotificationCodeBesidesTwoIsNoCancel) {
  auto dialog = gui::create<AskDialog>(shell_.get(), false);
  dialog->show(gui::SW_SHOW);
  // MAKEWPARAM(2, 1) is 0x10002: command id 2 in the low word, notification code 1 in the high
  // word. A plain 2 has code 0 and counts as Cancel.
  driver_.send(*dialog, gui::WM_COMMAND, gui::MAKEWPARAM(2, 1));
  EXPECT_EQ(dialog->cancels, 0);
  driver_.send(*dialog, gui::WM_COMMAND, 2);
  EXPECT_EQ(dialog->cancels, 1);
}

TEST_F(DialogTest, ModalDialogReturnsItsResult) {
  auto dialog = gui::create<DLGWINDOW>(shell_.get(), true);
  // The answer is arranged before show(), since the modal dialog has to end with 4 while it is
  // being run.
  driver_.expectDialog(xbase::Symbol("DLGWINDOW"), gui::test::Driver::endWith(4));
  driver_.run([&] { dialog->show(gui::SW_SHOW); });
  EXPECT_EQ(dialog->result(), 4);
}

}  // namespace
}  // namespace framework::testing
