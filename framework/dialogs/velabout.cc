/*
 * Completes the About box: the base class builds the layout, then the constructor fills the empty
 * row 108 and centres the window.
 */
#include "framework/dialogs/velabout.h"

#include "framework/window_helpers.h"

namespace framework {

VELABOUT::VELABOUT(gui::Window* owner, table::DbServer* server) : VELABOUT_VO(owner, server) {
  if (gui::Window* notice = layout().control(108)) notice->setCaption("Logbook for Linux");
  CENTERWINDOW(this);
}

xbase::Symbol VELABOUT::className() const {
  static const xbase::Symbol name("VELABOUT");
  return name;
}

}  // namespace framework
