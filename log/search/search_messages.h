// The boxes that name a table or index the log search could not open, read or write, and the
// fields a definitions table lacks for a search to be saved.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/window.h"

namespace logsearch {

void reportUnusableFile(gui::Window* owner, const std::string& file);
void reportMissingFields(gui::Window* owner, const std::string& file,
                         const std::vector<std::string>& fields);

}  // namespace logsearch
