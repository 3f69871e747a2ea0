// Where document windows and the shell were last placed: one key per window in the section
// WindowPos of the active configuration, "x,y,width,height,maximised" (50,50,820,610,0): the
// window's frame, its origin as the window framework reports it (lower-left corner, y up, in the
// containing area) and its outer size.
#pragma once

#include <string_view>

#include "platform/gui/window.h"

namespace settings {

// Writes the window's placement under `key`, unless the window is minimised. The origin is
// raised to 0,0 at least and the size cut to the screen (a window wholly beyond the screen's
// right or top edge, as on a second monitor, is moved back onto it instead); a document window (any
// key but "WinShell") is also kept 1 pixel narrower and lower than the shell's canvas. The shell is
// the ShellWindow the window lies in (the screen when there is none). Writes through the INIFILE in
// the named store under VELMARINIFILE, else to the active configuration's file.
void SAVEWINCOORD(const gui::Window& window, std::string_view key);

}  // namespace settings
