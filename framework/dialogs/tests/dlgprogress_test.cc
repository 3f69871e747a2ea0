#include "framework/dialogs/dlgprogress.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "framework/windows/tests/form_fixture.h"
#include "platform/gui/host.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace framework::testing {
namespace {

class ProgressTest : public FormTest {
 protected:
  ProgressTest() {
    dialog_ = gui::create<DLGPROGRESS>(shell_.get());
    dialog_->setCaption("Index");
    dialog_->show(gui::SW_SHOW);
  }
  std::string percent() const { return dialog_->percentLabel()->caption(); }
  std::string line() const { return dialog_->feedback()->caption(); }
  int bar() const { return dialog_->bar()->position(); }
  // The user clicks Cancel while the job runs: the click waits in the queue.
  void clickCancelLater() {
    gui::Window& button = *dialog_->cancelButton();
    driver_.post(button, gui::WM_LBUTTONDOWN, 0, gui::MAKELPARAM(5, 5));
    driver_.post(button, gui::WM_LBUTTONUP, 0, gui::MAKELPARAM(5, 5));
  }

  std::shared_ptr<DLGPROGRESS> dialog_;
};

TEST_F(ProgressTest, PercentagesFollowTheCount) {
  struct Case {
    std::uint32_t count;
    std::uint32_t n;
    int bar;
    const char* label;
  };
  const Case cases[] = {
      {200, 50, 25, "25 %"},
      {200, 51, 25, "25 %"},
      {3, 1, 33, "33 %"},
      {0, 1, 100, "100 %"},              // a count of 0 is stored as 1
      {10, 25, 100, "100 %"},            // beyond the count: the bar stays at its end
      {100, 4294967295u, 100, "100 %"},  // a product beyond 32 bits does not wrap round
  };
  for (const Case& c : cases) {
    dialog_->setCount(c.count);
    EXPECT_TRUE(dialog_->UPDATEBAR(c.n));
    EXPECT_EQ(bar(), c.bar) << c.count << " " << c.n;
    EXPECT_EQ(percent(), c.label) << c.count << " " << c.n;
  }
  EXPECT_EQ(dialog_->setCount(0), 1u);
}

TEST_F(ProgressTest, CountStartsAtOneSoAnEarlyUpdateIsSafe) {
  EXPECT_EQ(dialog_->count(), 1u);
  EXPECT_TRUE(dialog_->UPDATEBAR(1));
  EXPECT_EQ(bar(), 100);
}

TEST_F(ProgressTest, TheLineChangesOnlyWithThePercentage) {
  dialog_->setCount(200);
  EXPECT_TRUE(dialog_->UPDATETEXT("Reading"));
  EXPECT_EQ(line(), "Reading");
  dialog_->UPDATEBOTH(50, "Record 50");
  EXPECT_EQ(line(), "Record 50");
  dialog_->UPDATEBOTH(51, "Record 51");
  EXPECT_EQ(line(), "Record 50");
  dialog_->setPercent(false);
  dialog_->UPDATEBOTH(100, "Record 100");
  EXPECT_EQ(bar(), 50);
  EXPECT_EQ(percent(), "25 %");
  EXPECT_EQ(line(), "Record 100");
}

TEST_F(ProgressTest, ACancelClickDuringTheJobStopsItAndLeavesTheDialogOpen) {
  dialog_->setCount(10);
  EXPECT_TRUE(dialog_->UPDATEBAR(1));
  clickCancelLater();
  EXPECT_FALSE(dialog_->UPDATEBAR(2));  // the update ran the click
  EXPECT_FALSE(dialog_->UPDATETEXT("more"));
  EXPECT_TRUE(dialog_->alive());
  EXPECT_FALSE(dialog_->ended());
}

// A desktop whose own events (here `held`) wait until runWaiting runs them, as the Qt screen's do.
class HeldDesktop : public gui::Host {
 public:
  explicit HeldDesktop(gui::Host& inner) : inner_(inner) {}
  int showMessageBox(const gui::MessageBox& box) override { return inner_.showMessageBox(box); }
  void idle(const gui::LoopInfo& loop) override { inner_.idle(loop); }
  void runWaiting() override {
    ++runs;
    if (held) std::exchange(held, nullptr)();
    inner_.runWaiting();
  }
  std::function<void()> held;
  int runs = 0;

