/*
 * Checks how dialogs treat the keyboard: Tab order, Enter and the default button, form keys, Esc,
 * and Alt with a marked character. Recording windows write the watched messages they get into a
 * shared log as "name:number", so a missing entry shows that the dialog used a key before the
 * control saw it. Modal dialogs block in show(), so their steps are registered with the driver
 * beforehand and run inside the dialog's loop.
 */
#include "platform/gui/dialog_manager.h"

#include <gtest/gtest.h>

#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/menus.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/recording_window.h"
#include "platform/os/sound.h"

namespace gui {
namespace {

using xbase::Symbol;

// A dialog with controls: fields are tab stops, a page holds two more, the label is none.
class DialogManagerTest : public ::testing::Test {
 protected:
  // Creation order is tab order, and the page's children take the page's place in it: first,
  // inner1, inner2, ok, cancel. The label and the page itself are not stops.
  DialogManagerTest() {
    dialog_ = create<RecDialog>(log_, "dlg", nullptr, false);
    dialog_->watch = {WM_COMMAND};
    first_ = control("first", dialog_.get(), 101);
    label_ = control("label", dialog_.get(), 102);
    label_->setTabStop(false);
    page_ = control("page", dialog_.get(), 103);
    page_->setTabStop(false);
    inner1_ = control("inner1", page_.get(), 104);
    inner2_ = control("inner2", page_.get(), 105);
    ok_ = control("ok", dialog_.get(), IDOK);
    cancel_ = control("cancel", dialog_.get(), IDCANCEL);
    dialog_->show(SW_SHOWNORMAL);
    first_->setFocus();
  }

  std::shared_ptr<RecWindow> control(const char* name, Window* owner, int id) {
    auto c = create<RecWindow>(log_, name, owner);
    c->setControlId(id);
    c->setNameSymbol(Symbol(name));
    c->setTabStop(true);
    // Limits the log to key, character and selection messages, so focus changes and painting do
    // not disturb the comparisons.
    c->watch = {WM_KEYDOWN, WM_CHAR, EM_SETSEL};
    c->show(SW_SHOW);
    return c;
  }

  // Symbols give their names in upper case, so the control made as "ok" reads "OK" here.
  std::string focusName() {
    Window* f = focusWindow();
    return f ? std::string(f->nameSymbol().name()) : "none";
  }

  // Declared first, so it outlives the windows that write into it.
  Log log_;
  test::Driver driver_;
  std::shared_ptr<RecDialog> dialog_;
  std::shared_ptr<RecWindow> first_, label_, page_, inner1_, inner2_, ok_, cancel_;
};

TEST_F(DialogManagerTest, TabAndShiftTabWalkTheTabStopsInOrderAndWrap) {
  // Leaves four stops. Five Tabs from first give inner1, ok, cancel, first, inner1, wrapping once;
  // Shift+Tab then steps back to first.
  inner2_->disable();
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    driver_.pressKey(VK_TAB);
    seen.push_back(focusName());
  }
  driver_.pressKey(VK_TAB, {.shift = true});
  seen.push_back(focusName());
  EXPECT_EQ(seen, (std::vector<std::string>{"INNER1", "OK", "CANCEL", "FIRST", "INNER1", "FIRST"}));
  EXPECT_EQ(log_, Log{});  // the keys and their characters never reached the controls

  // Moving a control in its owner's list moves it in the tab order; a hidden page's controls
  // drop out.
  cancel_->placeAfter(*first_);
  page_->hide();
  EXPECT_EQ(tabStops(*dialog_), (std::vector<Window*>{first_.get(), cancel_.get(), ok_.get()}));

  // A control that answers DLGC_HASSETSEL has its text selected as Tab brings the focus.
  ok_->onMessage = [](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == WM_GETDLGCODE) return DLGC_HASSETSEL;
    return std::nullopt;
  };
  driver_.pressKey(VK_TAB);
  driver_.pressKey(VK_TAB);
  // 177 is EM_SETSEL. The first Tab reaches cancel, which does not ask for selection and logs
  // nothing; the second reaches ok.
  EXPECT_EQ(log_, Log{"ok:177"});
}

TEST_F(DialogManagerTest, EnterPressesTheDefaultButtonUnlessTheControlWantsIt) {
  auto enter = [&] {
    log_.clear();
    driver_.pressKey(VK_RETURN);
    return log_;
  };
  // 273 is WM_COMMAND.
  EXPECT_EQ(enter(), Log{"dlg:273"});  // no default button: IDOK
  dialog_->setDefaultButton(IDCANCEL);
  std::uint64_t wParam = 0;
  std::int64_t lParam = 0;
  dialog_->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == WM_COMMAND) wParam = m.wParam, lParam = m.lParam;
    // An empty result lets the dialog's normal handling go on, which is what closes it below.
    return std::nullopt;
  };
  enter();
  EXPECT_EQ(wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
  EXPECT_EQ(lParam, std::int64_t(cancel_->handle()));
  // The modeless dialog took the Cancel command: it ended.
  EXPECT_FALSE(dialog_->alive());
}

