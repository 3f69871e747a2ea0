// K_FIELDCOLOR_VO: the layout of the entry field colours: a sample text per colour pair
// (selected, not selected, new callsign, logging clock) with its colour button, and OK. Modal.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_FIELDCOLOR_VO : public gui::DataDialog {
 public:
  explicit K_FIELDCOLOR_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& fieldColourLayout();

}  // namespace config
