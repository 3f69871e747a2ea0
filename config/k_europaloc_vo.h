// K_EUROPALOC_VO: the layout of the Europe locator map settings: the symbols and colour swatches
// of confirmed and worked squares, the colour and line width of the distance graphic, and the
// named regions with their corners. Modal. K_EUROPALOC gives it its behaviour.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_EUROPALOC_VO : public gui::DataDialog {
 public:
  explicit K_EUROPALOC_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& europeMapLayout();

}  // namespace config