TEST_F(DialogManagerTest, AFieldAnsweringForEnterKeepsItAndADisabledDefaultOnlyBeeps) {
  os::RecordingSoundSink sink;
  // Sounds go to `sink` while the guard lives; the sink is declared first so that it outlasts the
  // guard.
  os::SoundSinkGuard guard(sink);
  first_->onMessage = [](const Message& m) -> std::optional<std::int64_t> {
    // The dialog asks with the key in wParam. A non-zero answer for Enter, even DLGC_WANTARROWS,
    // leaves the key to the field, which gets 256 (key down) and 258 (character).
    if (m.msg == WM_GETDLGCODE) return m.wParam == VK_RETURN ? DLGC_WANTARROWS : 0;
    return std::nullopt;
  };
  driver_.pressKey(VK_RETURN);
  EXPECT_EQ(log_, (Log{"first:256", "first:258"}));
  log_.clear();
  dialog_->setDefaultButton(IDOK);
  ok_->disable();
  // The first field still claims Enter, so the focus has to leave it before the default button can
  // be tried.
  inner1_->setFocus();
  driver_.pressKey(VK_RETURN);
  EXPECT_EQ(log_, Log{});
  using Event = os::RecordingSoundSink::Event;
  EXPECT_EQ(sink.events(), (std::vector<Event>{{Event::Kind::kBeep, 0}}));
}

TEST_F(DialogManagerTest, FormKeysMoveTheFocusWithEnterAndTheArrows) {
  dialog_->setFormKeys(Window::FormKeys::kEnter);
  driver_.pressKey(VK_RETURN);
  EXPECT_EQ(focusName(), "INNER1");
  driver_.pressKey(VK_DOWN);  // arrows only with the arrows option
  EXPECT_EQ(focusName(), "INNER1");
  dialog_->setFormKeys(Window::FormKeys::kEnterAndArrows);
  driver_.pressKey(VK_DOWN);
  EXPECT_EQ(focusName(), "INNER2");
  driver_.pressKey(VK_UP);
  driver_.pressKey(VK_UP);
  EXPECT_EQ(focusName(), "FIRST");
  // The one entry is the Down pressed while just Enter was enabled: it passed to the control, and
  // an arrow key brings no character message. The option set on the dialog also served the
  // controls inside the page.
  EXPECT_EQ(log_, (Log{"inner1:256"}));
}

TEST_F(DialogManagerTest, NextDialogControlWorksFromTheFieldAndFromItsOwner) {
  driver_.send(*first_, WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(focusName(), "INNER1");
  driver_.send(*dialog_, WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(focusName(), "INNER2");
  // Steps count from the focus, not from the window addressed: one back from inner2 is inner1,
  // whereas one back from the receiver would be first.
  driver_.send(*inner1_, WM_NEXTDLGCTL, 1, 0);  // previous
  EXPECT_EQ(focusName(), "INNER1");
  // With lParam non-zero, wParam is the handle of the target instead of a direction.
  driver_.send(*dialog_, WM_NEXTDLGCTL, cancel_->handle(), 1);  // to a given control
  EXPECT_EQ(focusName(), "CANCEL");
}

TEST(DialogCancel, EscAndExactlyCommandTwoCancelAButtonCommandWithACodeDoesNot) {
  Log log;
  test::Driver driver;
  struct Case {
    std::function<void(DialogWindow&)> act;
    int result;
  } cases[] = {
      {[&](DialogWindow&) { driver.pressKey(VK_ESCAPE); }, IDCANCEL},
      {[](DialogWindow& d) { sendMessage(d, WM_COMMAND, IDCANCEL, 0); }, IDCANCEL},
      {[](DialogWindow& d) {
         // The code sits in the high word, so wParam is 65538 rather than 2. The dialog is then
         // ended with IDOK, both to let the loop return and to show that Cancel had not set the
         // result.
         sendMessage(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, 1), 0);  // not Cancel: stays open
         d.endDialog(IDOK);
       },
       IDOK},
  };
  for (const Case& c : cases) {
    auto d = create<RecDialog>(log, "d", nullptr, true);
    d->cls = Symbol("DLGESC");
    auto field = create<RecWindow>(log, "field", d.get());
    field->setTabStop(true);
    field->show(SW_SHOW);
    driver.expectDialog(Symbol("DLGESC"), [&](DialogWindow& shown) {
      field->setFocus();
      c.act(shown);
    });
    driver.run([&] { d->show(SW_SHOWNORMAL); });
    EXPECT_EQ(d->result(), c.result);
  }
}

// Overrides Cancel as the system's dialogs do (PSHCANCEL when present).
class CancelProbe : public DialogWindow {
 public:
  using DialogWindow::DialogWindow;
  // Does not call the base class, so nothing here closes the dialog.
  void cancel() override { ++cancels; }
  int cancels = 0;
};

TEST(DialogCancel, AnOverriddenCancelDecidesAndTheDialogStaysOpen) {
  test::Driver driver;
  auto d = create<CancelProbe>(nullptr, false);
  d->show(SW_SHOWNORMAL);
  driver.pressKey(VK_ESCAPE);
  driver.send(*d, WM_COMMAND, IDCANCEL);
  EXPECT_EQ(d->cancels, 2);
  EXPECT_TRUE(d->alive());
}

TEST(DialogFromMenu, AModalDialogOpenedFromAMenuHandlerInsideAModalLoopReturnsInOrder) {
  Log log;
  test::Driver driver;
  auto outer = create<RecDialog>(log, "outer", nullptr, true);
  outer->cls = Symbol("DLGOUTER");
  // Watching message 0 alone keeps ordinary traffic out of the log, which then holds just the
  // lines this test adds.
  outer->watch = {0};
  auto menu = std::make_shared<Menu>();
  menu->addItem(nullptr, 900, Symbol("_INNER"), {0, "&Inner"});
  outer->setMenu(menu);
  outer->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg != WM_COMMAND || m.wParam != 900) return std::nullopt;
    auto inner = create<RecDialog>(log, "inner", outer.get(), true);
    inner->cls = Symbol("DLGINNER");
    inner->watch = {0};
    // Runs a second modal loop inside the outer dialog's command handler and returns once the
    // inner dialog is closed.
    inner->show(SW_SHOWNORMAL);
    log.push_back("inner returned " + std::to_string(inner->result()));
    return 0;
  };
  driver.expectDialog(Symbol("DLGOUTER"), [&](DialogWindow& d) {
    EXPECT_TRUE(driver.chooseMenuItem(d, Symbol("_INNER")));
    log.push_back("menu handled");
    // Posted, not sent, so the outer dialog closes from its own loop after these steps are done. A
    // close gives result 2, IDCANCEL.
    postMessage(d, WM_CLOSE);
  });
  driver.expectDialog(Symbol("DLGINNER"), test::Driver::postClose());
  driver.run([&] {
    outer->show(SW_SHOWNORMAL);
    log.push_back("outer returned " + std::to_string(outer->result()));
  });
  EXPECT_EQ(log, (Log{"inner returned 2", "menu handled", "outer returned 2"}));
}

