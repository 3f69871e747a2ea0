// Descriptors outside the model that the GUI thread serves when they become readable (the local
// sockets of other programs' conversations). The model knows nothing of what is behind them: a
// watch names its descriptors and what to call. The hosts watch them while a loop waits: the
// screen with a notifier per descriptor, the plain host and the test driver with waitForInput.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace gui {

struct DescriptorWatch {
  // The descriptors to watch now; asked again each time a host waits, as they come and go.
  std::function<std::vector<int>()> descriptors;
  // Called on the GUI thread, at the event-loop boundary, when one of them is readable or
  // `pending` says so; it must not block.
  std::function<void()> readable;
  // Whether work waits that the descriptors will not announce (read while answering something
  // else); optional.
  std::function<bool()> pending = nullptr;
};

// Watches for the lifetime of the guard. GUI thread.
class DescriptorWatchRegistration {
 public:
  explicit DescriptorWatchRegistration(DescriptorWatch watch);
  ~DescriptorWatchRegistration();
  DescriptorWatchRegistration(const DescriptorWatchRegistration&) = delete;
  DescriptorWatchRegistration& operator=(const DescriptorWatchRegistration&) = delete;

 private:
  std::uint64_t id_;
};

// Every descriptor of every watch, each once. None while the watches are served (a loop nested
// in a callback does not enter them again).
std::vector<int> watchedDescriptors();
// Whether a watch has pending work; false while they are served.
bool watchesPending();
// Calls every watch's `readable`, each at the event-loop boundary; nothing when called from
// inside one. GUI thread.
void serviceWatches();
// Waits until a message is posted, a watched descriptor is readable (then serves the watches) or
// `deadline` passes. True unless the deadline passed with nothing. GUI thread.
bool waitForInput(std::chrono::steady_clock::time_point deadline);

}  // namespace gui
