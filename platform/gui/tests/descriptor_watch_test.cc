// Descriptors the loops watch while they wait: readable ones are served inside the loop, posts
// still wake it, and a watch may end itself while it is served.
#include "platform/gui/descriptor_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/gui/event_loop.h"
#include "platform/gui/message_queue.h"
#include "platform/gui/test/driver.h"

namespace gui {
namespace {

using namespace std::chrono_literals;

// Owns both ends of a pipe: fd[0] is read and fd[1] written. The read end stays readable until
// take() removes the byte, which decides whether a watch would be served again.
struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fd), 0); }
  ~Pipe() {
    ::close(fd[0]);
    ::close(fd[1]);
  }
  void put() { ASSERT_EQ(::write(fd[1], "x", 1), 1); }
  void take() {
    char c;
    ASSERT_EQ(::read(fd[0], &c, 1), 1);
  }
  int fd[2];
};

TEST(DescriptorWatchTest, TheLoopServesAReadableDescriptorWhileItWaits) {
  test::Driver driver;
  Pipe pipe;
  int served = 0;
  // Declared after the pipe it refers to, so it ends first. The callback takes the byte; left in
  // the pipe, it would keep the descriptor readable and be served again.
  DescriptorWatchRegistration watch({[&] { return std::vector<int>{pipe.fd[0]}; },
                                     [&] {
                                       pipe.take();
                                       ++served;
                                     }});
  std::thread writer([&] { pipe.put(); });
  driver.waitUntil([&] { return served == 1; }, 5s);
  writer.join();
  EXPECT_TRUE(driver.failures().empty());
}

TEST(DescriptorWatchTest, PostsWakeAndPendingWorkIsServedWithoutWaiting) {
  test::Driver driver;
  Pipe silent;
  bool pending = true;
  int served = 0;
  DescriptorWatchRegistration watch({[&] { return std::vector<int>{silent.fd[0]}; },
                                     [&] {
                                       // Without this, later waits would find work pending and
                                       // return at once.
                                       pending = false;
                                       ++served;
                                     },
                                     [&] { return pending; }});
  auto far = std::chrono::steady_clock::now() + 30s;
  EXPECT_TRUE(waitForInput(far));  // pending: served at once
  EXPECT_EQ(served, 1);

  // Nothing is written to `silent`, so the post alone can end this wait; `served` staying at 1
  // confirms it.
  std::thread poster([] { postMessage(kNoHandle, 0); });
  EXPECT_TRUE(waitForInput(far));  // the post ends the wait, not the 30 s
  poster.join();
  EXPECT_EQ(served, 1);
  // Removes the post from the queue. Left there, it would end the next wait early instead of
  // letting the 10 ms run out.
  processPending();
  EXPECT_FALSE(waitForInput(std::chrono::steady_clock::now() + 10ms));
}

TEST(DescriptorWatchTest, ALoopInsideACallbackDoesNotEnterTheWatchesAgain) {
  test::Driver driver;
  Pipe pipe;
  // The byte is never taken, so the descriptor is still readable when the callback starts its own
  // wait.
  pipe.put();
  int depth = 0, deepest = 0, served = 0;
  DescriptorWatchRegistration watch({[&] { return std::vector<int>{pipe.fd[0]}; },
                                     [&] {
                                       ++depth;
                                       deepest = std::max(deepest, depth);
                                       ++served;
                                       // Still readable: a nested wait must not serve it again.
                                       EXPECT_TRUE(watchedDescriptors().empty());
                                       EXPECT_FALSE(
                                           waitForInput(std::chrono::steady_clock::now() + 20ms));
                                       --depth;
                                     }});
  EXPECT_TRUE(waitForInput(std::chrono::steady_clock::now() + 5s));
  EXPECT_EQ(served, 1);
  EXPECT_EQ(deepest, 1);
  // The descriptor is hidden just while the callback runs; afterwards it is listed again.
  EXPECT_EQ(watchedDescriptors(), std::vector<int>{pipe.fd[0]});
}

TEST(DescriptorWatchTest, AWatchMayEndItselfWhileServed) {
  Pipe pipe;
  pipe.put();
  int others = 0;
  std::unique_ptr<DescriptorWatchRegistration> self;
  // The callback destroys the registration it belongs to, so serviceWatches() has to cope with a
  // watch leaving during its round and still reach `other`, registered later.
  self = std::make_unique<DescriptorWatchRegistration>(
      DescriptorWatch{[&] { return std::vector<int>{pipe.fd[0]}; }, [&] { self.reset(); }});
  DescriptorWatchRegistration other(
      {[&] { return std::vector<int>{pipe.fd[0]}; }, [&] { ++others; }});
  EXPECT_EQ(watchedDescriptors(), std::vector<int>{pipe.fd[0]});  // each descriptor once
  serviceWatches();
  EXPECT_EQ(self, nullptr);
  EXPECT_EQ(others, 1);
}

}  // namespace
}  // namespace gui
