// K_BANDPLAN_VO: the layout of the band plan editor: the band grid and the mode grid side by side
// under their labels, the buttons to add and delete bands and modes, sort, restore the default
// plan and save. Modal. K_BANDPLAN gives it its behaviour.
#pragma once

#include "framework/grid/brwbbrowser.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_BANDPLAN_VO : public gui::DataDialog {
 public:
  explicit K_BANDPLAN_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }

  framework::BRWBBROWSER* BRWLIMITS = nullptr;        // the bands
  framework::BRWBBROWSER* BRWMODEBANDPLAN = nullptr;  // the mode segments of the current band
};

const gui::LayoutSpec& bandPlanLayout();

}  // namespace config
