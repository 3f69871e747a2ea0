// The one place where the program blocks for a fixed time (a transceiver between two commands, a
// rotor controller between two bytes, a started program becoming idle). On the real clock the
// caller sleeps; while a test holds a WaitGuard nothing sleeps: the guard's fixed clock moves on
// by the same amount and the wait is written down, so tests assert the pauses and their order.
// Waits block the calling thread and pump no messages.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/xbase/clock.h"

namespace framework {

// Blocks for `ms` milliseconds (0: returns at once).
void waitMs(std::uint32_t ms);

// Asks `done` at once and then after every `stepMs` until it answers true or `timeoutMs` have
// passed in waits. Returns the last answer of `done`. REQUIRES: stepMs > 0.
bool waitUntil(const std::function<bool()>& done, std::uint32_t timeoutMs,
               std::uint32_t stepMs = 50);

// Tests: while alive, waits advance `clock` (the guard does not own it and does not install it;
// install it with xbase::ClockGuard where the code reads the time) instead of sleeping. Guards
// nest; the innermost one is used.
class WaitGuard {
 public:
  explicit WaitGuard(xbase::FixedClock& clock);
  ~WaitGuard();
  WaitGuard(const WaitGuard&) = delete;
  WaitGuard& operator=(const WaitGuard&) = delete;

  // Every wait so far, in milliseconds, in order.
  const std::vector<std::uint32_t>& waits() const { return waits_; }
  std::uint32_t totalMs() const;
  // Called with each wait before the clock moves, e.g. to note what a peer received until then.
  void onWait(std::function<void(std::uint32_t)> observer) { observer_ = std::move(observer); }

 private:
  friend void waitMs(std::uint32_t ms);
  xbase::FixedClock& clock_;                     // advanced by each wait
  std::vector<std::uint32_t> waits_;             // each wait, in order
  std::function<void(std::uint32_t)> observer_;  // may be empty
  WaitGuard* previous_;                          // the guard this one hides
};

}  // namespace framework
