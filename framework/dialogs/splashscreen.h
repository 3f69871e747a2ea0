// SPLASHSCREEN: the window the program shows first, while the start-up reads the configuration
// and opens the log. It stays above every window and ends itself three seconds after Show, by a
// window timer: when the start-up keeps the message loop busy longer, it ends as soon as the loop
// runs again. Nothing waits for it: the start-up goes on while it shows. GUI thread only.
#pragma once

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

  // Shows the window on top, starts its timer and lets it paint; returns at once.
  void Show(int command = gui::SW_SHOWNORMAL);

  void timer(std::uint32_t id) override;

 private:
  gui::Layout layout_;
};

}  // namespace framework
