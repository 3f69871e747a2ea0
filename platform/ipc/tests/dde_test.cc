// The DDE stand-in between a client on the test thread and servers on a peer thread.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <mutex>

#include "platform/gui/descriptor_watch.h"
#include "platform/ipc/channel.h"
#include "platform/ipc/dde_client.h"
#include "platform/ipc/dde_server.h"
#include "platform/ipc/intake.h"
#include "platform/ipc/peer.h"
#include "platform/ipc/runtime_folder.h"
#include "platform/ipc/testing/dde_fixture.h"

namespace ipc {
namespace {

using namespace std::chrono_literals;
using testing::PeerThread;
using testing::RuntimeFolder;

// Frequency and mode as the QSO window hands them; execute "update ITEM" pushes an item.
class FreqServer : public DdeServer {
 public:
  FreqServer() : DdeServer("VELMAR4WIN") { addTopic("VELMAR_DATA"); }
  std::string dataRequest(const std::string& topic, const std::string& item) override {
    if (topic != "VELMAR_DATA") return {};
    return item == "FREQUENCY" ? freq : item == "MODE" ? mode : "";
  }
  void executeRequest(const std::string&, const std::string& command) override {
    if (command.rfind("set ", 0) == 0) freq = command.substr(4);
    if (command == "burst") {
      for (int i = 1; i <= 1000; ++i) {
        freq = std::to_string(i);
        updateTopic("VELMAR_DATA", "FREQUENCY");
      }
    }
    if (command == "update") updateTopic("VELMAR_DATA", "FREQUENCY");
  }
  std::string freq, mode;
};

// Records every poke (several threads read it).
class SpotServer : public DdeServer {
 public:
  SpotServer() : DdeServer("VELMAR32") { addTopic("VXPACKET"); }
  void dataUpdate(const std::string& topic, const std::string& item,
                  const std::string& data) override {
    std::lock_guard<std::mutex> lock(mutex);
    if (topic == "VXPACKET" && item == "PACKET") pokes.push_back(data);
  }
  std::mutex mutex;
  std::vector<std::string> pokes;
};

class RotorServer : public DdeServer {
 public:
  RotorServer() : DdeServer("VELMAR32") { addTopic("Winrotor_data"); }
  std::string dataRequest(const std::string&, const std::string&) override { return "0"; }
};

// Pumps the test thread until `done` or five seconds pass.
bool pumpUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done() && std::chrono::steady_clock::now() < deadline) pumpFor(20ms);
  return done();
}

