/*
 * Answers questions about windows by walking the owner chain, the owned-window list or the call
 * stack, and keeps no state between calls. Centring combines the screen metrics with the window's
 * own size; the caller test reduces a frame name to its class and leaves inheritance to the class
 * registry.
 */
#include "framework/window_helpers.h"

#include <string>
#include <vector>

#include "platform/gui/desktop.h"
#include "platform/gui/screen.h"
#include "platform/xbase/call_stack.h"
#include "platform/xbase/class_registry.h"

namespace framework {

gui::ShellWindow* GETSHELL(const gui::Window* window) {
  if (!window) return nullptr;
  // Starting at the owner is what leaves the window itself out, even when it is a shell.
  for (gui::Window* w = window->owner(); w; w = w->owner()) {
    if (auto* shell = dynamic_cast<gui::ShellWindow*>(w)) return shell;
  }
  return nullptr;
}

int GETSCREENX() {
  return gui::systemMetric(gui::SM_CXSCREEN);
}

int GETSCREENY() {
  return gui::systemMetric(gui::SM_CYSCREEN);
}

int GETCAPTIONY() {
  return gui::systemMetric(gui::SM_CYCAPTION);
}

int GETFRAMEY() {
  return gui::systemMetric(gui::SM_CYFRAME);
}

int GETMENUY() {
  return gui::systemMetric(gui::SM_CYMENU);
}

bool CENTERWINDOW(gui::Window* window) {
  if (!window || !window->alive()) return false;
  const gui::Size size = window->size();
  // Halving a negative difference would put an oversized window off the screen; centeredIn
  // keeps it at 0 instead.
  const gui::Point at = gui::centeredIn(size, {0, 0, GETSCREENX(), GETSCREENY()});
  window->setRect({at.x, at.y, size.width, size.height});
  window->invalidate();
  return true;
}

void EDITSETREADONLY(gui::Edit* edit) {
  if (edit) edit->setReadOnly(true);
}

void EDITSETREADWRITE(gui::Edit* edit) {
  if (edit) edit->setReadOnly(false);
}

xbase::Array GETALLCONTROLS(gui::Window* window) {
  xbase::Array controls;
  if (!window) return controls;
  for (gui::Window* w : window->ownedWindows()) {
    // ownedWindows also yields owned top-level windows, which this test drops.
    if (w->isChild()) controls.add(w->value());
  }
  return controls;
}

bool ISENABLED(const gui::Window* window) {
  // The handle must still lead back to this very object; a window no longer found under its handle
  // counts as not enabled.
  return window && gui::findWindow(window->handle()) == window && window->isEnabled();
}

bool CALLFROMSELF(const xbase::Object& object, std::string_view caller) {
  const std::size_t colon = caller.find(':');
  // A plain function name has no colon, and a leading colon would leave an empty class name;
  // "DLGWINDOW:CLOSE" goes on with "DLGWINDOW".
  if (colon == std::string_view::npos || colon == 0) return false;
  // The class or one of its registered ancestors; an unregistered class has only its own name.
  return xbase::isA(object, xbase::Symbol(caller.substr(0, colon)));
}

bool CALLFROMSELF(const xbase::Object& object) {
  const std::vector<std::string> stack = xbase::callStack();
  // The innermost frame is at the front, and front() needs a stack that is not empty.
  return !stack.empty() && CALLFROMSELF(object, stack.front());
}

}  // namespace framework
