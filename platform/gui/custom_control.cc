#include "platform/gui/custom_control.h"

#include "platform/gui/event_loop.h"

namespace gui {

CustomControl::CustomControl(Window* owner, int id, Point origin, Size size, std::uint32_t style,
                             bool dataAware)
    : Window(owner), style_(style), dataAware_(dataAware) {
  setControlId(id);
  setSize(size);
  setOrigin(origin);
}

xbase::Symbol CustomControl::className() const {
  static const xbase::Symbol name("CUSTOMCONTROL");
  return name;
}

void CustomControl::repaint() {
  if (!alive()) return;
  postMessage(*this, WM_ERASEBKGND);
  postMessage(*this, WM_PAINT);
}

}  // namespace gui
