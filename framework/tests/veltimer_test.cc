/*
 * Runs timers against the driver's simulated clock and compares the ticks that reach their owner
 * windows. The fixture resets the id counter and registers the class; a test then creates owners
 * that log WM_TIMER, starts timers and advances the clock, which delivers the ticks into one
 * shared list. Entries combine owner, timer id and time, so a single comparison shows who got
 * which tick and when. The last test drives the same class through its registered names.
 */
#include "framework/veltimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/timers.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/object_model.h"

namespace framework {
namespace {

using xbase::Symbol;
using xbase::Value;

// An owner that writes down "<name> <wParam>@<ms>" for every WM_TIMER its dispatch receives.
class TickLog : public gui::Window {
 public:
  // Keeps a reference to the log, so the list must outlive the window. The time comes from a
  // callback because it has to be read when a tick arrives, not at construction.
  TickLog(std::vector<std::string>& log, std::string name, std::function<long long()> now)
      : log_(log), name_(std::move(name)), now_(std::move(now)) {}
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg == gui::WM_TIMER)
      log_.push_back(name_ + " " + std::to_string(m.wParam) + "@" + std::to_string(now_()));
    return Window::dispatch(m);
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  std::function<long long()> now_;
};

class VelTimerTest : public ::testing::Test {
 protected:
  VelTimerTest() {
    // The counter is shared by the whole process; without the reset, the ids would depend on the
    // tests that ran before. From 0, the next timer gets 1.
    setLastTimerIdForTesting(0);
    registerVelTimerClass();
  }
  // Simulated milliseconds since the fixture was built, so expected times can be written as plain
  // numbers from 0.
  long long elapsed() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(driver_.clock().now() - start_)
        .count();
  }
  std::shared_ptr<TickLog> owner(const std::string& name) {
    return gui::create<TickLog>(ticks_, name, [this] { return elapsed(); });
  }
  // Builds the entry TickLog would write, taking the id from the timer itself so that tests need
  // not know the numbers.
  std::string tick(const std::string& name, const VELTIMER& t, long long ms) {
    return name + " " + std::to_string(t.id()) + "@" + std::to_string(ms);
  }

  // The order matters: members are initialised as declared, and start_ reads the driver's clock.
  gui::test::Driver driver_;
  gui::TimePoint start_ = driver_.clock().now();
  std::vector<std::string> ticks_;
};

