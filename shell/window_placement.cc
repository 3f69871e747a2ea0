#include "shell/window_placement.h"

#include <memory>

#include "framework/tokens.h"
#include "platform/xbase/numbers.h"
#include "settings/config_file.h"

namespace shell {

std::string storedPlacement(std::string_view key) {
  return settings::configFile()->getString("WindowPos", key);
}

void applyStoredPlacement(gui::Window& shell, gui::Window& window, std::string_view key) {
  std::string stored = storedPlacement(key);
  bool maximised = framework::TOKEN(stored, 5) == "1";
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
  if (stored.empty() || maximised) return;
  gui::Size area = shell.canvasArea().size();
  if (origin.y + size.height > area.height || origin.x + size.width > area.width) origin = {0, 0};
  // Size before origin: the origin is the lower-left corner, which a later resize would move.
  window.setFrameSize(size);
  window.setOrigin(origin);
}

}  // namespace shell