TEST(DdePeerTest, OnlyTheSameUserAndOnlyInsideTheFolder) {
  EXPECT_TRUE(peerAllowed(1000, 1000));
  EXPECT_FALSE(peerAllowed(0, 1000));
  EXPECT_FALSE(peerAllowed(1001, 1000));
  EXPECT_EQ(socketPath("/run/u", "VELMAR4WIN"), "/run/u/velmar4win.sock");
  EXPECT_EQ(socketPath("/run/u", "../../etc/x y"), "/run/u/.._.._etc_x_y.sock");
  EXPECT_EQ(socketPath("/run/u", ".."), "/run/u/_...sock");

  RuntimeFolder runtime;
  FreqServer server;
  ASSERT_TRUE(server.registered());
  struct stat folder, socket;
  ASSERT_EQ(stat((runtime.path() / "velmar-dde").c_str(), &folder), 0);
  ASSERT_EQ(stat((runtime.path() / "velmar-dde/velmar4win.sock").c_str(), &socket), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(socket.st_mode & 0777, 0600u);
  server.withdraw();
  EXPECT_FALSE(std::filesystem::exists(runtime.path() / "velmar-dde/velmar4win.sock"));
}

TEST(DdeTest, RequestsHotLinksPokesAndExecutes) {
  RuntimeFolder runtime;
  std::unique_ptr<FreqServer> freq;
  std::unique_ptr<SpotServer> spots;
  std::unique_ptr<RotorServer> rotor;
  PeerThread peer(
      [&] {
        freq = std::make_unique<FreqServer>();
        spots = std::make_unique<SpotServer>();
        rotor = std::make_unique<RotorServer>();
      },
      [&] {
        freq.reset();
        spots.reset();
        rotor.reset();
      });

  std::vector<std::string> updates;
  std::vector<int> errors;
  DdeClient client(
      "VELMAR4WIN",
      [&](const std::string& t, const std::string& i, const std::string& d) {
        updates.push_back(t + "/" + i + "=" + d);
      },
      [&](int kind) { errors.push_back(kind); });
  ASSERT_TRUE(client.connect("VELMAR_DATA"));
  EXPECT_EQ(client.request("VELMAR_DATA", "FREQUENCY"), "");  // before any value
  EXPECT_EQ(client.request("VELMAR_DATA", "OTHER"), "");
  ASSERT_TRUE(client.execute("VELMAR_DATA", "set 14.074"));
  EXPECT_EQ(client.request("VELMAR_DATA", "FREQUENCY", /*link=*/true), "14.074");
  ASSERT_TRUE(client.execute("VELMAR_DATA", "set 7.050"));
  EXPECT_TRUE(updates.empty());  // a write alone tells nobody
  ASSERT_TRUE(client.execute("VELMAR_DATA", "update"));
  ASSERT_TRUE(pumpUntil([&] { return updates.size() == 1; }));
  EXPECT_EQ(updates[0], "VELMAR_DATA/FREQUENCY=7.050");

  // A thousand updates arrive in order.
  updates.clear();
  ASSERT_TRUE(client.execute("VELMAR_DATA", "burst"));
  ASSERT_TRUE(pumpUntil([&] { return updates.size() == 1000; }));
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(updates[i], "VELMAR_DATA/FREQUENCY=" + std::to_string(i + 1));

  // Two objects share one service; a poke arrives whole, once.
  DdeClient packet("VELMAR32", {}, [&](int kind) { errors.push_back(kind); });
  ASSERT_TRUE(packet.connect("VXPACKET"));
  std::string lines = "DX de A: 14025.0 DL1ABC cq 1200Z\r\nDX de B: 7010.0 OE1XYZ 1201Z\r\n";
  ASSERT_TRUE(packet.poke("VXPACKET", "PACKET", lines));
  EXPECT_TRUE(packet.poke("VXPACKET", "OTHER", "ignored"));
  ASSERT_TRUE(packet.connect("Winrotor_data"));
  EXPECT_EQ(packet.request("Winrotor_data", "anything"), "0");
  EXPECT_TRUE(errors.empty());
  {
    std::lock_guard<std::mutex> lock(spots->mutex);
    EXPECT_EQ(spots->pokes, std::vector<std::string>{lines});
  }
  // A poke larger than a server takes is refused before it is sent.
  EXPECT_FALSE(packet.poke("VXPACKET", "PACKET", std::string(kMaxData + 1, 'x')));
  EXPECT_EQ(packet.lastError(), 1);
}

TEST(DdeTest, ErrorsArriveBeforeTheCallReturns) {
  RuntimeFolder runtime;
  std::vector<int> errors;
  DdeClient nobody("MIXW", {}, [&](int kind) { errors.push_back(kind); });
  EXPECT_FALSE(nobody.connect("QSO"));
  EXPECT_EQ(errors, std::vector<int>{0});
  EXPECT_FALSE(nobody.request("QSO", "Call"));  // not connected: no server
  EXPECT_EQ(nobody.lastError(), 0);

  std::unique_ptr<FreqServer> freq;
  PeerThread peer([&] { freq = std::make_unique<FreqServer>(); }, [&] { freq.reset(); });
  errors.clear();
  DdeClient client("velmar4win", {}, [&](int kind) { errors.push_back(kind); });
  EXPECT_FALSE(client.connect("NO_SUCH_TOPIC"));
  EXPECT_EQ(errors, std::vector<int>{2});
  EXPECT_FALSE(client.request("NO_SUCH_TOPIC", "X"));
  EXPECT_EQ(client.lastError(), 2);
  EXPECT_TRUE(client.connect("VELMAR_DATA"));  // the same conversation goes on
}

TEST(DdeTest, AServiceAnotherProcessServesIsNotTaken) {
  RuntimeFolder runtime;
  std::unique_ptr<FreqServer> other;
  PeerThread peer([&] { other = std::make_unique<FreqServer>(); }, [&] { other.reset(); });
  FreqServer mine;
  EXPECT_FALSE(mine.registered());
  EXPECT_FALSE(mine.addTopic("VELMAR_DATA"));
}

// Fake peers speak raw bytes on the sockets.
TEST(DdeBadPeerTest, GarbageFloodsAndSilentOrBrokenServers) {
  RuntimeFolder runtime;
  setTransactionTimeout(300ms);
  {
    std::unique_ptr<FreqServer> freq;
    PeerThread peer([&] { freq = std::make_unique<FreqServer>(); }, [&] { freq.reset(); });
    std::string path = socketPath(privateFolder("velmar-dde"), "VELMAR4WIN");
    // Garbage and a frame that claims too much are dropped; the server goes on serving.
    Channel garbage(connectTo(path));
    std::string junk = "\xFF\xFF\xFF\x7F junk";
    ASSERT_EQ(::write(garbage.fd(), junk.data(), junk.size()), static_cast<ssize_t>(junk.size()));
    EXPECT_FALSE(garbage.await(std::chrono::steady_clock::now() + 5s));
    EXPECT_FALSE(garbage.alive());
    // A flood of requests from one client does not starve another.
    Channel flood(connectTo(path));
    std::string many;
    for (int i = 0; i < 2000; ++i)
      many += encode({Op::kRequest, {"VELMAR_DATA", "FREQUENCY", "0"}});
    ASSERT_EQ(::write(flood.fd(), many.data(), many.size()), static_cast<ssize_t>(many.size()));
    DdeClient client("VELMAR4WIN");
    EXPECT_TRUE(client.connect("VELMAR_DATA"));
    EXPECT_EQ(client.request("VELMAR_DATA", "FREQUENCY"), "");
  }
  struct Case {
    const char* name;
    std::string reply;  // what the fake server writes back before it goes silent or closes
    bool close;
  } cases[] = {
      {"never answers", "", false},
      {"closes mid-frame", encode({Op::kOk, {}}).substr(0, 3), true},
      {"over-long frame", std::string("\x00\x00\x10\x00", 4), false},
      {"garbage", "\x05\x00\x00\x00\x63garbage", false},
  };
  for (const Case& c : cases) {
    std::string path = socketPath(privateFolder("velmar-dde"), "FAKE");
    int listenFd = listenAt(path);
    ASSERT_GE(listenFd, 0);
    std::vector<int> errors;
    DdeClient client("FAKE", {}, [&](int kind) { errors.push_back(kind); });
    std::thread fake([&] {
      pollfd p{listenFd, POLLIN, 0};
      ::poll(&p, 1, 5000);
      Channel conn(accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK));
      conn.await(std::chrono::steady_clock::now() + 5s);  // the CONNECT
      if (!c.reply.empty()) [[maybe_unused]]
        auto n = ::write(conn.fd(), c.reply.data(), c.reply.size());
      if (!c.close) conn.await(std::chrono::steady_clock::now() + 5s);  // until the client gives up
    });
    EXPECT_FALSE(client.connect("T")) << c.name;
    EXPECT_EQ(errors, std::vector<int>{0}) << c.name;
    EXPECT_FALSE(client.connected()) << c.name;
    fake.join();
    ::close(listenFd);
    unlink(path.c_str());
  }
  setTransactionTimeout(5000ms);
}