TEST(DialogManagerMnemonics, AltAndTheMarkedCharacterActOnTheControl) {
  Log log;
  test::Driver driver;
  auto dialog = create<RecDialog>(log, "dlg", nullptr, false);
  dialog->watch = {WM_COMMAND};
  auto field = create<RecWindow>(log, "field", dialog.get());
  auto make = [&](auto made, const char* name) {
    made->setNameSymbol(Symbol(name));
    made->setTabStop(true);
    made->show(SW_SHOW);
    return made;
  };
  auto save = make(create<PushButton>(dialog.get(), 201, "&Save"), "save");
  auto r14 = make(create<RadioButton>(dialog.get(), 202, "1&4.100"), "r14");
  auto r28 = make(create<RadioButton>(dialog.get(), 203, "&28.200"), "r28");
  // Created directly before the "name" field, because a label passes the focus to the control that
  // follows it.
  auto label = make(create<FixedText>(dialog.get(), 204, "&Name:"), "label");
  label->setTabStop(false);
  auto name = make(create<RecWindow>(log, "name", dialog.get()), "name");
  auto off = make(create<PushButton>(dialog.get(), 205, "&Off"), "off");
  off->disable();
  field->setTabStop(true);
  field->show(SW_SHOW);
  field->watch = name->watch = {WM_COMMAND};
  dialog->show(SW_SHOWNORMAL);
  field->setFocus();

  auto focus = [] { return focusWindow() ? std::string(focusWindow()->nameSymbol().name()) : ""; };
  // A radio button takes the focus and is pressed; a push button is clicked where the focus is.
  driver.pressKey('2', {.alt = true});
  // The mark stands before the 2 in "&28.200"; in "1&4.100" it is the 4 that counts, not the
  // leading 1.
  EXPECT_TRUE(r28->checked());
  EXPECT_EQ(focus(), "R28");
  log.clear();
  driver.pressKey('S', {.alt = true});
  // A single command to the dialog and an unmoved focus: the push button is clicked without being
  // entered.
  EXPECT_EQ(log, Log{"dlg:" + std::to_string(WM_COMMAND)});
  EXPECT_EQ(focus(), "R28");
  // A label hands the focus on; letters in either case; a disabled control takes nothing.
  driver.pressKey('N', {.alt = true});
  EXPECT_EQ(focus(), "NAME");
  log.clear();
  driver.pressKey('O', {.alt = true});
  EXPECT_TRUE(log.empty());
  driver.pressKey('4', {.alt = true});
  EXPECT_TRUE(r14->checked());
  // Pressing one radio button clears the other, as both belong to the same group.
  EXPECT_FALSE(r28->checked());
}

}  // namespace
}  // namespace gui
