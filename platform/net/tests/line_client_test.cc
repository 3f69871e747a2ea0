// The line client against hostile peers on 127.0.0.1: one that sends an endless line, one that
// floods lines, one that says nothing. Each is given up within its bounds and says why.
#include "platform/net/line_client.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace net
