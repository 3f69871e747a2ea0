// The focus a grid page hands its grid when it is repainted.
#pragma once

namespace gui {
class Window;
}

namespace browse {

// Gives `grid` the keyboard focus when `page` is repainted (WM_PAINT), unless the focus lies in
// another window: a screen repaints a window covered by another one (a find window opened over
// an editor), and the grid must not pull its window back in front. No-op for a null grid or a
// hidden page.
void focusGridOnRepaint(gui::Window& page, gui::Window* grid);

}  // namespace browse
