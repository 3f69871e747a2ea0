// A telnet DX cluster on 127.0.0.1 for tests and benchmarks. It takes connections one after
// another; to each it sends the first chunk of its session (the login prompt), waits for the
// client's login line, sends the other chunks as they would arrive and then drops the connection.
// Every wait is bounded, so a client that never comes or never answers cannot hang a test.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/testing/loopback_listener.h"

namespace cluster::testing {

class StubCluster {
 public:
  // One connection's bytes: chunks[0] before the login, the rest after it.
  using Session = std::vector<std::string>;
  static constexpr std::chrono::milliseconds kWait{5000};

  // `wait` bounds each wait (a test gives kWait scaled by the test time scale,
  // os/testing/time_scale.h).
  explicit StubCluster(std::vector<Session> sessions, std::chrono::milliseconds wait = kWait)
      : sessions_(std::move(sessions)), wait_(wait) {
    listener_ = net::testing::listenOnLoopback(port_);
    if (listener_ < 0) return;
    thread_ = std::thread([this] { serve(); });
  }
  ~StubCluster() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  StubCluster(const StubCluster&) = delete;
  StubCluster& operator=(const StubCluster&) = delete;

  int port() const { return port_; }
  // The login line of each connection so far, without its line end.
  std::vector<std::string> logins() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return logins_;
  }
  // Connections whose session has been sent and dropped.
  int dropped() const { return dropped_; }

 private:
  // Waits at most wait_, in short slices so a stop is seen, for `fd` to be readable.
  bool readable(int fd) const {
    const auto end = std::chrono::steady_clock::now() + wait_;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) return true;
    }
    return false;
  }
  static void sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }
  std::string loginLine(int fd) const {
    std::string line;
    char c = 0;
    while (readable(fd) && ::recv(fd, &c, 1, 0) == 1 && c != '\n')
      if (c != '\r') line += c;
    return line;
  }
  void serve() {
    for (const Session& session : sessions_) {
      if (!readable(listener_)) return;
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      if (!session.empty()) sendAll(fd, session[0]);
      std::string login = loginLine(fd);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        logins_.push_back(std::move(login));
      }
      for (std::size_t i = 1; i < session.size(); ++i) sendAll(fd, session[i]);
      // Counted first: a client that has seen the drop finds it counted.
      ++dropped_;
      ::shutdown(fd, SHUT_RDWR);
      ::close(fd);
    }
  }

  std::vector<Session> sessions_;
  std::chrono::milliseconds wait_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> dropped_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> logins_;
  std::thread thread_;
};

}  // namespace cluster::testing
