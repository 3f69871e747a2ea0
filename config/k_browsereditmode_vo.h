// K_BROWSEREDITMODE_VO: the layout of the grids' edit mode: which key starts editing a cell
// (radio group EDITMODERBG, values "1" and "2"), where the caret stands then (SELECTIONMODERBG,
// "1" to "3") and OK. A plain modal dialog window without icon.
#pragma once

#include "platform/gui/dialog_window.h"
#include "platform/gui/layout.h"

namespace config {

class K_BROWSEREDITMODE_VO : public gui::DialogWindow {
 public:
  explicit K_BROWSEREDITMODE_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  const gui::Layout& layout() const { return layout_; }
  gui::Window* control(const char* name) const { return layout_.control(xbase::Symbol(name)); }

 private:
  gui::Layout layout_;
};

const gui::LayoutSpec& gridEditModeLayout();

}  // namespace config
