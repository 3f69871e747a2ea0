// K_ALLG_LIST_VO: the layout of the home-QTH list: a report list view over the home QTHs of all
// configurations with End and Copy. Modal.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_ALLG_LIST_VO : public gui::DataDialog {
 public:
  explicit K_ALLG_LIST_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& homeQthListLayout();

}  // namespace config
