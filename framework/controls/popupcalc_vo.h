// _POPUPCALC: the layout of the popup calculator: the display DISPLAYZ (100), "SAVE/EXIT" and
// "QUIT", the 28 calculator keys and the memory label MEMTEXT (131), in a modal dialog
// "Calculator".
#pragma once

#include "platform/gui/dialog_window.h"
#include "platform/gui/layout.h"

namespace framework {

// The layout class keeps the system's name, "_POPUPCALC", as its class name; C++ reserves
// identifiers that begin with an underscore and a capital.
class POPUPCALC_VO : public gui::DialogWindow {
 public:
  explicit POPUPCALC_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* DISPLAYZ() const { return layout_.control(100); }
  gui::Window* MEMTEXT() const { return layout_.control(131); }
  const gui::Layout& layout() const { return layout_; }

 private:
  gui::Layout layout_;
};

}  // namespace framework
