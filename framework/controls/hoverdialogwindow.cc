/*
 * Turns the Cancel command into a close message to the dialog itself and offers other messages to
 * OWNERDRAW before the base.
 */
#include "framework/controls/hoverdialogwindow.h"

#include "framework/controls/ownerdraw.h"
#include "platform/gui/event_loop.h"

namespace framework {

xbase::Symbol HOVERDIALOGWINDOW::className() const {
  static const xbase::Symbol name("HOVERDIALOGWINDOW");
  return name;
}

std::int64_t HOVERDIALOGWINDOW::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_COMMAND && m.wParam == std::uint64_t(gui::IDCANCEL)) {
    gui::sendMessage(*this, gui::WM_CLOSE);
    // A dialog that survives the close message still gets Cancel through the base.
    if (!alive()) return 0;
  } else if (OWNERDRAW(m)) {
    return 1;
  }
  return gui::DialogWindow::dispatch(m);
}

}  // namespace framework
