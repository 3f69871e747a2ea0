// DLGCOLORS_VO: the layout of the colour dialog: the mode group (text or background colour),
// three fields, three scroll bars and three value labels for red, green and blue, the sample
// label SLEFARBE and the buttons "Co&lor" and "&Ok". Modal; there is no cancel button.
#pragma once

#include "framework/windows/dlgwindow.h"
#include "platform/gui/buttons.h"
#include "platform/gui/layout.h"
#include "platform/gui/scrollbar.h"

namespace framework {

class DLGCOLORS_VO : public DLGWINDOW {
 public:
  explicit DLGCOLORS_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  const gui::Layout& layout() const { return layout_; }
  // The controls by name; null once the dialog has ended.
  gui::Window* control(const char* name) const { return layout_.control(xbase::Symbol(name)); }
  gui::RadioButtonGroup* modeGroup() const;
  gui::ScrollBar* scrollBar(const char* name) const;

 private:
  gui::Layout layout_;
};

}  // namespace framework
