#include "platform/gui/qt/sound.h"

#include <QApplication>
#include <QTimer>

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace gui::qt {
namespace {

// The clock of the console speaker's timer.
constexpr int kSpeakerClockHz = 1193180;

// The console speaker, when this process may drive it; -1 otherwise.
int speaker() {
  static const int fd = [] {
    for (const char* device : {"/dev/console", "/dev/tty0"}) {
      const int f = ::open(device, O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (f < 0) continue;
      if (::ioctl(f, KIOCSOUND, 0) == 0) return f;
      ::close(f);
    }
    return -1;
  }();
  return fd;
}

}  // namespace

void DesktopSoundSink::beep(std::uint32_t) {
  QApplication::beep();
}

void DesktopSoundSink::tone(int frequencyHz, int durationMs) {
  const int fd = speaker();
  if (fd < 0 || frequencyHz <= 0 ||
      ::ioctl(fd, KIOCSOUND, static_cast<unsigned long>(kSpeakerClockHz / frequencyHz)) != 0) {
    QApplication::beep();
    return;
  }
  QTimer::singleShot(durationMs, [fd] { ::ioctl(fd, KIOCSOUND, 0); });
}

}  // namespace gui::qt
