// The focus a grid page hands its grid when it is repainted.
#pragma once

namespace gui {
class Window;
}

namespace browse {

// Gives `grid` the keyboard focus when `page` is repainted (WM_PAINT) while the focus lies
// nowhere, in the page, or on a window the page lies in (the editor, its tab control). A screen
// repaints a page under other windows and beside other controls, and the grid must not take the
// focus from them: a find window or dialog over the editor, the toolbar's search box. No-op for
// a null grid or a hidden page.
void focusGridOnRepaint(gui::Window& page, gui::Window* grid);

}  // namespace browse
