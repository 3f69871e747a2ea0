// K_ALLG_VO: the layout of the general station settings: the own station and its home QTH, the
// validity period, the log folder and name, and the switches of language, date format, entry
// mode, distance unit, stored QRB and error tone. Modal; Enter moves to the next control.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_ALLG_VO : public gui::DataDialog {
 public:
  explicit K_ALLG_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  // The control of that name; null once the dialog has ended.
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& generalSettingsLayout();

}  // namespace config
