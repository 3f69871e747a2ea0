// K_CONTEST_VO: the layout of the contest options: five switches, the contest whose points are
// counted (a drop-down list) and OK. Modal.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_CONTEST_VO : public gui::DataDialog {
 public:
  explicit K_CONTEST_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& contestLayout();

}  // namespace config
