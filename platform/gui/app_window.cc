/*
 * Gives the app window its class name, built on first use.
 */
#include "platform/gui/app_window.h"

namespace gui {

xbase::Symbol AppWindow::className() const {
  static const xbase::Symbol name("APPWINDOW");
  return name;
}

}  // namespace gui
