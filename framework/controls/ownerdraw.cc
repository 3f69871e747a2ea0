/*
 * Finds the HOVERBUTTON by the window handle in the draw request and lets it paint; other
 * messages, control types and windows give false and stay untouched.
 */
#include "framework/controls/ownerdraw.h"

#include "framework/controls/hoverbutton.h"
#include "platform/gui/desktop.h"

namespace framework {

bool OWNERDRAW(const gui::Message& m) {
  if (m.msg != gui::WM_DRAWITEM || m.lParam == 0) return false;
  const auto* item = reinterpret_cast<const gui::DrawItem*>(m.lParam);
  if (item->ctlType != gui::ODT_BUTTON) return false;
  auto* button = dynamic_cast<HOVERBUTTON*>(gui::findWindow(item->item));
  if (!button) return false;
  button->ONDRAWITEM(*item);
  return true;
}

}  // namespace framework
