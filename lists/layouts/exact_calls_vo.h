// SPECIALCALLSIGN_VO: the layout of the special-callsign editor: the grid SPECIALCALLBROWSER
// over New and Delete, with the QSO update menu.
#pragma once

#include <span>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"

namespace lists {

std::span<const gui::ControlSpec> specialCallsignControls();

class SPECIALCALLSIGN_VO : public framework::DTAWINDOW {
 public:
  explicit SPECIALCALLSIGN_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
  framework::BRWBBROWSER* grid() const;
};

}  // namespace lists
