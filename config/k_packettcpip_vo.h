// K_PACKETTCPIP_VO: the layout of the spot web page settings: the page's address, a proxy with
// its port, the polling interval in minutes, and Save. Enter moves the focus.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_PACKETTCPIP_VO : public gui::DataDialog {
 public:
  explicit K_PACKETTCPIP_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& spotWebPageLayout();

}  // namespace config
