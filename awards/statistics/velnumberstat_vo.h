// VELNUMBERSTAT_VO: the layout of the numeric statistics dialog: the band list, the five
// category boxes with their worked and confirmed counts, the mode, the file and confirmed-only
// options, the status line and the Start button. Modal. Reactions belong to VELNUMBERSTAT.
#pragma once

#include "framework/windows/dlgwindow.h"
#include "platform/gui/layout.h"

namespace awards::statistics {

class VELNUMBERSTAT_VO : public framework::DLGWINDOW {
 public:
  explicit VELNUMBERSTAT_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  // The control of that name; null when there is none.
  gui::Window* control(const char* name) const { return layout_.control(xbase::Symbol(name)); }
  const gui::Layout& layout() const { return layout_; }

 protected:
  gui::Layout layout_;
};

void registerNumberStatLayout();

}  // namespace awards::statistics
