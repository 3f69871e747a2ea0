/*
 * Pins down the order in which messages run. A send is handled at once inside the sender, while a
 * post waits in the queue until the driver drains it, a handler pumps or a loop reaches it. The
 * recording windows note a watched message before their onMessage hook runs, so log_ shows how
 * handlers nest as well as their order. Errors, worker threads, ended windows and quitting are
 * each checked against the same queue.
 */
#include "platform/gui/event_loop.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/recording_window.h"
#include "platform/xbase/error.h"
#include "platform/xbase/error_handler.h"

namespace gui {
namespace {

// WM_USER is 1024, so the log shows A as 1025, B as 1026, X as 1027 and S as 1028.
constexpr std::uint32_t A = WM_USER + 1, B = WM_USER + 2, X = WM_USER + 3, S = WM_USER + 4;

class EventLoopTest : public ::testing::Test {
 protected:
  Log log_;
  test::Driver driver_;
};

TEST_F(EventLoopTest, PostedWorkRunsAfterTheCurrentMessageInTheOrderPosted) {
  auto w = create<RecWindow>(log_, "w", nullptr);
  auto other = create<RecWindow>(log_, "o", nullptr);
  w->watch = {A, B, X};
  other->watch = {S};
  w->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == X) {
      postMessage(*w, A);
      postMessage(*w, B);
      log_.push_back("X done");
    }
    if (m.msg == A) {
      sendMessage(*other, S);  // a send runs inside the sender
      log_.push_back("A done");
    }
    return std::nullopt;
  };
  driver_.send(*w, X);
  // The send ran X to its end, while the A and B it posted still wait.
  EXPECT_EQ(log_, (Log{"w:1027", "X done"}));
  driver_.drain();
  EXPECT_EQ(log_, (Log{"w:1027", "X done", "w:1025", "o:1028", "A done", "w:1026"}));
}

TEST_F(EventLoopTest, APumpInsideAHandlerRunsWhatWasPostedBeforeAndMeanwhile) {
  auto w = create<RecWindow>(log_, "w", nullptr);
  w->watch = {A, B, X};
  w->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == X) {
      postMessage(*w, B);
      // The second A was queued before B, so both run here in that order while X is still being
      // handled. This pump adds no loop level, hence the depth of 0.
      processPending();  // returns only when nothing is left
      log_.push_back("pump returned");
    }
    if (m.msg == B) log_.push_back("B sees depth " + std::to_string(loopDepth()));
    return std::nullopt;
  };
  postMessage(*w, A);
  postMessage(*w, X);
  postMessage(*w, A);
  driver_.drain();
  EXPECT_EQ(log_, (Log{"w:1025", "w:1027", "w:1025", "w:1026", "B sees depth 0", "pump returned"}));
}

TEST_F(EventLoopTest, MessagesForAWindowThatEndedAreDropped) {
  auto w = create<RecWindow>(log_, "w", nullptr);
  w->watch = {A};
  postMessage(*w, A);
  // Ended with the message still queued, so the drain meets a target that no longer exists.
  w->destroy();
  driver_.drain();
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(sendMessage(w->handle(), A), 0);
}

TEST_F(EventLoopTest, AnErrorInAHandlerReachesTheErrorHandlerAndTheLoopGoesOn) {
  xbase::ErrorRecorder errors;
  auto w = create<RecWindow>(log_, "w", nullptr);
  w->watch = {A, B};
  w->onMessage = [](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == A) xbase::raiseError(xbase::Error{.description = "broken handler"});
    return std::nullopt;
  };
  postMessage(*w, A);
  postMessage(*w, B);
  driver_.drain();
  EXPECT_EQ(log_, (Log{"w:1025", "w:1026"}));
  auto seen = errors.take();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].description, "broken handler");
}

TEST_F(EventLoopTest, AWorkerPostingWhileTheGuiThreadPumpsLosesNothingAndKeepsTheOrder) {
  constexpr int kCount = 10000;
  auto w = create<RecWindow>(log_, "w", nullptr);
  std::vector<std::uint64_t> received;
  received.reserve(kCount);
  w->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == WM_COMMNOTIFY) received.push_back(m.wParam);
    return 0;
  };
  // The worker gets only the handle, not the window or the vector. The vector is filled by the GUI
  // thread alone and needs no lock.
  Handle target = w->handle();
  std::thread worker([target] {
    for (int i = 0; i < kCount; ++i) postMessage(target, WM_COMMNOTIFY, std::uint64_t(i));
  });
  driver_.waitUntil([&] { return received.size() == kCount; }, std::chrono::seconds(10));
  worker.join();
  ASSERT_EQ(received.size(), std::size_t(kCount));
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(received[i], std::uint64_t(i));
}

TEST_F(EventLoopTest, QuitEndsNestedLoopsInnermostFirst) {
  auto w = create<RecWindow>(log_, "w", nullptr);
  w->watch = {0};  // none
  w->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == A) {
      postMessage(*w, B);
      // The condition is never true, so only a quit can end this loop or the outer one, and
      // runUntil reports that by returning false.
      bool done = runUntil([] { return false; });
      log_.push_back(std::string("inner ") + (done ? "done" : "quit"));
    }
    if (m.msg == B) postQuitMessage();
    return 0;
  };
  postMessage(*w, A);
  driver_.run([&] {
    bool done = runUntil([] { return false; });
    log_.push_back(std::string("outer ") + (done ? "done" : "quit"));
  });
  EXPECT_EQ(log_, (Log{"inner quit", "outer quit"}));
  // The request stays set after both loops have ended, which is how the one post reached the outer
  // loop too.
  EXPECT_TRUE(quitRequested());
}

}  // namespace
}  // namespace gui
