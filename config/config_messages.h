// Messages the configuration dialogs share.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/gui/window.h"

namespace config {

// Tells that `file` could not be written and why (a warning box owned by `owner`).
void reportWriteFailure(gui::Window* owner, std::string_view file, std::error_code error);

// Refuses the first of `texts` that holds a character the configuration file cannot hold, with a
// box that names the character and the text; true when one was refused.
bool refuseUnstorableText(gui::Window* owner, std::span<const std::string> texts);

}  // namespace config
