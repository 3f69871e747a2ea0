// The progress shown while a long job of this folder runs (log conversion, packet DXCC build):
// a caption, a count to run to and a bar that cannot be cancelled. The shell installs the sink
// that drives its progress dialog; without one nothing is shown. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gui/window.h"

namespace radio {

struct ProgressState {
  gui::Window* owner = nullptr;
  std::string caption;
  std::string text;
  std::uint32_t total = 1;  // at least 1
  std::uint32_t count = 0;
  bool open = true;  // false for the last call, when the job ends
};
using ProgressSink = std::function<void(const ProgressState&)>;

// Installs `sink` for the lifetime of the guard.
class ProgressSinkGuard {
 public:
  explicit ProgressSinkGuard(ProgressSink sink);
  ~ProgressSinkGuard();
  ProgressSinkGuard(const ProgressSinkGuard&) = delete;
  ProgressSinkGuard& operator=(const ProgressSinkGuard&) = delete;

 private:
  ProgressSink previous_;
};

// One job's progress: shown on construction, closed on destruction.
class WorkProgress {
 public:
  WorkProgress(gui::Window* owner, std::string caption, std::string text, std::uint32_t total);
  ~WorkProgress();
  WorkProgress(const WorkProgress&) = delete;
  WorkProgress& operator=(const WorkProgress&) = delete;

  void update(std::uint32_t count);
  void update(std::uint32_t count, std::string text);

 private:
  ProgressState state_;
};

}  // namespace radio
