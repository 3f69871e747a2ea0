// K_VARIOUS_VO: the layout of the various switches (times, previous QSOs, station choice, the
// frequency and mode server, the desktop's look, upper-case saving), which fields are copied from
// a previous QSO (radio buttons) and Save. Modal; Enter moves to the next control.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_VARIOUS_VO : public gui::DataDialog {
 public:
  explicit K_VARIOUS_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& variousLayout();

}  // namespace config
