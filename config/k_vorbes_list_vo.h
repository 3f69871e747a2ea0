// K_VORBES_LIST_VO: the layout of the default value list: a two-column report list of the kinds
// a field default can take, and OK. Modal.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_VORBES_LIST_VO : public gui::DataDialog {
 public:
  explicit K_VORBES_LIST_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& defaultKindListLayout();

}  // namespace config
