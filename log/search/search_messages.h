// The boxes that name a table or index the log search could not open, read or write, and why a
// search definition was not saved.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/window.h"

namespace logsearch {

void reportUnusableFile(gui::Window* owner, const std::string& file);
// The search was not saved: the table lacks the fields `missing`; the entries `unstorable` hold
// characters it cannot keep.
void reportRefusedSave(gui::Window* owner, const std::string& file,
                       const std::vector<std::string>& missing,
                       const std::vector<std::string>& unstorable);

}  // namespace logsearch
