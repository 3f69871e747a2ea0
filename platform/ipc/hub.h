// The one place the GUI thread serves every local conversation of the process: servers accept
// and answer, clients receive their hot-link updates. Nothing happens on another thread; the
// event loop calls pump() when one of descriptors() is readable (or from a short timer), and
// tests call it directly.
#pragma once

#include <chrono>
#include <vector>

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
};

// Serves every registered object once; callbacks run inside. GUI thread.
void pump();
// Waits until a descriptor is readable or `timeout` passes, then pumps. Returns whether anything
// was readable.
bool pumpFor(std::chrono::milliseconds timeout);
// Every descriptor to watch, for the event loop.
std::vector<int> descriptors();

// How long a synchronous transaction (connect, request, poke, execute) may wait for its answer;
// the GUI thread never waits longer. Five seconds unless changed.
std::chrono::milliseconds transactionTimeout();
void setTransactionTimeout(std::chrono::milliseconds timeout);

}  // namespace ipc
