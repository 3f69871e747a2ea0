#include "framework/controls/formdialogwindow.h"

#include "framework/controls/ownerdraw.h"
#include "platform/gui/event_loop.h"

namespace framework {

std::int64_t FORMDIALOGWINDOW_DISPATCH(gui::FormSurface& surface, const gui::Message& m,
                                       const gui::FormSurface::BaseDispatch& base) {
  switch (m.msg) {
    case gui::WM_COMMAND:
      if (m.wParam != std::uint64_t(gui::IDCANCEL)) break;
      // Esc's Cancel goes to the form window (the surface's owner is the form frame, whose owner
      // is the form). The surface then handles it as a dialog only: handing it up again would
      // give the form the command twice.
      if (gui::Window* frame = surface.owner())
        if (gui::Window* form = frame->owner()) gui::sendMessage(*form, m.msg, m.wParam, m.lParam);
      return surface.alive() ? surface.dialogDispatch(m) : 0;
    case gui::WM_DRAWITEM:
    case gui::WM_MEASUREITEM:
    case gui::WM_INITMENUPOPUP:
      if (OWNERDRAW(m)) return 1;
      break;
    default:
      break;
  }
  return base(m);
}

void replaceFormSurfaceDispatch() {
  gui::FormSurface::setClassDispatch(FORMDIALOGWINDOW_DISPATCH);
}

}  // namespace framework
