// The shell's registered child of a class, asked by name so that any window offering GETCHILD
// (the shell, a test's stand-in) serves.
#pragma once

#include "platform/gui/window.h"
#include "platform/xbase/symbol.h"

namespace browse {

// The first registered child of exactly `className` that `shell` knows; null when `shell` is
// null, has no GETCHILD or knows none.
gui::Window* shellChild(gui::Window* shell, xbase::Symbol className);

// The status-bar message of the shell window `shell` (a gui::ShellWindow); nothing otherwise.
void setShellMessage(gui::Window* shell, const std::string& text);

}  // namespace browse
