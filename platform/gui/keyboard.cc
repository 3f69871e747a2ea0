/*
 * Keeps a held flag and a toggle flag for each key code in one static table, which the setters
 * change and the queries read. Codes outside 0 to 255 read as up and are ignored when set.
 */
#include "platform/gui/keyboard.h"

#include <array>

#include "platform/gui/messages.h"

namespace gui {
namespace {

struct Keys {
  std::array<bool, 256> down{};
  std::array<bool, 256> toggled{};
};

Keys& keys() {
  static Keys k;
  return k;
}

bool valid(int vk) {
  return vk >= 0 && vk < 256;
}

}  // namespace

std::uint16_t getKeyState(int vk) {
  if (!valid(vk)) return 0;
  return static_cast<std::uint16_t>((keys().down[vk] ? KEY_DOWN_BIT : 0) |
                                    (keys().toggled[vk] ? 1 : 0));
}

bool isKeyDown(int vk) {
  return valid(vk) && keys().down[vk];
}

void setKeyDown(int vk, bool down) {
  if (!valid(vk)) return;
  // Toggles only on the change from up to down, so auto-repeat while a key is held does not flip
  // it again.
  if (down && !keys().down[vk]) keys().toggled[vk] = !keys().toggled[vk];
  keys().down[vk] = down;
}

void setModifiersDown(bool shift, bool control, bool alt) {
  // Set directly: a state taken from the desktop toggles nothing.
  keys().down[VK_SHIFT] = shift;
  keys().down[VK_CONTROL] = control;
  keys().down[VK_MENU] = alt;
}

void releaseKeys() {
  keys().down = {};
}

void resetKeyboard() {
  keys() = Keys{};
}

}  // namespace gui
