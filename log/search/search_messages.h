// The box that names a table or index the log search could not open, read or write.
#pragma once

#include <string>

#include "platform/gui/window.h"

namespace logsearch {

void reportUnusableFile(gui::Window* owner, const std::string& file);

}  // namespace logsearch