 private:
  gui::Host& inner_;
};

// On the desktop a click (and a repaint) waits with the desktop, not in the program's queue, until
// someone runs the desktop's events: each update does, so Cancel is heard while the job runs.
TEST_F(ProgressTest, EachUpdateRunsWhatTheDesktopHolds) {
  HeldDesktop desktop(gui::host());
  gui::HostGuard installed(desktop);
  dialog_->setCount(10);
  EXPECT_TRUE(dialog_->UPDATEBAR(1));
  desktop.held = [this] { clickCancelLater(); };
  EXPECT_FALSE(dialog_->UPDATEBAR(2));
  EXPECT_FALSE(desktop.held);
}

// A job that updates per record must not pay a desktop pass per record: the desktop runs when the
// dialog has something new to show, or after a tenth of a second.
TEST_F(ProgressTest, UpdatesThatShowNothingNewLeaveTheDesktopAlone) {
  HeldDesktop desktop(gui::host());
  gui::HostGuard installed(desktop);
  dialog_->setCount(1000000);
  for (std::uint32_t n = 1; n <= 5000; ++n) ASSERT_TRUE(dialog_->UPDATEBAR(n));
  EXPECT_GE(desktop.runs, 1);
  EXPECT_LT(desktop.runs, 100);
}

TEST_F(ProgressTest, EscAndTheCloseBoxCancelToo) {
  dialog_->setFocus();
  driver_.pressKey(gui::VK_ESCAPE);
  EXPECT_FALSE(dialog_->UPDATEBAR(1));
  EXPECT_TRUE(dialog_->alive());

  auto other = gui::create<DLGPROGRESS>(shell_.get());
  other->show(gui::SW_SHOW);
  driver_.post(*other, gui::WM_CLOSE);
  EXPECT_FALSE(other->UPDATEBAR(1));
  EXPECT_TRUE(other->alive());
}

TEST_F(ProgressTest, RefusedCancelDisablesTheButtonAndIgnoresEsc) {
  dialog_->setCancel(false);
  EXPECT_FALSE(dialog_->cancelButton()->isEnabled());
  clickCancelLater();
  dialog_->setFocus();
  driver_.pressKey(gui::VK_ESCAPE);
  driver_.post(*dialog_, gui::WM_CLOSE);
  for (std::uint32_t n = 1; n <= 3; ++n) EXPECT_TRUE(dialog_->UPDATEBAR(n));
  EXPECT_TRUE(dialog_->alive());
  dialog_->endDialog(0);
  EXPECT_FALSE(dialog_->alive());
}

TEST_F(ProgressTest, CallersDriveItByName) {
  using xbase::Symbol;
  using xbase::Value;
  Value made = xbase::createInstance(Symbol("DLGPROGRESS"), {shell_->value()});
  auto* dialog = made.objectAs<DLGPROGRESS>();
  ASSERT_NE(dialog, nullptr);
  xbase::set(*dialog, Symbol("CAPTION"), Value("DXCC"));
  xbase::send(*dialog, Symbol("UPDATETEXT"), {Value("Reading the log")});
  xbase::set(*dialog, Symbol("CANCEL"), Value(false));
  xbase::set(*dialog, Symbol("COUNT"), Value(4));
  dialog->show(gui::SW_SHOW);
  EXPECT_EQ(xbase::send(*dialog, Symbol("UPDATEBAR"), {Value(1)}), Value(true));
  EXPECT_EQ(dialog->percentLabel()->caption(), "25 %");
  EXPECT_EQ(xbase::get(*dialog, Symbol("COUNT")), Value(4));
  dialog->endDialog(0);
}

TEST_F(ProgressTest, LayoutOfTheDialog) {
  EXPECT_EQ(dialog_->feedback()->caption(), "...");
  EXPECT_EQ(dialog_->cancelButton()->caption(), "&Abbruch");
  EXPECT_EQ(dialog_->bar()->rangeMin(), 1);
  EXPECT_EQ(dialog_->bar()->rangeMax(), 100);
  EXPECT_EQ(dialog_->size(), gui::dluToPixels(gui::Size{200, 64}));
}

}  // namespace
}  // namespace framework::testing
