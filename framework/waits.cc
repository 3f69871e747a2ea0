/*
 * Sends each fixed wait either to the real thread sleep or to the innermost WaitGuard. The guards
 * form a stack linked through previous_, with gGuard as its top, so they must be destroyed in
 * reverse order of creation.
 */
#include "framework/waits.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>

namespace framework {
namespace {

WaitGuard* gGuard = nullptr;

}  // namespace

void waitMs(std::uint32_t ms) {
  if (ms == 0) return;
  if (WaitGuard* g = gGuard) {
    if (g->observer_) g->observer_(ms);
    g->waits_.push_back(ms);
    g->clock_.advance(std::chrono::milliseconds(ms));
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool waitUntil(const std::function<bool()>& done, std::uint32_t timeoutMs, std::uint32_t stepMs) {
  std::uint32_t waited = 0;
  for (;;) {
    if (done()) return true;
    if (waited >= timeoutMs) return false;
    // The last step is cut to the time left: timeout 120 with step 50 waits 50, 50 and 20, then
    // asks once more.
    std::uint32_t step = std::min(stepMs, timeoutMs - waited);
    waitMs(step);
    waited += step;
  }
}

WaitGuard::WaitGuard(xbase::FixedClock& clock) : clock_(clock), previous_(gGuard) {
  gGuard = this;
}

WaitGuard::~WaitGuard() {
  gGuard = previous_;
}

std::uint32_t WaitGuard::totalMs() const {
  return std::accumulate(waits_.begin(), waits_.end(), std::uint32_t{0});
}

}  // namespace framework
