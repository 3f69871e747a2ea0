// K_VORBES_VO: the layout of the field defaults: a row per entry field with its label, its kind
// button and its value edit, and Save. Modal; Enter moves to the next field.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_VORBES_VO : public gui::DataDialog {
 public:
  explicit K_VORBES_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& fieldDefaultsLayout();

}  // namespace config
