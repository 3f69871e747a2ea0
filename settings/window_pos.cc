#include "settings/window_pos.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/gui/desktop.h"
#include "platform/gui/shell_window.h"
#include "settings/config_file.h"

namespace settings {
namespace {

// The canvas size of the shell holding `window` (the shell itself for the shell).
gui::Size shellCanvas(const gui::Window& window) {
  for (const gui::Window* w = &window; w != nullptr; w = w->owner())
    if (dynamic_cast<const gui::ShellWindow*>(w) != nullptr) return w->canvasArea().size();
  return gui::screenSize();
}

}  // namespace

void SAVEWINCOORD(const gui::Window& window, std::string_view key) {
  if (window.iconic()) return;
  gui::Size shell = shellCanvas(window);
  gui::Size screen = gui::screenSize();
  gui::Point origin = window.origin();
  gui::Size size = window.frameSize();
  int x = std::max(origin.x, 0), y = std::max(origin.y, 0);
  int width = size.width, height = size.height;
  // A window beyond the screen's edge (on a second monitor) has no part left to cut to: it is
  // kept at its size, moved back onto the screen.
  if (x >= screen.width) x = std::max(screen.width - width, 0);
  if (y >= screen.height) y = std::max(screen.height - height, 0);
  if (x + width > screen.width) width = screen.width - x;
  if (y + height > screen.height) height = screen.height - y;
  if (key != "WinShell") {
    if (width >= shell.width) width = shell.width - 1;
    if (height >= shell.height) height = shell.height - 1;
  }
  std::string value = std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) +
                      "," + std::to_string(height) + (window.zoomed() ? ",1" : ",0");
  configFile()->writeString("WindowPos", key, value);
}

}  // namespace settings
