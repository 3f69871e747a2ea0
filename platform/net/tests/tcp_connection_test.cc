// The TCP connection against a listener on 127.0.0.1: connect, send, read without blocking,
// notice the peer's close; a port nobody listens on fails.
#include "platform/net/tcp_connection.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/testing/hostile_peer.h"

namespace net {
namespace {

struct Listener {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  Listener() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, 1);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() { ::close(fd); }
};

std::string waitRead(TcpConnection& c) {
  pollfd p{c.descriptor(), POLLIN, 0};
  poll(&p, 1, 2000);
  return c.readAvailable();
}

TEST(TcpConnection, TalksToALocalPeerAndNoticesItsClose) {
  Listener l;
  TcpConnection c;
  ASSERT_TRUE(c.open("127.0.0.1", l.port));
  const int peer = accept(l.fd, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  EXPECT_EQ(c.readAvailable(), "");  // nothing yet, and no waiting
  EXPECT_TRUE(c.isOpen());
  ASSERT_EQ(::send(peer, "login: ", 7, 0), 7);
  EXPECT_EQ(waitRead(c), "login: ");
  ASSERT_TRUE(c.send("DL1ABC\r\n"));
  char buffer[16] = {};
  EXPECT_EQ(recv(peer, buffer, sizeof buffer, 0), 8);
  ::close(peer);
  waitRead(c);
  EXPECT_FALSE(c.isOpen());
  EXPECT_EQ(c.descriptor(), -1);
}

TEST(TcpConnection, NobodyListening) {
  int port = 0;
  {
    Listener l;
    port = l.port;
  }
  TcpConnection c;
  EXPECT_FALSE(c.open("127.0.0.1", port));
  EXPECT_FALSE(c.open("127.0.0.1", 0));
  EXPECT_FALSE(c.isOpen());
}

// A peer that sends without a pause is read a slice at a time: each read returns after at most
// its slice, however much more waits, and the connection stays open for the next.
TEST(TcpConnection, AFloodIsReadInBoundedSlices) {
  testing::HostilePeer flood("", std::string(1000, 'x') + "\r\n");
  TcpConnection c;
  ASSERT_TRUE(c.open("127.0.0.1", flood.port()));
  std::size_t total = 0;
  for (int slice = 0; slice < 200; ++slice) {
    pollfd p{c.descriptor(), POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    const std::string bytes = c.readAvailable(4096);
    EXPECT_LE(bytes.size(), 4096u);
    total += bytes.size();
  }
  EXPECT_TRUE(c.isOpen());
  EXPECT_GT(total, 0u);
  EXPECT_LE(c.readAvailable().size(), TcpConnection::kReadSlice);
}

}  // namespace
}  // namespace net
