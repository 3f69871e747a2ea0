// The status bar as a control window along the bottom edge of its owner: it shows a StatusBar
// model (status_bar.h): the shell's when its owner is a shell with one, else a model of its own.
// From the left: the message area, taking what the items leave, then the items in order at their
// widths, a raised one in the pop-out style, plain ones sunken; the clock item shows the model
// clock's time and is repainted every second while the clock runs.
#pragma once

#include <string>

#include "platform/gui/status_bar.h"
#include "platform/gui/window.h"

namespace gui {

class StatusBarWindow : public Window {
 public:
  static constexpr int kHeight = 20;
  static constexpr std::uint32_t kClockTimer = 1;

  explicit StatusBarWindow(Window* owner);
  xbase::Symbol className() const override;

  StatusBar& bar();
  // Places the bar along the bottom edge of the owner's canvas, its full width.
  void dock();
  // Starts or stops repainting the clock item every second.
  void startClock();
  void stopClock();
  bool clockRunning() const { return clock_; }

  // The message area and an item's part of the canvas; empty for an unknown id.
  Rect messageRect();
  Rect itemRect(xbase::Symbol id);

  void timer(std::uint32_t id) override;
  void expose(Canvas& canvas, Rect area) override;
  void destroy() override;

 private:
  StatusBar own_;
  bool clock_ = false;
};

}  // namespace gui
