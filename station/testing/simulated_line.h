// The serial line of a simulated transceiver: the master side of a pseudo-terminal pair whose
// slave the controller opens. The transceivers built on it read the commands the controller
// wrote, answer them, and send what they report by themselves. Everything runs on the caller's
// thread: a test on the wait service's clock serves from the guard's observer, and send()
// returns only once the bytes wait at the port. Test code only.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/serial/testing/pty_pair.h"

namespace station::testing {

class SimulatedLine {
 public:
  // How long serving waits for the controller's first character when the transceiver is on.
  static constexpr int kAwaitMs = 100;

  bool valid() const { return pty_.valid(); }
  const std::string& portPath() const { return pty_.slavePath(); }
  serial::testing::PtyPair& pty() { return pty_; }

  bool answers = true;  // false: switched off, commands are only read

  // Writes `bytes` as the transceiver and returns once they wait at the port.
  void send(std::string_view bytes) {
    const int before = pty_.slavePending();
    pty_.send(bytes);
    // Only bounds a failure: the loop ends as soon as the bytes wait at the port.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pty_.slavePending() < before + static_cast<int>(bytes.size()) &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
  }

  // Every command received so far, in order.
  const std::vector<std::string>& commands() const { return commands_; }
  void clearCommands() { commands_.clear(); }

  static std::string hex(std::string_view bytes) {
    std::string out;
    char two[4];
    for (char c : bytes) {
      std::snprintf(two, sizeof two, "%02X", static_cast<unsigned>(static_cast<std::uint8_t>(c)));
      if (!out.empty()) out += ' ';
      out += two;
    }
    return out;
  }

 protected:
  // Reads what the controller wrote, waiting up to `firstMs` for a first character and a
  // little for each further one; returns the commands `complete` closed, in order.
  std::vector<std::string> readCommands(int firstMs,
                                        const std::function<bool(const std::string&)>& complete) {
    std::vector<std::string> done;
    int timeoutMs = firstMs;
    for (;;) {
      pollfd p{pty_.master(), POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) break;
      char c;
      if (::read(pty_.master(), &c, 1) != 1) break;
      incoming_ += c;
      timeoutMs = 5;
      if (!complete(incoming_)) continue;
      commands_.push_back(incoming_);
      done.push_back(incoming_);
      incoming_.clear();
    }
    return done;
  }
  int firstWait(int firstMs) const { return firstMs >= 0 ? firstMs : answers ? kAwaitMs : 0; }

 private:
  serial::testing::PtyPair pty_;
  std::string incoming_;
  std::vector<std::string> commands_;
};

}  // namespace station::testing
