/*
 * Checks that releaseBeside destroys a buffer on the calling thread below kReleaseBesideBytes and
 * on another thread from that size on. A small type reports the destroying thread through a
 * promise, and the test compares that id with its own.
 */
#include "platform/os/release_beside.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace os {
namespace {

// Tells, when destroyed, on which thread that happened; moved-from copies tell nothing.
struct Telling {
  explicit Telling(std::promise<std::thread::id>* told) : told(told) {}
  // Emptying the source keeps it to one report per promise; a second set_value would throw inside
  // a destructor and end the program.
  Telling(Telling&& other) noexcept : told(std::exchange(other.told, nullptr)) {}
  ~Telling() {
    if (told) told->set_value(std::this_thread::get_id());
  }
  std::promise<std::thread::id>* told;
};

TEST(ReleaseBeside, ALargeBufferGoesOnAnotherThreadASmallOneAtOnce) {
  std::promise<std::thread::id> large, small;
  std::future<std::thread::id> largeDone = large.get_future(), smallDone = small.get_future();

  releaseBeside(Telling(&small), kReleaseBesideBytes - 1);
  // A wait of zero seconds succeeds only if the value was destroyed before the call returned.
  ASSERT_EQ(smallDone.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(smallDone.get(), std::this_thread::get_id());

  releaseBeside(Telling(&large), kReleaseBesideBytes);
  ASSERT_EQ(largeDone.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_NE(largeDone.get(), std::this_thread::get_id());
}

}  // namespace
}  // namespace os
