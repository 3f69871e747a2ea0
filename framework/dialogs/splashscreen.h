// SPLASHSCREEN: the window the program shows first, while the start-up reads the configuration
// and opens the log. It stays above every window and ends itself three seconds after Show, by a
// window timer: when the start-up keeps the message loop busy longer, it ends as soon as the loop
// runs again. GUI thread only.
#pragma once

#include <chrono>

#include "platform/gui/dialog_window.h"
#include "platform/gui/layout.h"

namespace framework {

class SPLASHSCREEN : public gui::DialogWindow {
 public:
  static constexpr std::uint32_t kTimerId = 1;
  static constexpr std::uint32_t kLifeMs = 3000;

  explicit SPLASHSCREEN(gui::Window* owner = nullptr);
  xbase::Symbol className() const override;

  const gui::Layout& layout() const { return layout_; }

  // Shows the window on top, starts its timer, lets it paint and then holds the start-up for
  // the pause (one second).
  void Show(int command = gui::SW_SHOWNORMAL);
  // The hold of Show; tests set none.
  static void setPause(std::chrono::milliseconds pause) { pause_ = pause; }

  void timer(std::uint32_t id) override;

 private:
  gui::Layout layout_;
  static inline std::chrono::milliseconds pause_{1000};
};

}  // namespace framework
