#include "platform/gui/host.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/gui/descriptor_watch.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_queue.h"
#include "platform/gui/timers.h"
#include "platform/xbase/clock.h"

namespace gui {
namespace {

class PlainHost : public Host {
 public:
  int showMessageBox(const MessageBox& box) override { return box.defaultAnswer(); }
  void idle(const LoopInfo&) override {
    // Wait for a post, but not past the next timer (the model clock's distance, in real time).
    auto wait = std::chrono::milliseconds(100);
    if (auto due = nextTimerDue()) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(*due - xbase::clock().now());
      wait = std::clamp(left, std::chrono::milliseconds(0), wait);
    }
    waitForInput(std::chrono::steady_clock::now() + wait);
  }
};

PlainHost& plainHost() {
  static PlainHost h;
  return h;
}

// Read by posting threads (wake), so atomic.
std::atomic<Host*> installed{nullptr};

}  // namespace

void Host::runWaiting() {
  processPending();
}

Host& host() {
  Host* h = installed.load();
  return h ? *h : plainHost();
}

HostGuard::HostGuard(Host& h) : previous_(installed.exchange(&h)) {}
HostGuard::~HostGuard() {
  installed.store(previous_);
}

}  // namespace gui
