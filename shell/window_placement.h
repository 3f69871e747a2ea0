// Where a window of the shell opens: the placement it stored under its key of the section
// WindowPos when it last closed ("x,y,width,height,maximised", written by SAVEWINCOORD in the
// framework's coordinates: the frame's lower-left origin in the shell's canvas and its outer
// size). GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/window.h"

namespace shell {

// The stored text of `key` in WindowPos of the active configuration; "" when there is none.
std::string storedPlacement(std::string_view key);

// Shows `window` where it was left. REQUIRES: `window` is built (and prepared) but not yet shown,
// and lies in `shell`'s canvas.
// - No stored text: the window is shown normally where its own constructor put it.
// - A stored size wider or higher than the shell's canvas maximises the shell first.
// - Fifth field "1": the window is shown maximised, stored origin and size are not applied
//   (with `maximised` kNever it is shown normally, as for "0").
// - Otherwise it is shown normally with the stored size, cut to the shell's canvas where it
//   still exceeds it, at the stored origin when that is not negative and the window then fits
//   the canvas, else at 0,0.
// - A window shown normally that would lie exactly over another open document of the shell
//   moves on as cascadeOverOpenDocuments does.
enum class StoredMaximised { kApply, kNever };
void applyStoredPlacement(gui::Window& shell, gui::Window& window, std::string_view key,
                          StoredMaximised maximised = StoredMaximised::kApply);

// Moves `window`, a document of `shell` shown normally, one step down and right (kCascadeStep)
// while its top-left corner lies on that of another visible document of the shell, so windows
// opened at the same place do not hide each other. A step that would carry the window past the
// canvas's right or bottom edge starts again at the canvas's top-left corner; a window with no
// free place stays on the last one tried. Maximised, minimised and top-level windows stay.
void cascadeOverOpenDocuments(gui::Window& shell, gui::Window& window);

inline constexpr int kCascadeStep = 24;

}  // namespace shell
