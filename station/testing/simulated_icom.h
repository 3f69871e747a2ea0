// A CI-V transceiver on the master side of a pseudo-terminal pair, for the controller's tests
// and measurements: the controller opens portPath(). Like the shared CI-V line it echoes every
// frame it receives, then answers frequency, mode and S-meter requests and acknowledges (FB),
// refuses (FA) or ignores set requests; frames of its own (transceive mode) on demand.
//
// It runs on the caller's thread: serve() takes what the controller wrote and answers it, and
// returns only once the answer waits at the port, so a test on the wait service's clock calls
// it from the guard's observer and never races the terminal layer. Test code only.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/serial/testing/pty_pair.h"

namespace station::testing {

class SimulatedIcom {
 public:
  enum class SetAnswer { kAcknowledge, kRefuse, kSilence };

  explicit SimulatedIcom(std::uint8_t address = 0x5C) : address_(address) {}

  bool valid() const { return pty_.valid(); }
  const std::string& portPath() const { return pty_.slavePath(); }
  serial::testing::PtyPair& pty() { return pty_; }

  // The transceiver's state: what it answers and what the set requests change.
  std::int64_t hz = 14'074'000;
  std::uint8_t mode = 0x01;       // USB
  bool filterByte = false;        // mode answers carry a filter byte (8 bytes)
  std::uint16_t smeter = 0x0120;  // the two S-meter bytes
  SetAnswer setAnswer = SetAnswer::kAcknowledge;
  bool answers = true;       // false: only the echo comes back
  bool collision = false;    // a collision byte (FC) on the line before each answer
  std::string beforeAnswer;  // other bytes on the line before each answer (a frame cut short)

  // Takes every frame the controller wrote and answers it. With `await` it first waits (up to
  // one second) for a complete frame, as after a request; otherwise it only looks.
  void serve(bool await) {
    std::string reply;
    int timeoutMs = await ? 1000 : 0;
    for (;;) {
      pollfd p{pty_.master(), POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) break;
      char c;
      if (::read(pty_.master(), &c, 1) != 1) break;
      incoming_ += c;
      // After a frame, a short look for another written with it.
      timeoutMs = static_cast<std::uint8_t>(c) == 0xFD ? 5 : 1000;
      if (static_cast<std::uint8_t>(c) != 0xFD) continue;
      frames_.push_back(incoming_);
      reply += incoming_;  // the echo of the line
      if (answers) {
        const std::string a = answer(incoming_);
        if (collision && !a.empty()) reply += '\xFC';
        if (!a.empty()) reply += beforeAnswer;
        reply += a;
      }
      incoming_.clear();
    }
    if (!reply.empty()) send(reply);
  }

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

  // A frame from this transceiver: FE FE <to> <address> <body> FD.
  std::string frame(std::string_view body, std::uint8_t to = 0xE0) const {
    std::string f{'\xFE', '\xFE', char(to), char(address_)};
    f += body;
    f += '\xFD';
    return f;
  }
  // The frequency in BCD, least significant byte first (`bytes` of them).
  static std::string bcd(std::int64_t hz, int bytes = 5) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
      const int two = static_cast<int>(hz % 100);
      out += char(((two / 10) << 4) | (two % 10));
      hz /= 100;
    }
    return out;
  }

  // Every frame received so far, as hex ("FE FE 5C E0 03 FD").
  std::vector<std::string> frames() const {
    std::vector<std::string> out;
    for (const std::string& f : frames_) out.push_back(hex(f));
    return out;
  }
  void clearFrames() { frames_.clear(); }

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

 private:
  std::string answer(const std::string& f) {
    if (f.size() < 6 || static_cast<std::uint8_t>(f[2]) != address_) return "";
    const char to = f[3];
    const std::string body = f.substr(4, f.size() - 5);
    const bool four = address_ == 4;
    switch (static_cast<std::uint8_t>(body[0])) {
      case 0x03:
        return frame("\x03" + bcd(hz, four ? 4 : 5), to);
      case 0x04:
        return frame(std::string{'\x04', char(mode)} + (filterByte ? "\x01" : ""), to);
      case 0x15:
        return frame(std::string{'\x15', '\x02', char(smeter >> 8), char(smeter & 0xFF)}, to);
      case 0x05:
        if (body.size() < (four ? 5u : 6u)) return frame("\xFA", to);
        hz = 0;
        for (std::size_t i = body.size() - 1; i >= 1; --i) {
          const auto b = static_cast<std::uint8_t>(body[i]);
          hz = hz * 100 + (b >> 4) * 10 + (b & 0x0F);
        }
        return acknowledge(to);
      case 0x06:
        if (body.size() > 1) mode = static_cast<std::uint8_t>(body[1]);
        return acknowledge(to);
      default:
        return frame("\xFA", to);
    }
  }
  std::string acknowledge(char to) const {
    switch (setAnswer) {
      case SetAnswer::kAcknowledge:
        return frame("\xFB", to);
      case SetAnswer::kRefuse:
        return frame("\xFA", to);
      case SetAnswer::kSilence:
        break;
    }
    return "";
  }

  serial::testing::PtyPair pty_;
  std::uint8_t address_;
  std::string incoming_;             // a frame not yet complete
  std::vector<std::string> frames_;  // every frame received, in order
};

}  // namespace station::testing
