#include "browse/grid_page_focus.h"

#include "platform/gui/desktop.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/window.h"

namespace browse {

namespace {

// The window a control lies in: the shell's document window, or the top-level one.
const gui::Window& frameOf(const gui::Window& control) {
  const gui::Window* w = &control;
  while (w->isChild() && w->owner() && !dynamic_cast<const gui::ShellWindow*>(w->owner()))
    w = w->owner();
  return *w;
}

}  // namespace

void focusGridOnRepaint(gui::Window& page, gui::Window* grid) {
  if (!grid || !page.isVisible()) return;
  const gui::Window* focus = gui::focusWindow();
  // A window of its own keeps it, also one the editor owns (its export dialog).
  if (focus && &frameOf(*focus) != &frameOf(page)) return;
  grid->setFocus();
}

}  // namespace browse
