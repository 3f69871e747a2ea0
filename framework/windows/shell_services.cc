/*
 * Finds the shell interface by casting an owner that is still alive.
 */
#include "framework/windows/shell_services.h"

namespace framework {

ShellServices* shellServicesOf(gui::Window* owner) {
  return owner && owner->alive() ? dynamic_cast<ShellServices*>(owner) : nullptr;
}

}  // namespace framework
