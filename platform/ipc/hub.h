// The one place the GUI thread serves every local conversation of the process: servers accept
// and answer, clients receive their hot-link updates. Nothing happens on another thread; the
// event loop calls pump() when one of descriptors() is readable (or from a short timer), and
// tests call it directly.
#pragma once

#include <chrono>
#include <vector>

#include "platform/gui/descriptor_watch.h"

namespace ipc {

// Something with sockets to serve. Registered for its lifetime.
class Pollable {
 public:
  Pollable();
  virtual ~Pollable();
  Pollable(const Pollable&) = delete;
  Pollable& operator=(const Pollable&) = delete;

  // Serves what waits, without blocking.
  virtual void service() = 0;
  // The descriptors it waits on.
  virtual void descriptors(std::vector<int>& out) const = 0;
  // Whether it holds received work its descriptors will not announce again (read while it
  // waited for something else), so service() is due without waiting.
  virtual bool pending() const { return false; }
};

// Serves every registered object once; callbacks run inside. GUI thread.
void pump();
// Waits until a descriptor is readable or `timeout` passes, then pumps. Returns whether anything
// was readable.
bool pumpFor(std::chrono::milliseconds timeout);
// Every descriptor to watch, for the event loop.
std::vector<int> descriptors();
// Whether a registered object has work that no descriptor will announce.
bool pending();

// Lets the GUI thread's event loop serve every conversation of the thread while it waits, for
// the lifetime of the object: the program's shell makes one. GUI thread.
class EventLoopLink {
 public:
  EventLoopLink()
      : watch_({[] { return descriptors(); }, [] { pump(); }, [] { return pending(); }}) {}

 private:
  gui::DescriptorWatchRegistration watch_;
};

// How long a synchronous transaction (connect, request, poke, execute) may wait for its answer;
// the GUI thread never waits longer. Five seconds unless changed.
std::chrono::milliseconds transactionTimeout();
void setTransactionTimeout(std::chrono::milliseconds timeout);

}  // namespace ipc
