// Tests of the serial CAT controller on a test clock: the requests run on the link's thread,
// whose pauses and answer waits go on a clock of its own (the driver's belongs to the GUI
// thread), the transceiver served at each from that thread; settleCat then lets the GUI side
// take what the thread answered. Test code only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/waits.h"
#include "platform/xbase/clock.h"
#include "shell/winshell_cat.h"
#include "station/cat/catcontrol.h"

namespace station::testing {

// While alive, every pause and answer wait of the link's thread is written down and moves a
// clock of its own instead of sleeping; `serve` is called with each, on that thread.
// REQUIRES: what the thread was asked has settled before the guard goes (settleCat).
class CatTestClock {
 public:
  explicit CatTestClock(std::function<void(std::uint32_t)> serve)
      : clock_(xbase::LocalDateTime{2024, 1, 1, 0, 0, 0}), waits_(clock_) {
    waits_.onWait(std::move(serve));
  }
  const std::vector<std::uint32_t>& waits() const { return waits_.waits(); }

 private:
  xbase::FixedClock clock_;
  framework::WaitGuard waits_;
};

// Until the serial controller `link` refers to (none, or another kind: at once) has answered
// and delivered everything asked: the thread is awaited without handling messages, then
// `handleMessages` lets the GUI side take what it answered. False when it did not come to that
// by `until`.
inline bool settleCat(const xbase::Value& link, const std::function<void()>& handleMessages,
                      std::chrono::steady_clock::time_point until) {
  using namespace std::chrono_literals;
  for (;;) {
    auto* c = dynamic_cast<cat::CATCONTROL*>(shell::catLinkOf(link));
    if (!c || c->settled()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    c->waitQuiet(100ms);
    handleMessages();
  }
}

// Runs `stop` (which ends the serial controller `link` refers to) and waits until the
// controller's thread, if it had one, has let go of the port, so that it sees nothing a test
// installs afterwards (a CatTestClock). False when that did not come by `until`.
inline bool endCat(const xbase::Value& link, const std::function<void()>& stop,
                   std::chrono::steady_clock::time_point until) {
  auto* c = dynamic_cast<cat::CATCONTROL*>(shell::catLinkOf(link));
  const std::shared_ptr<cat::SharedPort> port = c ? c->threadPort() : nullptr;
  stop();
  if (!port) return true;
  std::unique_lock lock(port->mutex);
  return port->released.wait_until(lock, until, [&] { return port->threadEnded; });
}

}  // namespace station::testing
