// The layouts of the twelve award result windows (ALLDIPLOM_VO ... ALLDIPLOMWAE_VO): the grid at
// the top, the entity line below it (with the QSO line and, for WAE, the points beside it in the
// matrix windows) and the status block with its counters at the bottom. The grid grows with the
// window; everything else keeps its distance to the bottom edge.
#pragma once

#include <memory>
#include <string_view>

#include "framework/windows/dtawindow.h"
#include "platform/gui/toolbar.h"

namespace awards {

// The layout of the layout class `layoutClass` (ALLDIPLOM_VO ...; any letter case); null when
// none.
const gui::LayoutSpec* resultLayout(std::string_view layoutClass);

// The layout part of a result window: the controls, the caption "Diplom", the award menu with
// its keys and the icon. The window class attaches its server.
class AwardResultLayout : public framework::DTAWINDOW {
 public:
  // REQUIRES: `layoutClass` names one of the twelve layouts.
  AwardResultLayout(gui::Window* owner, std::string_view layoutClass);
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
  gui::ToolBar* toolBar() const { return toolBar_.get(); }
  void resized() override;

 private:
  std::shared_ptr<gui::ToolBar> toolBar_;  // the menu's toolbar along the top edge
};

}  // namespace awards
