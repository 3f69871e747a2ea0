/*
 * Passes the progress of a long job to one process-wide sink. A guard swaps the sink in and later
 * restores the previous one, so nested guards have to end in reverse order. WorkProgress sends its
 * full state on each change.
 */
#include "radio/work_progress.h"

#include <algorithm>

namespace radio {

namespace {

ProgressSink& currentSink() {
  static ProgressSink sink;
  return sink;
}

void show(const ProgressState& state) {
  if (currentSink()) currentSink()(state);
}

}  // namespace

ProgressSinkGuard::ProgressSinkGuard(ProgressSink sink) : previous_(std::move(currentSink())) {
  currentSink() = std::move(sink);
}

ProgressSinkGuard::~ProgressSinkGuard() {
  currentSink() = std::move(previous_);
}

WorkProgress::WorkProgress(gui::Window* owner, std::string caption, std::string text,
                           std::uint32_t total) {
  state_.owner = owner;
  state_.caption = std::move(caption);
  state_.text = std::move(text);
  // A total of 0 becomes 1, so a sink can divide by it.
  state_.total = std::max<std::uint32_t>(total, 1);
  show(state_);
}

WorkProgress::~WorkProgress() {
  // The last call carries open as false, which tells the sink to close.
  state_.open = false;
  show(state_);
}

void WorkProgress::update(std::uint32_t count) {
  state_.count = count;
  show(state_);
}

void WorkProgress::update(std::uint32_t count, std::string text) {
  state_.text = std::move(text);
  update(count);
}

}  // namespace radio
