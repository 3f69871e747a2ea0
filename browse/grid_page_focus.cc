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
  // Taken from the page itself, the windows it lies in (the editor just activated, its tab
  // control after a page switch) and a page of the editor no longer shown. A window of its own
  // keeps it (the editor's export dialog, a find window over the editor), and so does a control
  // the operator sees beside the page (the toolbar's search box while a callsign is typed).
  if (focus && !focus->isWithin(page) && !page.isWithin(*focus) &&
      (&frameOf(*focus) != &frameOf(page) || focus->acceptsInput()))
    return;
  grid->setFocus();
}

}  // namespace browse
