// VXM, the main menu of the shell: the command tree with its numbers, event names and captions
// (language text, else the built-in caption), the accelerators, and the commands that start grey
// until their window or service enables them. VELSHELL is the menu the shell carries.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/gui/menus.h"

namespace shell {

// One command of the tree, as it is built (pop-ups included, separators not).
struct VxmEntry {
  int id;
  int textNumber;            // 0: the caption is fixed
  std::string_view caption;  // built-in caption
  std::string_view event;
  bool popup = false;
};

// Every command and pop-up in layout order.
std::span<const VxmEntry> vxmEntries();

// A new main menu: the tree, its help texts, the accelerator table, the initial grey commands.
std::shared_ptr<gui::Menu> VXM();
// The shell's menu.
inline std::shared_ptr<gui::Menu> VELSHELL() {
  return VXM();
}

}  // namespace shell
