#include "browse/grid_page_focus.h"

#include "platform/gui/desktop.h"
#include "platform/gui/window.h"

namespace browse {

void focusGridOnRepaint(gui::Window& page, gui::Window* grid) {
  if (!grid || !page.isVisible()) return;
  const gui::Window* focus = gui::focusWindow();
  // Only from the page itself or the windows it lies in (the editor just activated, its tab
  // control after a page switch): a control beside the page keeps it (the toolbar's search box
  // while the operator types), and so does a window of its own (the editor's export dialog, a
  // find window over the editor).
  if (focus && !focus->isWithin(page) && !page.isWithin(*focus)) return;
  grid->setFocus();
}

}  // namespace browse
