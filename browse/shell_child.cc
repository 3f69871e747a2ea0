/*
 * Reaches the shell through a plain window pointer: its children by the GETCHILD message, its
 * status bar by a cast to the shell class.
 */
#include "browse/shell_child.h"

#include "platform/gui/shell_window.h"
#include "platform/gui/status_bar.h"
#include "platform/xbase/object_model.h"

namespace browse {

gui::Window* shellChild(gui::Window* shell, xbase::Symbol className) {
  if (!shell) return nullptr;
  xbase::Value child =
      xbase::sendIfPresent(*shell, xbase::Symbol("GETCHILD"), {xbase::Value(className)});
  gui::Window* w = child.objectAs<gui::Window>();
  // A child that is no longer alive counts as none.
  return w && w->alive() ? w : nullptr;
}

void setShellMessage(gui::Window* shell, const std::string& text) {
  if (auto* s = dynamic_cast<gui::ShellWindow*>(shell))
    if (gui::StatusBar* bar = s->statusBar()) bar->setMessage(text);
}

}  // namespace browse
