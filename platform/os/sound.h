// Beeps and tones. Everything goes to the installed sound sink: the Qt back end installs one that
// plays; without it a recording sink keeps the most recent calls so headless tests can read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace os {

// The standard beep types.
constexpr std::uint32_t kBeepSimple = 0xFFFFFFFF;
constexpr std::uint32_t kBeepDefault = 0;
constexpr std::uint32_t kBeepCritical = 16;
constexpr std::uint32_t kBeepQuestion = 32;
constexpr std::uint32_t kBeepExclamation = 48;
constexpr std::uint32_t kBeepAsterisk = 64;

// One clock tick, the length of the short signal tone.
constexpr int kToneTickMs = 55;

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  virtual void beep(std::uint32_t type) = 0;
  virtual void tone(int frequencyHz, int durationMs) = 0;
};

// Keeps the last `capacity` calls. Thread-safe.
class RecordingSoundSink : public SoundSink {
 public:
  struct Event {
    enum class Kind { kBeep, kTone } kind;
    std::uint32_t type = 0;  // kBeep
    int frequencyHz = 0;     // kTone
    int durationMs = 0;      // kTone
    bool operator==(const Event&) const = default;
  };

  explicit RecordingSoundSink(std::size_t capacity = 256) : capacity_(capacity) {}
  void beep(std::uint32_t type) override;
  void tone(int frequencyHz, int durationMs) override;
  std::vector<Event> events() const;
  void clear();

 private:
  void record(const Event& e);
  mutable std::mutex mutex_;
  std::deque<Event> events_;  // oldest first
  std::size_t capacity_;
};

// Sounds the beep `type` (one of the kBeep... values).
void messageBeep(std::uint32_t type);
// Sounds a tone.
void tone(int frequencyHz, int durationMs);

// The sink in use: the one installed last, else the process's recording sink.
SoundSink& soundSink();
RecordingSoundSink& defaultSoundSink();

// Installs `sink` (not owned) for the lifetime of the guard.
class SoundSinkGuard {
 public:
  explicit SoundSinkGuard(SoundSink& sink);
  ~SoundSinkGuard();
  SoundSinkGuard(const SoundSinkGuard&) = delete;
  SoundSinkGuard& operator=(const SoundSinkGuard&) = delete;

 private:
  SoundSink* previous_;
};

}  // namespace os
