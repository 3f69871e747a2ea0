// A folder field's picker button: the folder chosen in the picker goes into the field with a
// trailing separator. GUI thread only.
#pragma once

#include <string>

#include "platform/gui/window.h"

namespace maintenance {

// Shows a folder picker titled `title` on `start`; a chosen folder (trimmed, not empty) gets a
// "\" unless it ends with a separator and becomes `field`'s text. Afterwards the program folder
// is the working folder again and `field` has the focus. True when a folder was chosen.
bool pickFolderInto(gui::Window& owner, gui::Window& field, const std::string& title,
                    const std::string& start);

}  // namespace maintenance
