// The desktop back end serves conversations while its loop waits, without a display.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/ipc/dde_client.h"
#include "platform/ipc/dde_server.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/testing/dde_fixture.h"

namespace ipc {
namespace {

using namespace std::chrono_literals;

// Gives one fixed answer for any topic and item, so a "123" at the client shows that the request
// reached this server and came back.
class BearingServer : public DdeServer {
 public:
  BearingServer() : DdeServer("VELMAR32") { addTopic("Winrotor_data"); }
  std::string dataRequest(const std::string&, const std::string&) override { return "123"; }
};

TEST(IpcScreenTest, TheDesktopLoopAnswersARequestWhileItWaits) {
  // Qt picks its platform plugin when the application object is built, so this must be set before
  // the Screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::RuntimeFolder runtime;
  int argc = 1;
  char* argv[1] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  EventLoopLink link;
  BearingServer server;
  ASSERT_TRUE(server.registered());

  std::atomic<bool> finished{false};
  std::optional<std::string> answer;
  std::thread client([&] {
    DdeClient c("VELMAR32");
    if (c.connect("Winrotor_data")) answer = c.request("Winrotor_data", "wrotor_az");
    finished = true;
    // Posted after finished is set, so the loop wakes to a condition that is already true.
    gui::postMessage(gui::kNoHandle, 0);
  });
  // A loop that stopped serving would wait for ever: the watchdog asks it to quit.
  std::mutex m;
  std::condition_variable cv;
  bool over = false;
  std::thread watchdog([&] {
    std::unique_lock lock(m);
    // wait_for returns false only when ten seconds pass with over still false. The predicate also
    // covers over being set before this thread starts waiting.
    if (!cv.wait_for(lock, 10s, [&] { return over; })) gui::postQuitMessage();
  });
  bool done = gui::runUntil([&] { return finished.load(); });
  {
    std::lock_guard lock(m);
    over = true;
  }
  cv.notify_one();
  watchdog.join();
  client.join();
  // Cleared only after the watchdog has been joined, so a late quit request cannot be left behind
  // for later loops.
  gui::clearQuit();

  EXPECT_TRUE(done);
  EXPECT_EQ(answer, "123");
}

}  // namespace
}  // namespace ipc
