/*
 * Covers waiting with and without a WaitGuard. Under a guard, a wait moves the given clock forward
 * and is recorded, so long time-outs can be tested without delay; without one the thread really
 * sleeps. Guards nest, and the innermost one takes the waits.
 */
#include "framework/waits.h"

#include <gtest/gtest.h>

#include <chrono>

namespace framework {
namespace {

using std::chrono::milliseconds;

TEST(Waits, UnderAGuardTheClockMovesAndNothingSleeps) {
  xbase::FixedClock clock({2026, 12, 17, 10, 0, 0});
  xbase::ClockGuard installed(clock);
  auto start = clock.now();
  auto wallStart = std::chrono::steady_clock::now();
  WaitGuard guard(clock);
  std::vector<std::uint32_t> seen;
  guard.onWait([&](std::uint32_t ms) { seen.push_back(ms); });
  waitMs(200);
  // A wait of zero is neither recorded nor reported to the callback, so two entries remain, 200 +
  // 15000 = 15200.
  waitMs(0);
  waitMs(15000);
  EXPECT_EQ(guard.waits(), (std::vector<std::uint32_t>{200, 15000}));
  EXPECT_EQ(seen, guard.waits());
  EXPECT_EQ(guard.totalMs(), 15200u);
  // xbase::clock() is the same fixed clock through ClockGuard, so code asking for the time sees
  // the wait as elapsed.
  EXPECT_EQ(xbase::clock().now() - start, milliseconds(15200));
  EXPECT_LT(std::chrono::steady_clock::now() - wallStart, milliseconds(1000));
}

TEST(Waits, InnermostGuardWinsAndTheOuterOneReturns) {
  xbase::FixedClock a({2026, 1, 1}), b({2026, 1, 1});
  WaitGuard outer(a);
  {
    WaitGuard inner(b);
    waitMs(500);
    EXPECT_EQ(inner.waits().size(), 1u);
  }
  waitMs(500);
  EXPECT_EQ(outer.waits(), (std::vector<std::uint32_t>{500}));
}

TEST(Waits, WaitUntilStopsWhenDoneOrAtTheTimeOut) {
  xbase::FixedClock clock({2026, 1, 1});
  {
    WaitGuard guard(clock);
    int asked = 0;
    // The condition is asked before the first wait: true at the third question means two waits,
    // not three.
    EXPECT_TRUE(waitUntil([&] { return ++asked == 3; }, 15000, 100));
    EXPECT_EQ(guard.waits(), (std::vector<std::uint32_t>{100, 100}));
  }
  {
    WaitGuard guard(clock);
    EXPECT_FALSE(waitUntil([] { return false; }, 15000, 4000));
    // Three waits of 4000 make 12000; the last is cut to 3000 so that the total meets the time-out
    // exactly.
    EXPECT_EQ(guard.waits(), (std::vector<std::uint32_t>{4000, 4000, 4000, 3000}));
  }
  {
    WaitGuard guard(clock);
    // Even with no time allowed, the condition is asked once.
    EXPECT_TRUE(waitUntil([] { return true; }, 0));
    EXPECT_TRUE(guard.waits().empty());
  }
}

TEST(Waits, WithoutAGuardTheThreadSleeps) {
  auto t0 = std::chrono::steady_clock::now();
  waitMs(20);
  EXPECT_GE(std::chrono::steady_clock::now() - t0, milliseconds(20));
}

}  // namespace
}  // namespace framework
