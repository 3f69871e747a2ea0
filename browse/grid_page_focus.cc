#include "browse/grid_page_focus.h"

#include "platform/gui/desktop.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/window.h"

namespace browse {

namespace {

// The window the page lies in: the shell's document window, or the top-level one.
gui::Window& frameOf(gui::Window& page) {
  gui::Window* w = &page;
  while (w->isChild() && w->owner() && !dynamic_cast<gui::ShellWindow*>(w->owner())) w = w->owner();
  return *w;
}

}  // namespace

void focusGridOnRepaint(gui::Window& page, gui::Window* grid) {
  if (!grid || !page.isVisible()) return;
  const gui::Window* focus = gui::focusWindow();
  if (focus && !focus->isWithin(frameOf(page))) return;
  grid->setFocus();
}

}  // namespace browse
