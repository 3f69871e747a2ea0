// What the CAT links to outside rig-control programs share: a hidden window owned by the shell
// that owns the poll timer and receives its ticks, the two windows readings go to, and the
// timer operations of the link contract. A tick stops the timer, reads the mode, then the
// frequency, and starts it again, so ticks never pile up behind a slow answer. The program's
// own reads and sends are the subclass's. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/veltimer.h"
#include "framework/windows/dtawindow.h"
#include "shell/winshell_cat.h"
#include "station/cat/cat_windows.h"

namespace station::links {

class RigProgramLink : public framework::DTAWINDOW, public shell::CatLink {
 public:
  static constexpr std::uint32_t kPollIntervalMs = 3000;  // until a window sets its own

  RigProgramLink(gui::Window* owner, const gui::LayoutSpec* layout);
  ~RigProgramLink() override;

  void putCallInput(gui::Window* window) override { windows_.putCallInput(window); }
  void removeCallInput() override { windows_.removeCallInput(); }
  void putTransceiver(gui::Window* window) override { windows_.putTransceiver(window); }
  void removeTransceiver() override { windows_.removeTransceiver(); }
  // STARTTIMER: nothing before the timer was made.
  void startTimer() override;
  // STOPTIMER: without force the timer keeps running while the shell reports a QSO entry
  // window or a manual transceiver window as open.
  void stopTimer(bool force) override;
  void putInterval(std::uint16_t milliseconds) override;

  // The window's timer event stays callable beside the accessor.
  using gui::Window::timer;
  framework::VELTIMER* timer() const { return timer_.get(); }
  const cat::CatWindows& windows() const { return windows_; }

  std::int64_t dispatch(const gui::Message& m) override;

 protected:
  // Made (stopped, kPollIntervalMs) once the program was reached.
  void makeTimer();
  void deliver(const cat::CatReading& reading) const { windows_.deliver(reading); }
  // Stops the timer and leaves the shell's child registry; the windows are forgotten.
  void endWindow();

 private:
  cat::CatWindows windows_;
  std::shared_ptr<framework::VELTIMER> timer_;
};

}  // namespace station::links