// A burst of connections that say nothing and stay open: the server keeps a bounded number of
// them, drops the oldest silent ones for newer ones, and a client that talks is still answered.
TEST(DdeBadPeerTest, ABurstOfSilentConnectionsIsBoundedAndAClientIsStillAnswered) {
  RuntimeFolder runtime;
  std::unique_ptr<FreqServer> freq;
  PeerThread peer([&] { freq = std::make_unique<FreqServer>(); }, [&] { freq.reset(); });
  const std::string path = socketPath(privateFolder("velmar-dde"), "VELMAR4WIN");
  std::vector<int> silent;
  for (std::size_t i = 0; i < 3 * kMaxConversations; ++i) {
    int fd = connectTo(path);
    ASSERT_GE(fd, 0) << i;  // the backlog takes a burst
    silent.push_back(fd);
  }
  DdeClient client("VELMAR4WIN");
  EXPECT_TRUE(client.connect("VELMAR_DATA"));
  EXPECT_EQ(client.request("VELMAR_DATA", "FREQUENCY"), "");
  // Every silent connection past the limit is closed by the server.
  auto closedByServer = [&] {
    std::size_t closed = 0;
    for (int fd : silent) {
      char c;
      closed += ::recv(fd, &c, 1, MSG_DONTWAIT) == 0;
    }
    return closed;
  };
  EXPECT_TRUE(pumpUntil([&] { return closedByServer() >= 2 * kMaxConversations; }));
  for (int fd : silent) ::close(fd);
}

