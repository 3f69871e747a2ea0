// K_CAT_VO: the layout of the CAT settings: transceiver model with its Icom address and Yaesu
// poll, S-meter scaling, transverter offset, the serial port, the TRX-Manager, Ham Radio Deluxe
// and rigctld links, the general CAT switches, the mode substitutions button and Save. The data
// bits group holds the values "7" and "8", the stop bits group "0" (one) and "2" (two).
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_CAT_VO : public gui::DataDialog {
 public:
  explicit K_CAT_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& catSettingsLayout();

}  // namespace config
