// The browse button of a folder edit in the settings dialogs.
#pragma once

#include "platform/gui/window.h"

namespace config {

// Opens the folder chooser owned by `dialog`, titled with language text `titleId`; a folder chosen
// becomes the text of `edit`, ending with its separator, and Cancel keeps the text. The program
// folder is the working folder again afterwards and `edit` gets the focus.
void browseFolderInto(gui::Window& dialog, gui::Window* edit, int titleId);

}  // namespace config