// Answers every request with the largest value a frame carries.
class BigServer : public DdeServer {
 public:
  BigServer() : DdeServer("VELMAR4WIN") { addTopic("VELMAR_DATA"); }
  std::string dataRequest(const std::string&, const std::string&) override {
    return std::string(kMaxData, 'x');
  }
};

// Reads from `fd` until the peer closes (true) or nothing comes for a second.
bool readsToTheEnd(int fd) {
  char buf[65536];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 1000) <= 0) return false;
    if (::read(fd, buf, sizeof buf) <= 0) return true;
  }
}

TEST(DdeBadPeerTest, AClientThatNeverReadsIsDroppedAndASlowReaderGetsEverything) {
  RuntimeFolder runtime;
  setTransactionTimeout(10s);
  BigServer server;  // served by this thread, as the GUI thread serves the real one
  const std::string path = socketPath(privateFolder("velmar-dde"), "VELMAR4WIN");
  auto requests = [](int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += encode({Op::kRequest, {"VELMAR_DATA", "FREQUENCY", "0"}});
    return bytes;
  };
  const std::string many = requests(64);  // far more answer than a socket and the cap hold
  Channel deaf(connectTo(path));
  ASSERT_EQ(::write(deaf.fd(), many.data(), many.size()), static_cast<ssize_t>(many.size()));
  const auto start = std::chrono::steady_clock::now();
  pumpFor(1s);
  // Without waiting a transaction's time for the client to make room.
  EXPECT_LT(std::chrono::steady_clock::now() - start, transactionTimeout());
  EXPECT_TRUE(readsToTheEnd(deaf.fd()));

  // A client that reads late receives every answer in order, the rest sent as room appears:
  // a loop that waits for readable descriptors only is woken for it.
  EventLoopLink link;
  Channel slow(connectTo(path));
  const std::string four = requests(4);
  ASSERT_EQ(::write(slow.fd(), four.data(), four.size()), static_cast<ssize_t>(four.size()));
  gui::waitForInput(std::chrono::steady_clock::now() + 1s);
  int answers = 0;
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (answers < 4 && std::chrono::steady_clock::now() < deadline) {
    gui::waitForInput(std::chrono::steady_clock::now() + 100ms);
    while (auto frame = slow.poll()) {
      EXPECT_EQ(frame->op, Op::kData);
      EXPECT_EQ(frame->field(0).size(), kMaxData);
      ++answers;
    }
  }
  EXPECT_EQ(answers, 4);
  EXPECT_TRUE(slow.alive());
  setTransactionTimeout(5000ms);
}

}  // namespace
}  // namespace ipc
