// The window tree as a whole: creating windows, finding them by handle, the top-level windows in
// z-order, the active window and the focus, the screen. GUI thread only.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/gui/geometry.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handle.h"

namespace gui {

namespace detail {
// Keeps a created window alive until it is destroyed.
void keepAlive(std::shared_ptr<Window> window);
}  // namespace detail

// Makes a window of class T (constructor arguments `args`, the owner first) and keeps it alive
// until it is destroyed. The result may be dropped; a caller that reads the window after it may
// have been destroyed (a modal dialog's result) holds on to it.
template <typename T, typename... A>
std::shared_ptr<T> create(A&&... args) {
  auto window = std::make_shared<T>(std::forward<A>(args)...);
  detail::keepAlive(window);
  return window;
}

// The live window with handle `h`; null for kNoHandle and for a destroyed window.
Window* findWindow(Handle h);
// Top-level windows in z-order, bottom first.
std::vector<Window*> topLevelWindows();
// Every live window, owners before what they own.
std::vector<Window*> allWindows();
// The active top-level window; null when none.
Window* activeWindow();
// The window with the keyboard focus; null when none.
Window* focusWindow();

// Mouse capture: while a window has it, the mouse's messages go to it wherever the mouse is.
// Setting or releasing it sends WM_CAPTURECHANGED (lParam: the new holder) to the window losing it.
void setCapture(Window& w);
void releaseCapture();
Window* captureWindow();

// The mouse pointer: its position in screen pixels (top-left) and its shape.
enum class CursorShape { kArrow, kHourglass, kCross, kIBeam, kHand };
Point cursorPos();
void setCursorPos(Point p);
CursorShape cursorShape();
void setCursorShape(CursorShape shape);

// Destroys every window, topmost first (the test driver between tests, the end of the program).
void destroyAllWindows();

// The screen's size in pixels (1280x1024 unless set).
Size screenSize();
void setScreenSize(Size size);

}  // namespace gui
