/*
 * Routes the frame's menu commands and tracks which child window is active. Only childActivate
 * makes a child active; ownedLeaving clears activeChild_ when that child goes and calls
 * childActivate for a successor. menuEvent reads the same pointer, which does not own the child,
 * so it must be cleared before the child is freed.
 */
#include "platform/gui/shell_window.h"

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace gui {

xbase::Symbol ShellWindow::className() const {
  static const xbase::Symbol name("SHELLWINDOW");
  return name;
}

std::vector<Window*> ShellWindow::children() const {
  std::vector<Window*> out;
  for (Window* w : ownedWindows())
    if (w->isChild()) out.push_back(w);
  return out;
}

namespace {

bool callIfPresent(Window& w, xbase::Symbol name) {
  if (!xbase::hasMethod(w, name)) return false;
  xbase::send(w, name);
  return true;
}

bool isWindowClass(xbase::Symbol name) {
  static const xbase::Symbol window("WINDOW");
  // Walks up the base classes, so WINDOW itself and classes derived from it at any depth match.
  for (xbase::Symbol c = name; !c.empty(); c = xbase::baseClassOf(c))
    if (c == window) return xbase::isClassName(name);
  return false;
}

}  // namespace

void ShellWindow::menuEvent(const MenuCommandEvent& e) {
  if (e.source == MenuCommandEvent::Source::kContextMenu) {
    Window::menuEvent(e);
    return;
  }
  if (callIfPresent(*this, e.name)) return;
  if (isWindowClass(e.name)) {
    xbase::Value made = xbase::createInstance(e.name, {value()});
    if (auto* w = made.objectAs<Window>()) {
      static const xbase::Symbol show("SHOW");
      xbase::sendIfPresent(*w, show);
      return;
    }
  }
  if (Window* child = activeChild_) {
    // The strong reference keeps the child's memory valid should its own method end it.
    std::shared_ptr<Window> keep = child->weak_from_this().lock();
    if (callIfPresent(*child, e.name) || child->menuCommand(e)) return;
  }
  menuCommand(e);
}

void ShellWindow::childActivate(Window& child, bool takeFocus) {
  activateTopLevel(false);
  // Tested after activateTopLevel, so a child that is by then dead or owned elsewhere is not made
  // active.
  if (!child.alive() || child.owner() != this) return;
  child.toTop();
  if (activeChild_ != &child) {
    Window* old = activeChild_;
    activeChild_ = &child;
    auto wParam = std::uint64_t(old ? old->handle() : kNoHandle);
    auto lParam = std::int64_t(child.handle());
    if (old) sendMessage(*old, WM_MDIACTIVATE, wParam, lParam);
    // The old child's handler may have activated another child; this one then gets neither the
    // message nor the focus.
    if (activeChild_ == &child) sendMessage(child, WM_MDIACTIVATE, wParam, lParam);
  }
  Window* focus = focusWindow();
  if (takeFocus && activeChild_ == &child && !(focus && focus->isWithin(child))) child.takeFocus();
}

void ShellWindow::ownedLeaving(Window& w) {
  if (&w != activeChild_) return;
  // Cleared first, so childActivate finds no old child and does not send the leaving window a
  // second loss message.
  activeChild_ = nullptr;
  if (!w.destroying()) sendMessage(w, WM_MDIACTIVATE, w.handle(), 0);
  auto list = children();
  // children() lists bottom first, so the reverse walk meets the topmost candidate first.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (*it != &w && (*it)->isVisible() && (*it)->alive()) {
      childActivate(**it, activeWindow() == this);
      return;
    }
  }
}

}  // namespace gui
