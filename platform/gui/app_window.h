// APPWINDOW: a frame window on the screen, the base of the shell and of document windows.
#pragma once

#include "platform/gui/window.h"

namespace gui {

class AppWindow : public Window {
 public:
  explicit AppWindow(Window* owner = nullptr) : Window(owner, Kind::kTopLevel) {}
  xbase::Symbol className() const override;

 protected:
  // For document windows, which lie in their shell as children.
  AppWindow(Window* owner, Kind kind) : Window(owner, kind) {}
};

}  // namespace gui