TEST_F(VelTimerTest, IdsStartAtOneAndAreNeverReused) {
  auto w = owner("w");
  VELTIMER first(w.get());
  EXPECT_EQ(first.id(), 1);
  {
    VELTIMER second(w.get(), 200);
    EXPECT_EQ(second.id(), 2);
    EXPECT_TRUE(second.start());
    second.stop();
  }
  // Number 2 stays used although its timer is gone, and a timer without an owner takes a number as
  // well.
  VELTIMER third(nullptr);
  EXPECT_EQ(third.id(), 3);

  // Restarting, a new interval and a new owner keep the id.
  EXPECT_TRUE(first.start());
  first.stop();
  EXPECT_TRUE(first.start());
  first.setInterval(500);
  first.setOwner(owner("v").get());
  EXPECT_EQ(first.id(), 1);
  EXPECT_TRUE(gui::hasTimer(first.owner()->handle(), 1));
  first.stop();

  // The counter is 16 bits wide: the 65535th id is the last one of a run.
  setLastTimerIdForTesting(65534);
  // The last id was set to 65534, so this timer gets 65535, the highest 16-bit value. The next
  // construction must raise an overflow instead of wrapping round to an id in use.
  EXPECT_EQ(VELTIMER(nullptr).id(), 65535);
  auto error = xbase::trapError([] { VELTIMER overflow(nullptr); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind, xbase::ErrorKind::kOverflow);
  // A failed attempt does not move the counter on or back, so the one after it fails too.
  EXPECT_TRUE(xbase::trapError([] { VELTIMER again(nullptr); }).has_value());
}

TEST_F(VelTimerTest, TicksReachTheOwnerAtTheIntervalUntilStopped) {
  auto w = owner("w");
  VELTIMER slow(w.get());  // 1000 ms when no interval is given
  VELTIMER fast(w.get(), 400);
  EXPECT_EQ(slow.interval(), 1000u);
  EXPECT_FALSE(slow.running());

  EXPECT_TRUE(slow.start());
  // A second start reports FALSE and leaves the running timer's rhythm alone: slow still ticks at
  // 1000.
  EXPECT_FALSE(slow.start());  // already running: no second platform timer
  EXPECT_TRUE(fast.start());
  EXPECT_TRUE(slow.running());
  driver_.advance(1000);
  // In the first second, fast fires at 400 and 800, its next tick being due at 1200, and slow
  // fires once at 1000.
  EXPECT_EQ(ticks_, (std::vector<std::string>{tick("w", fast, 400), tick("w", fast, 800),
                                              tick("w", slow, 1000)}));

  ticks_.clear();
  fast.stop();
  EXPECT_FALSE(fast.running());
  fast.stop();  // stopped already: nothing
  EXPECT_FALSE(gui::hasTimer(w->handle(), fast.id()));
  driver_.advance(1000);
  // The tick of fast that was due at 1200 is gone, and slow goes on from 1000 to 2000.
  EXPECT_EQ(ticks_, std::vector<std::string>{tick("w", slow, 2000)});
  slow.stop();
  ticks_.clear();
  driver_.advance(5000);
  EXPECT_TRUE(ticks_.empty());
}

TEST_F(VelTimerTest, IntervalAndOwnerWritesRestartOnlyARunningTimer) {
  auto a = owner("a");
  auto b = owner("b");
  VELTIMER t(a.get(), 300);

  // Stopped: the values are only stored.
  EXPECT_EQ(t.setInterval(200), 200u);
  // The setters return the value in force afterwards, so a refused write shows up as the old
  // value.
  EXPECT_EQ(t.setOwner(b.get()), b.get());
  EXPECT_FALSE(t.running());
  driver_.advance(1000);
  EXPECT_TRUE(ticks_.empty());

  // Running: a new interval counts from the write, a new owner takes the ticks over.
  t.setOwner(a.get());
  // The interval stored while stopped, 200, applies now and not the 300 from the constructor:
  // ticks follow at 1200 and 1400.
  ASSERT_TRUE(t.start());  // at 1000
  driver_.advance(450);
  // Writing the interval restarts the count at 1450, so the next tick comes at 1750; counted from
  // the last tick it would have come at 1700.
  t.setInterval(300);  // at 1450
  EXPECT_TRUE(t.running());
  driver_.advance(300);
  // The tick due at this moment has already gone to a. The restart then gives b its first one at
  // 1750 + 300 = 2050.
  t.setOwner(b.get());                      // at 1750
  EXPECT_EQ(t.setOwner(nullptr), b.get());  // no object: ignored
  driver_.advance(300);
  EXPECT_EQ(ticks_, (std::vector<std::string>{tick("a", t, 1200), tick("a", t, 1400),
                                              tick("a", t, 1750), tick("b", t, 2050)}));
  // The change of owner must also remove the platform timer from the old window, or a would go on
  // receiving ticks.
  EXPECT_FALSE(gui::hasTimer(a->handle(), t.id()));
  t.stop();
}

TEST_F(VelTimerTest, OwnersThatIgnoreTicksOrAreGone) {
  // A plain window has no timer handling: its ticks pass without effect.
  auto plain = gui::create<gui::Window>(nullptr);
  VELTIMER quiet(plain.get(), 100);
  EXPECT_TRUE(quiet.start());
  driver_.advance(1000);
  EXPECT_TRUE(driver_.failures().empty());
  quiet.stop();

  VELTIMER ownerless(nullptr);
  EXPECT_FALSE(ownerless.start());
  EXPECT_EQ(ownerless.owner(), nullptr);

  // The platform refuses a destroyed window; a timer whose owner has gone stops quietly.
  auto w = owner("w");
  VELTIMER running(w.get(), 100);
  // One timer is running and one is idle when the owner goes, to cover both stop() and start() on
  // a window that no longer exists.
  VELTIMER later(w.get(), 100);
  ASSERT_TRUE(running.start());
  w->destroy();
  w.reset();
  EXPECT_FALSE(later.start());
  EXPECT_FALSE(later.running());
  // The window has already gone, yet stop() must still work and leave the timer not running.
  running.stop();
  EXPECT_FALSE(running.running());
  driver_.advance(500);
  EXPECT_TRUE(ticks_.empty());
}

TEST_F(VelTimerTest, ByName) {
  auto w = owner("w");
  Value t = xbase::createInstance(Symbol("VELTIMER"), {w->value()});
  ASSERT_TRUE(t.isObject());
  // A plain reference into the object held by `t`, so it is usable only while `t` keeps it.
  auto& timer = *t.objectAs<VELTIMER>();
  EXPECT_EQ(xbase::get(timer, Symbol("INTERVAL")).asNumber(), 1000);
  EXPECT_EQ(xbase::get(timer, Symbol("ID")).asNumber(), 1);
  EXPECT_EQ(xbase::get(timer, Symbol("OWNER")).objectAs<gui::Window>(), w.get());
  EXPECT_TRUE(xbase::send(timer, Symbol("START")).asLogic());
  EXPECT_FALSE(xbase::send(timer, Symbol("START")).asLogic());
  // Written while running, so the timer restarts: the tick comes at 250 and not at the default
  // 1000.
  xbase::set(timer, Symbol("INTERVAL"), Value(250));
  EXPECT_TRUE(xbase::get(timer, Symbol("RUNNING")).asLogic());
  driver_.advance(250);
  EXPECT_EQ(ticks_, std::vector<std::string>{tick("w", timer, 250)});
  xbase::send(timer, Symbol("STOP"));
  EXPECT_FALSE(xbase::get(timer, Symbol("RUNNING")).asLogic());

  Value second = xbase::createInstance(Symbol("VELTIMER"), {w->value(), Value(3000)});
  EXPECT_EQ(xbase::get(*second.asObject(), Symbol("INTERVAL")).asNumber(), 3000);
  EXPECT_EQ(xbase::get(*second.asObject(), Symbol("ID")).asNumber(), 2);
}

}  // namespace
}  // namespace framework
