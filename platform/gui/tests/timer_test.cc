#include "platform/gui/timers.h"

#include <gtest/gtest.h>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/recording_window.h"

namespace gui {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  // Milliseconds of model time since the driver started.
  long long elapsed() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(driver_.clock().now() - start_)
        .count();
  }
  // A window that logs "<name> <id>@<ms>" per tick.
  std::shared_ptr<RecWindow> ticking(const std::string& name) {
    auto w = create<RecWindow>(log_, name, nullptr);
    w->watch = {0};
    w->onTimer = [this, name](std::uint32_t id) {
      ticks_.push_back(name + " " + std::to_string(id) + "@" + std::to_string(elapsed()));
    };
    return w;
  }

  Log log_;
  Log ticks_;
  test::Driver driver_;
  TimePoint start_ = driver_.clock().now();
};

TEST_F(TimerTest, AdvanceRunsDueTimersInTimeOrderAndRepeatsThem) {
  auto a = ticking("a");
  auto b = ticking("b");
  a->setTimer(1, 200);
  b->setTimer(2, 300);
  driver_.advance(999);
  EXPECT_EQ(ticks_,
            (Log{"a 1@200", "b 2@300", "a 1@400", "a 1@600", "b 2@600", "a 1@800", "b 2@900"}));
  EXPECT_EQ(elapsed(), 999);
  ticks_.clear();
  driver_.advance(1);
  EXPECT_EQ(ticks_, Log{"a 1@1000"});  // five ticks per second at 200 ms
}

TEST_F(TimerTest, KillResetAndDestroyStopTimers) {
  auto a = ticking("a");
  auto b = ticking("b");
  a->setTimer(1, 100);
  a->setTimer(2, 0);  // counts as 10 ms
  b->setTimer(3, 100);
  driver_.advance(50);
  EXPECT_TRUE(a->killTimer(2));
  EXPECT_FALSE(a->killTimer(2));
  a->setTimer(1, 100);  // set again: due a full interval from now
  b->destroy();
  ticks_.clear();
  driver_.advance(100);
  EXPECT_EQ(ticks_, Log{"a 1@150"});
  EXPECT_FALSE(hasTimer(b->handle(), 3));
}

// The wall clock set back an hour (by the user or a time server) must not stop the timers for
// that hour; set forward, a timer ticks once and goes on in its beat.
TEST_F(TimerTest, AClockSetBackOrForwardKeepsTimersInTheirBeat) {
  auto a = ticking("a");
  auto b = ticking("b");
  a->setTimer(1, 500);
  b->setTimer(2, 2000);
  driver_.advance(400);
  driver_.clock().advance(-std::chrono::hours(1));
  start_ -= std::chrono::hours(1);  // elapsed() keeps counting on
  ASSERT_LE(nextTimerDue().value() - driver_.clock().now(), std::chrono::milliseconds(500));
  driver_.advance(1000);
  EXPECT_EQ(ticks_, (Log{"a 1@900", "a 1@1400"}));
  ticks_.clear();
  driver_.advance(1000);
  EXPECT_EQ(ticks_, (Log{"a 1@1900", "a 1@2400", "b 2@2400"}));
  ticks_.clear();
  driver_.clock().advance(std::chrono::hours(1));
  start_ += std::chrono::hours(1);
  driver_.advance(600);
  EXPECT_EQ(ticks_, (Log{"a 1@2400", "b 2@2400", "a 1@2900"}));
}

TEST_F(TimerTest, ATickWaitsForPostedMessagesFirst) {
  auto a = create<RecWindow>(log_, "a", nullptr);
  a->watch = {WM_USER};
  a->onTimer = [&](std::uint32_t) { postMessage(*a, WM_USER); };
  a->setTimer(1, 10);
  a->setTimer(2, 10);
  driver_.advance(10);
  // Both ticks are due at once; the message posted by the first runs before the second.
  EXPECT_EQ(log_, (Log{"a:timer 1", "a:1024", "a:timer 2", "a:1024"}));
}

// A modal dialog opened from a timer handler, inside a modal dialog, inside a message pump:
// each loop returns in turn, the inner dialog closed and the outer one too by posted WM_CLOSE.
TEST_F(TimerTest, AModalDialogFromATimerInsideAModalDialogInsideAPumpReturnsInOrder) {
  constexpr std::uint32_t kPump = WM_USER + 1, kOpen = WM_USER + 2;
  auto main = create<RecWindow>(log_, "main", nullptr);
  main->watch = {0};
  main->show(SW_SHOWNORMAL);
  std::shared_ptr<RecDialog> outer;
  main->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == kPump) {
      processPending();
      log_.push_back("pump returned");
    } else if (m.msg == kOpen) {
      outer = create<RecDialog>(log_, "outer", main.get(), true);
      outer->cls = xbase::Symbol("OUTERDLG");
      outer->watch = {0};
      outer->onTimer = [&](std::uint32_t id) {
        outer->killTimer(id);
        auto inner = create<RecDialog>(log_, "inner", outer.get(), true);
        inner->cls = xbase::Symbol("INNERDLG");
        inner->watch = {0};
        inner->show(SW_SHOWNORMAL);
        log_.push_back("inner returned " + std::to_string(inner->result()) +
                       (outer->isEnabled() ? ", outer enabled" : ""));
        postMessage(*outer, WM_CLOSE);
      };
      outer->show(SW_SHOWNORMAL);
      log_.push_back("outer returned " + std::to_string(outer->result()) +
                     (outer->alive() ? "" : ", destroyed") +
                     (main->isEnabled() ? ", main enabled" : ""));
    }
    return std::nullopt;
  };
  driver_.expectDialog(xbase::Symbol("OUTERDLG"), [&](DialogWindow& d) {
    log_.push_back(std::string("outer shown") + (main->isEnabled() ? "" : ", main disabled"));
    d.setTimer(9, 500);
    driver_.advance(500);
  });
  driver_.expectDialog(xbase::Symbol("INNERDLG"), [&](DialogWindow& d) {
    log_.push_back(std::string("inner shown") + (outer->isEnabled() ? "" : ", outer disabled"));
    driver_.post(d, WM_CLOSE);
  });
  postMessage(*main, kPump);
  postMessage(*main, kOpen);
  driver_.drain();
  EXPECT_EQ(log_, (Log{"outer shown, main disabled", "outer:timer 9", "inner shown, outer disabled",
                       "inner returned 2, outer enabled",
                       "outer returned 2, destroyed, main enabled", "pump returned"}));
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(activeWindow(), main.get());
}

}  // namespace
}  // namespace gui
