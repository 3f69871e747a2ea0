// K_ROTOR_VO: the layout of the rotor settings: the six rotor interfaces (values 0 to 5), the
// rotor program's path with a browse button, and one set of serial controls that the two serial
// controllers share; OK. No cancel button.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_ROTOR_VO : public gui::DataDialog {
 public:
  explicit K_ROTOR_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& rotorSettingsLayout();

}  // namespace config
