// K_VOREIN_VO: the layout of the search and beep defaults: a search box and a beep box per kind of
// look-up, the band list, the mode switch, the sound list and Save. Modal; Enter moves to the
// next control.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_VOREIN_VO : public gui::DataDialog {
 public:
  explicit K_VOREIN_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& searchDefaultsLayout();

}  // namespace config
