// K_CAT_XLT_VO: the layout of the CAT mode substitutions: one upper-case edit of up to 8
// characters per transceiver mode and the one-digit frequency precision, with OK. Enter moves
// to the next control.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_CAT_XLT_VO : public gui::DataDialog {
 public:
  explicit K_CAT_XLT_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& catModesLayout();

}  // namespace config
