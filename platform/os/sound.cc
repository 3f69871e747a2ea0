#include "platform/os/sound.h"

#include <atomic>

namespace os {
namespace {

std::atomic<SoundSink*> gSink{nullptr};

}  // namespace

void RecordingSoundSink::beep(std::uint32_t type) {
  record({Event::Kind::kBeep, type, 0, 0});
}

void RecordingSoundSink::tone(int frequencyHz, int durationMs) {
  record({Event::Kind::kTone, 0, frequencyHz, durationMs});
}

void RecordingSoundSink::record(const Event& e) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(e);
  while (events_.size() > capacity_) events_.pop_front();
}

std::vector<RecordingSoundSink::Event> RecordingSoundSink::events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {events_.begin(), events_.end()};
}

void RecordingSoundSink::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.clear();
}

RecordingSoundSink& defaultSoundSink() {
  static RecordingSoundSink sink;
  return sink;
}

SoundSink& soundSink() {
  SoundSink* s = gSink.load();
  return s ? *s : defaultSoundSink();
}

void messageBeep(std::uint32_t type) {
  soundSink().beep(type);
}

void tone(int frequencyHz, int durationMs) {
  soundSink().tone(frequencyHz, durationMs);
}

SoundSinkGuard::SoundSinkGuard(SoundSink& sink) : previous_(gSink.exchange(&sink)) {}

SoundSinkGuard::~SoundSinkGuard() {
  gSink.store(previous_);
}

}  // namespace os
