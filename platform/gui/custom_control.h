// CUSTOMCONTROL: a child control that paints itself and sees every message in DISPATCH.
// repaint() invalidates the whole control with background erase: it posts WM_ERASEBKGND and then
// WM_PAINT, so the paint runs after the current message, through DISPATCH like every event.
#pragma once

#include <cstdint>

#include "platform/gui/messages.h"
#include "platform/gui/window.h"

namespace gui {

class CustomControl : public Window {
 public:
  // The framework's six arguments: owner, control id, ORIGIN (lower-left, y up in the owner's
  // canvas), size, window style and whether it is data-aware.
  CustomControl(Window* owner, int id, Point origin, Size size, std::uint32_t style = 0,
                bool dataAware = false);
  xbase::Symbol className() const override;
  std::uint32_t style() const { return style_; }
  bool dataAware() const { return dataAware_; }

  // Invalidates the whole control; the paint comes with the posted messages.
  void repaint();

 private:
  std::uint32_t style_;
  bool dataAware_;
};

}  // namespace gui
