/*
 * Supplies the model's system metrics and places windows in the middle of an area. systemMetric
 * reads the screen size at each call and uses constants for the frame parts; centerWindow passes
 * the container's size to centeredIn and moves the window there.
 */
#include "platform/gui/screen.h"

#include <algorithm>

#include "platform/gui/desktop.h"
#include "platform/gui/window.h"

namespace gui {

int systemMetric(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return screenSize().width;
    case SM_CYSCREEN:
      return screenSize().height;
    case SM_CYCAPTION:
      return 23;
    case SM_CYMENU:
      return 20;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    default:
      return 0;
  }
}

Point centeredIn(Size size, Rect area) {
  // A 200x100 size in a 640x480 area at 0,0 gives 220,190.
  return {area.left + std::max(0, (area.width - size.width) / 2),
          area.top + std::max(0, (area.height - size.height) / 2)};
}

void centerWindow(Window& w) {
  Size area = w.containerSize();
  Point p = centeredIn(w.size(), {0, 0, area.width, area.height});
  w.setRect({p.x, p.y, w.size().width, w.size().height});
}

}  // namespace gui
