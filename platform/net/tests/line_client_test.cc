// The line client against hostile peers on 127.0.0.1: one that sends an endless line, one that
// floods lines, one that says nothing. Each is given up within its bounds and says why.
#include "platform/net/line_client.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/testing/hostile_peer.h"

namespace net {
namespace {

using namespace std::chrono_literals;
using testing::HostilePeer;

TEST(LineClient, AnEndlessLineIsGivenUpAtItsLimit) {
  HostilePeer junk("", std::string(700, '\x7f'));
  LineClient c;
  ASSERT_TRUE(c.connect("127.0.0.1", junk.port(), 5000ms));
  EXPECT_EQ(c.readLine(60000ms), std::nullopt);
  EXPECT_EQ(c.failure(), LineClient::Failure::kOverlong);
  EXPECT_FALSE(c.connected());
}

TEST(LineClient, AFloodOfLinesIsNotDrainedForever) {
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += "RPRT 0\n";
  HostilePeer flood("", lines);
  LineClient c;
  ASSERT_TRUE(c.connect("127.0.0.1", flood.port(), 5000ms));
  EXPECT_EQ(c.readLine(5000ms), "RPRT 0");  // lines are taken as they come
  // More than a discard may drop waits behind them, and the flood goes on: each discard
  // returns, and the client gives the peer up instead of draining it for ever.
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (flood.sent() < LineClient::kMaxDiscard + 8192 && std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  for (int turn = 0; turn < 1000 && c.connected(); ++turn) c.discardPending();
  EXPECT_FALSE(c.connected());
  EXPECT_EQ(c.failure(), LineClient::Failure::kFlood);
}

TEST(LineClient, ASilentPeerTimesOutAndStaysConnected) {
  HostilePeer stall("RPRT", "");
  LineClient c;
  ASSERT_TRUE(c.connect("127.0.0.1", stall.port(), 5000ms));
  EXPECT_EQ(c.readLine(50ms), std::nullopt);
  EXPECT_EQ(c.failure(), LineClient::Failure::kSilent);
  EXPECT_TRUE(c.connected());
}

// A listener whose queue is full drops the next connection's opening, as a far peer leaves it
// unanswered for a while: the connect waits for that one connection until its time is up, and
// an end asked meanwhile gives it up at once.
TEST(LineClient, AConnectionNotYetAnsweredIsWaitedForUntilItsTimeOrAnEnd) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  const int port = ntohs(address.sin_port);
  LineClient filler;
  ASSERT_TRUE(filler.connect("127.0.0.1", port, 5000ms));

  LineClient c;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(c.connect("127.0.0.1", port, 300ms));
  EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms);  // waited, not refused

  std::atomic<bool> stop = false;
  std::thread end([&] {
    std::this_thread::sleep_for(100ms);
    stop = true;
  });
  EXPECT_FALSE(c.connect("127.0.0.1", port, 600000ms, &stop));
  end.join();
  EXPECT_FALSE(c.connected());
  ::close(listener);
}

}  // namespace
}  // namespace net
