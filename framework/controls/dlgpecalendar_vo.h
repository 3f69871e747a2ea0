// _DLGPECALENDAR: the layout of the calendar dialog: a modal dialog "Calendar" holding the
// calendar control CALENDAR (number 100).
#pragma once

#include "framework/controls/pecalendar.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/layout.h"

namespace framework {

// The layout class keeps the system's name, "_DLGPECALENDAR", as its class name; C++ reserves
// identifiers that begin with an underscore and a capital.
class DLGPECALENDAR_VO : public gui::DialogWindow {
 public:
  explicit DLGPECALENDAR_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  const gui::Layout& layout() const { return layout_; }
  PECALENDAR* calendar() const;

 private:
  gui::Layout layout_;
};

}  // namespace framework
