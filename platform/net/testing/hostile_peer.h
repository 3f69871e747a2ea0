// A hostile peer on 127.0.0.1 for tests: it takes connections one after another and to each
// sends `prefix`, then `pattern` over and over without a pause (a flood; junk when the pattern
// has no line end) until the client closes, or, with an empty pattern, nothing more while it
// holds the connection open (a stall), reading only to notice the close. Every wait is bounded and
// a stop is seen within 50 ms, so a client that never comes cannot hang a test.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/net/testing/loopback_listener.h"

namespace net::testing {

class HostilePeer {
 public:
  HostilePeer(std::string prefix, std::string pattern)
      : prefix_(std::move(prefix)), pattern_(std::move(pattern)) {
    listener_ = listenOnLoopback(port_);
    if (listener_ < 0) return;
    thread_ = std::thread([this] { serve(); });
  }
  ~HostilePeer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  HostilePeer(const HostilePeer&) = delete;
  HostilePeer& operator=(const HostilePeer&) = delete;

  int port() const { return port_; }
  // Bytes sent so far, over every connection.
  std::uint64_t sent() const { return sent_; }
  // Connections taken so far, and those the client has closed.
  int accepted() const { return accepted_; }
  int closed() const { return closed_; }

 private:
  bool ready(int fd, short events) const {
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, 50) > 0 && !(p.revents & (POLLERR | POLLHUP | POLLNVAL));
  }
  // Whether the client has closed or reset the connection (what it sent stays unread).
  static bool clientGone(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    char c;
    const ssize_t n = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR);
  }
  // Sends all of bytes; false once the client has gone or a stop is asked.
  bool sendAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      if (stop_) return false;
      if (!ready(fd, POLLOUT)) {
        if (clientGone(fd)) return false;
        continue;
      }
      const ssize_t n =
          ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
      sent_ += static_cast<std::uint64_t>(n);
    }
    return true;
  }
  void serve() {
    while (!stop_) {
      if (!ready(listener_, POLLIN)) continue;
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++accepted_;
      bool open = sendAll(fd, prefix_);
      if (pattern_.empty()) {
        // A stall: hold the connection until the client closes it or the test ends.
        char c[512];
        while (open && !stop_) {
          pollfd p{fd, POLLIN, 0};
          if (::poll(&p, 1, 50) <= 0) continue;
          const ssize_t n = ::recv(fd, c, sizeof c, MSG_DONTWAIT);
          open = n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR));
        }
      } else {
        while (open && !stop_) open = sendAll(fd, pattern_);
      }
      if (!stop_) ++closed_;
      ::close(fd);
    }
  }

  std::string prefix_, pattern_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> sent_{0};
  std::atomic<int> accepted_{0}, closed_{0};
  std::thread thread_;
};

}  // namespace net::testing
