// K_FIELDS_VO: the layout of the field order: the included fields (left) and the excluded ones
// (right) as report lists, the buttons that move fields between and within them, Standard, OK and
// the callsign marking box. Modal.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_FIELDS_VO : public gui::DataDialog {
 public:
  explicit K_FIELDS_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& fieldOrderLayout();

}  // namespace config
