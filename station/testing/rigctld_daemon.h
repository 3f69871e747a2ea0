// A rigctld with the dummy rig (145 MHz FM at start) on a loopback port the system picks: it is
// started on port 0 and the port is read back from the socket it listens on, so tests that run
// at the same time can never be given the same port. Test code only.
#pragma once

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/net/line_client.h"
#include "platform/os/process.h"
#include "station/links/rigctld_link.h"

namespace station::testing {

// The IPv4 port a socket of process `pid` listens on; 0 for none (yet).
inline int listeningPort(int pid) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  std::set<std::string> inodes;
  if (DIR* dir = ::opendir(fds.c_str())) {
    while (const dirent* e = ::readdir(dir)) {
      char target[64] = {};
      const std::string link = fds + "/" + e->d_name;
      const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
      const std::string t(target, n > 0 ? std::size_t(n) : 0);
      if (t.rfind("socket:[", 0) == 0) inodes.insert(t.substr(8, t.size() - 9));
    }
    ::closedir(dir);
  }
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
    fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
        timeout >> inode;
    if (state == "0A" && inodes.count(inode))
      return std::stoi(local.substr(local.find(':') + 1), nullptr, 16);
  }
  return 0;
}

// rigctld, ended with the object.
class Daemon {
 public:
  Daemon() { start(); }
  ~Daemon() { stop(); }
  Daemon(const Daemon&) = delete;
  Daemon& operator=(const Daemon&) = delete;

  // Starts it (again): on the port it had, when that is still free, else on a new one.
  void start() {
    if (port_ == 0 || !startOn(port_)) startOn(0);
  }
  void stop() {
    keeper_.close();
    if (process_.started() && process_.running()) {
      ::kill(process_.pid(), SIGTERM);
      process_.wait();
    }
    ready_ = false;
  }
  bool ready() const { return ready_; }
  int port() const { return port_; }

 private:
  bool startOn(int port) {
    stop();
    process_ =
        os::startProcess({"rigctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port)});
    // Only a failure waits this long; it is made for a loaded machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int found = 0;
    // A port taken meanwhile ends the daemon; one that listens is ours (port 0: the system's).
    while (process_.started() && process_.running() &&
           std::chrono::steady_clock::now() < deadline &&
           (found = listeningPort(process_.pid())) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (found == 0 || (port != 0 && found != port)) {
      stop();
      return false;
    }
    port_ = found;
    // Held open while the daemon runs: it then never sees its last client leave.
    ready_ = keeper_.connect("127.0.0.1", port_, std::chrono::seconds(10));
    return ready_;
  }

  int port_ = 0;
  net::LineClient keeper_;
  os::Process process_;
  bool ready_ = false;
};

// Whether the rig daemon link in `link` (the shell's slot) has answered and delivered
// everything asked of it; true for none or one that has ended. Tests run the loop until it is.
inline bool settled(const xbase::Value& link) {
  auto* l = dynamic_cast<links::RIGCTLDLINK*>(shell::catLinkOf(link));
  return !l || l->settled();
}

}  // namespace station::testing
