// The browse button for a program file that the station link dialogs share.
#pragma once

#include "platform/gui/window.h"

namespace config {

// Shows the file-open dialog owned by `dialog` ("*.*", caption text `captionId`), puts the
// chosen file's full path into `edit` (cancelled: the edit keeps its text), sets the program
// folder as the working folder again and puts the focus into `edit`.
void browseProgram(gui::Window* dialog, gui::Window* edit, int captionId);

}  // namespace config
