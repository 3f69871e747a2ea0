// The layout of the QSL image editor (QSLIMAGEUPDATE_VO): the picture folder, the grid of the
// index and its buttons, with the reference editors' menu.
#pragma once

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"

namespace maintenance {

class QSLIMAGEUPDATE_VO : public framework::DTAWINDOW {
 public:
  explicit QSLIMAGEUPDATE_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
  framework::BRWBBROWSER* grid() const;
};

}  // namespace maintenance
