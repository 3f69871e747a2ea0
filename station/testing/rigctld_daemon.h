// A rigctld with the dummy rig (145 MHz FM at start) on a free loopback port, for the tests of
// the rig daemon link. Test code only.
#pragma once

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/net/line_client.h"
#include "platform/os/process.h"

namespace station::testing {

inline int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t length = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  ::close(fd);
  return ntohs(a.sin_port);
}

// rigctld on `port`, ended with the object.
class Daemon {
 public:
  explicit Daemon(int port) : port_(port) { start(); }
  ~Daemon() { stop(); }
  void start() {
    process_ =
        os::startProcess({"rigctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)});
    net::LineClient probe;
    for (int i = 0; i < 100 && !probe.connect("127.0.0.1", port_, std::chrono::milliseconds(100));
         ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ready_ = probe.connected();
  }
  void stop() {
    if (process_.started() && process_.running()) {
      ::kill(process_.pid(), SIGTERM);
      process_.wait();
    }
  }
  bool ready() const { return ready_; }

 private:
  int port_;
  os::Process process_;
  bool ready_ = false;
};

}  // namespace station::testing
