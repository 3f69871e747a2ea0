#include "shell/window_placement.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/tokens.h"
#include "platform/gui/toolbar.h"
#include "platform/xbase/numbers.h"
#include "settings/config_file.h"

namespace shell {

std::string storedPlacement(std::string_view key) {
  return settings::configFile()->getString("WindowPos", key);
}

void applyStoredPlacement(gui::Window& shell, gui::Window& window, std::string_view key,
                          StoredMaximised whenMaximised) {
  std::string stored = storedPlacement(key);
  bool maximised = whenMaximised == StoredMaximised::kApply && framework::TOKEN(stored, 5) == "1";
  gui::Point origin;
  gui::Size size;
  if (!stored.empty()) {
    auto field = [&](int n) { return int(xbase::VAL(framework::TOKEN(stored, n))); };
    origin = {field(1), field(2)};
    size = {field(3), field(4)};
    gui::Size area = shell.canvasArea().size();
    if (size.height > area.height || size.width > area.width) shell.show(gui::SW_SHOWMAXIMIZED);
  }
  window.show(maximised ? gui::SW_SHOWMAXIMIZED : gui::SW_SHOWNORMAL);
  if (maximised) return;
  if (!stored.empty()) {
    gui::Size area = shell.canvasArea().size();
    // A size kept from a larger screen can exceed even the maximised shell: cut to the canvas,
    // or the top of a window placed by its lower-left corner, its caption, lies out of reach.
    size = {std::min(size.width, area.width), std::min(size.height, area.height)};
    // A negative origin (edited by hand) would put the window partly out of the canvas.
    if (origin.x < 0 || origin.y < 0 || origin.y + size.height > area.height ||
        origin.x + size.width > area.width)
      origin = {0, 0};
    // Size before origin: the origin is the lower-left corner, which a later resize would move.
    window.setFrameSize(size);
    window.setOrigin(origin);
  }
  cascadeOverOpenDocuments(shell, window);
}

void cascadeOverOpenDocuments(gui::Window& shell, gui::Window& window) {
  if (!window.alive() || !window.isChild() || window.zoomed() || window.iconic()) return;
  std::vector<gui::Point> taken;
  for (gui::Window* other : shell.ownedWindows())
    if (other != &window && other->alive() && other->isChild() && other->isVisible() &&
        !other->iconic() && !dynamic_cast<gui::ToolBar*>(other))
      taken.push_back(other->frameRect().topLeft());
  const gui::Size area = shell.canvasArea().size();
  gui::Rect frame = window.frameRect();
  // Every open document can push it on once; more steps would only go round again.
  for (std::size_t step = 0; step < taken.size(); ++step) {
    if (std::find(taken.begin(), taken.end(), frame.topLeft()) == taken.end()) break;
    frame.left += kCascadeStep;
    frame.top += kCascadeStep;
    if (frame.left + frame.width > area.width || frame.top + frame.height > area.height)
      frame.left = frame.top = 0;
  }
  const gui::Rect now = window.frameRect();
  if (frame.topLeft() == now.topLeft()) return;
  const gui::Rect inner = window.rect();
  window.setRect({inner.left + frame.left - now.left, inner.top + frame.top - now.top, inner.width,
                  inner.height});
}

}  // namespace shell
