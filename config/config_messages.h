// Messages the configuration dialogs share.
#pragma once

#include <string_view>
#include <system_error>

#include "platform/gui/window.h"

namespace config {

// Tells that `file` could not be written and why (a warning box owned by `owner`).
void reportWriteFailure(gui::Window* owner, std::string_view file, std::error_code error);

}  // namespace config
