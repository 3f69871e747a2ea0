// K_MIXW_VO: the layout of the MixW link settings: the link switch, saving by MixW's save
// button, the MixW program's path with a browse button, the fourteen fields MixW may fill, OK.
// No cancel button.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_MIXW_VO : public gui::DataDialog {
 public:
  explicit K_MIXW_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& mixwSettingsLayout();

}  // namespace config
