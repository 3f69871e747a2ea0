// Conversations served by the GUI thread's event loop while it waits, with the test driver as
// the host: the server answers inside the loop, hot links arrive inside it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/event_loop.h"
#include "platform/gui/test/driver.h"
#include "platform/ipc/dde_client.h"
#include "platform/ipc/dde_server.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/testing/dde_fixture.h"

namespace ipc {
namespace {

using namespace std::chrono_literals;
using testing::PeerThread;
using testing::RuntimeFolder;

// Remembers on which thread each callback ran.
class LoopServer : public DdeServer {
 public:
  LoopServer() : DdeServer("VELMAR4WIN") { addTopic("VELMAR_DATA"); }
  std::string dataRequest(const std::string&, const std::string& item) override {
    threads.push_back(std::this_thread::get_id());
    return item == "FREQUENCY" ? freq : "";
  }
  void dataUpdate(const std::string&, const std::string&, const std::string& data) override {
    threads.push_back(std::this_thread::get_id());
    pokes.push_back(data);
  }
  void executeRequest(const std::string&, const std::string& command) override {
    if (command == "update") updateTopic("VELMAR_DATA", "FREQUENCY");
  }
  std::string freq = "14.074";
  std::vector<std::string> pokes;
  std::vector<std::thread::id> threads;
};

TEST(EventLoopLinkTest, TheLoopAnswersAnotherThreadsRequestsWhileItWaits) {
  RuntimeFolder runtime;
  gui::test::Driver driver;
  EventLoopLink link;
  LoopServer server;
  ASSERT_TRUE(server.registered());

  std::atomic<bool> finished{false};
  std::optional<std::string> answer;
  bool poked = false;
  std::thread other([&] {
    DdeClient client("VELMAR4WIN");
    if (client.connect("VELMAR_DATA")) {
      answer = client.request("VELMAR_DATA", "FREQUENCY");
      poked = client.poke("VELMAR_DATA", "MODE", "CW");
    }
    finished = true;
    gui::postMessage(gui::kNoHandle, 0);  // wakes the loop to see it
  });
  // The loop would fail the test if it waited 5 s with nothing to serve.
  driver.waitUntil([&] { return finished.load(); }, 5s);
  other.join();

  EXPECT_EQ(answer, "14.074");
  EXPECT_TRUE(poked);
  EXPECT_EQ(server.pokes, std::vector<std::string>{"CW"});
  ASSERT_FALSE(server.threads.empty());
  for (auto id : server.threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_TRUE(driver.failures().empty());
}

TEST(EventLoopLinkTest, HotLinkUpdatesArriveInsideTheLoop) {
  RuntimeFolder runtime;
  std::unique_ptr<LoopServer> server;
  PeerThread peer([&] { server = std::make_unique<LoopServer>(); }, [&] { server.reset(); });
  gui::test::Driver driver;
  EventLoopLink link;

  std::vector<std::string> updates;
  DdeClient client("VELMAR4WIN",
                   [&](const std::string&, const std::string& item, const std::string& data) {
                     updates.push_back(item + "=" + data);
                   });
  ASSERT_TRUE(client.connect("VELMAR_DATA"));
  ASSERT_EQ(client.request("VELMAR_DATA", "FREQUENCY", /*link=*/true), "14.074");
  ASSERT_TRUE(client.execute("VELMAR_DATA", "update"));
  driver.waitUntil([&] { return !updates.empty(); }, 5s);
  EXPECT_EQ(updates, std::vector<std::string>{"FREQUENCY=14.074"});
}

}  // namespace
}  // namespace ipc
