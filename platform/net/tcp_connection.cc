/*
 * Moves bytes over one socket whose descriptor, fd_, is also the connection's state: -1 means
 * closed. open() and adopt() close whatever was held before they set it, and release() hands it
 * out without closing it. A read or send that meets the end of the stream or a lasting error goes
 * through close(), so a caller sees the loss in isOpen().
 */
#include "platform/net/tcp_connection.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace net {

TcpConnection::~TcpConnection() {
  close();
}

bool TcpConnection::open(const std::string& host, int port, std::chrono::milliseconds timeout) {
  close();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (port <= 0 || port > 65535 ||
      getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
    return false;
  for (addrinfo* a = found; a && fd_ < 0; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) continue;
    bool ok = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
    if (!ok && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int error = 0;
      socklen_t len = sizeof error;
      // A failed connect makes the socket writable too, so poll alone proves nothing; SO_ERROR
      // holds the real outcome.
      ok = poll(&p, 1, static_cast<int>(timeout.count())) == 1 &&
           getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
    }
    if (ok) {
      fd_ = fd;
    } else {
      ::close(fd);
    }
  }
  freeaddrinfo(found);
  return fd_ >= 0;
}

std::string TcpConnection::readAvailable(std::size_t most) {
  std::string bytes;
  char buffer[4096];
  while (fd_ >= 0 && bytes.size() < most) {
    // With `most` at 5000 the first pass asks for 4096 bytes and, when it gets them all, the next
    // for 904.
    const std::size_t want = std::min(sizeof buffer, most - bytes.size());
    const ssize_t n = ::recv(fd_, buffer, want, MSG_DONTWAIT);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    close();  // 0: the peer closed; otherwise the connection broke
  }
  return bytes;
}

bool TcpConnection::send(std::string_view bytes) {
  while (fd_ >= 0 && !bytes.empty()) {
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The result of poll is not needed: once there is room, or after a second, the next send
      // shows how things stand.
      pollfd p{fd_, POLLOUT, 0};
      poll(&p, 1, 1000);
    } else if (!(n < 0 && errno == EINTR)) {
      close();
    }
  }
  return fd_ >= 0;
}

void TcpConnection::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int TcpConnection::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void TcpConnection::adopt(int fd) {
  close();
  fd_ = fd;
}

}  // namespace net
