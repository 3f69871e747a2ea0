// What the desktop plays for the model's beeps and tones (platform/os/sound.h): a beep is the
// desktop's ordinary beep; a tone sounds on the console's speaker where the program may drive
// it, and is the ordinary beep where no such sound device is found. GUI thread only.
#pragma once

#include "platform/os/sound.h"

namespace gui::qt {

class DesktopSoundSink : public os::SoundSink {
 public:
  void beep(std::uint32_t type) override;
  // Starts the tone and returns; a timer ends it after `durationMs`.
  void tone(int frequencyHz, int durationMs) override;
};

}  // namespace gui::qt
