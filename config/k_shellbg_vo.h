// K_SHELLBG_VO: the layout of the shell background choice: gray, gradient or an own picture
// (radio buttons in one group) with the picture's file name, and OK. Modal.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_SHELLBG_VO : public gui::DataDialog {
 public:
  explicit K_SHELLBG_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& shellBackgroundLayout();

}  // namespace config
