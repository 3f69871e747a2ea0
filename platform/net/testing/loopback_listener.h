// A listening TCP socket on 127.0.0.1 at a port the system picks, for test servers.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net::testing {

// A socket bound to a port on 127.0.0.1 the system picks, listening with `backlog` unless it is
// negative, with its port in `port`; -1 (and port 0) when none could be made.
inline int bindLoopback(int& port, int backlog) {
  port = 0;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      (backlog >= 0 && ::listen(fd, backlog) != 0) ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  port = ntohs(a.sin_port);
  return fd;
}

// The listening socket, with its port in `port`; -1 (and port 0) when none could be made.
inline int listenOnLoopback(int& port, int backlog = 4) {
  return bindLoopback(port, backlog);
}

// A socket bound to a port on 127.0.0.1 that does not listen: a connection there is refused, and
// while it is held the system gives the port to no other test program running beside, whose
// server would answer instead. -1 (and port 0) when none could be made.
inline int holdRefusingPort(int& port) {
  return bindLoopback(port, -1);
}

}  // namespace net::testing
