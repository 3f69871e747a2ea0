#include "platform/gui/desktop.h"

#include <algorithm>
#include <unordered_map>

#include "internal/desktop_state.h"
#include "platform/gui/event_loop.h"

namespace gui {

namespace detail {
namespace {

std::unordered_map<Handle, Window*>& handles() {
  static std::unordered_map<Handle, Window*> map;
  return map;
}

std::unordered_map<const Window*, std::shared_ptr<Window>>& kept() {
  static std::unordered_map<const Window*, std::shared_ptr<Window>> map;
  return map;
}

}  // namespace

Desktop& desktop() {
  static Desktop d;
  return d;
}

void registerHandle(Handle h, Window* w) {
  handles()[h] = w;
}
void unregisterHandle(Handle h) {
  handles().erase(h);
}

void keepAlive(std::shared_ptr<Window> window) {
  if (window->alive()) kept()[window.get()] = std::move(window);
}

void release(Window* window) {
  auto it = kept().find(window);
  if (it == kept().end()) return;
  // Moved out first: the window's destructor may release others and rehash the map.
  std::shared_ptr<Window> last = std::move(it->second);
  kept().erase(it);
}

}  // namespace detail

Window* findWindow(Handle h) {
  auto& map = detail::handles();
  auto it = map.find(h);
  return it == map.end() ? nullptr : it->second;
}

std::vector<Window*> topLevelWindows() {
  return detail::desktop().topLevel;
}

namespace {
void collect(Window* w, std::vector<Window*>& out) {
  out.push_back(w);
  for (Window* child : w->ownedWindows()) collect(child, out);
}
}  // namespace

std::vector<Window*> allWindows() {
  std::vector<Window*> out;
  for (Window* w : detail::desktop().topLevel) {
    if (!w->owner()) collect(w, out);
  }
  return out;
}

Window* activeWindow() {
  return detail::desktop().active;
}
Window* focusWindow() {
  return detail::desktop().focus;
}

void setCapture(Window& w) {
  auto& d = detail::desktop();
  if (!w.alive() || d.capture == &w) return;
  Window* old = d.capture;
  d.capture = &w;
  if (old) sendMessage(*old, WM_CAPTURECHANGED, 0, std::int64_t(w.handle()));
}

void releaseCapture() {
  auto& d = detail::desktop();
  Window* old = d.capture;
  d.capture = nullptr;
  if (old && old->alive()) sendMessage(*old, WM_CAPTURECHANGED, 0, 0);
}

Window* captureWindow() {
  return detail::desktop().capture;
}

Point cursorPos() {
  return detail::desktop().cursor;
}
void setCursorPos(Point p) {
  detail::desktop().cursor = p;
}
CursorShape cursorShape() {
  return detail::desktop().cursorShape;
}
void setCursorShape(CursorShape shape) {
  detail::desktop().cursorShape = shape;
}

void destroyAllWindows() {
  // Unowned top-level windows take everything they own with them. Handles, not pointers, are
  // kept between steps: one window's destruction may end others.
  std::vector<Handle> roots;
  for (Window* w : detail::desktop().topLevel)
    if (!w->owner()) roots.push_back(w->handle());
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (Window* w = findWindow(*it)) w->destroy();
}

Size screenSize() {
  return detail::desktop().screen;
}
void setScreenSize(Size size) {
  detail::desktop().screen = size;
}

}  // namespace gui
