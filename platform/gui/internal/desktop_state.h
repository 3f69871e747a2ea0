// The window tree's state behind desktop.h. Only the model's own code sees it (a private include
// path): outside code finds windows through desktop.h and cannot bypass what window.cc keeps
// consistent.
#pragma once

#include <vector>

#include "platform/gui/desktop.h"

namespace gui {

namespace detail {

// The tree's shared state; window.cc keeps it consistent.
struct Desktop {
  std::vector<Window*> topLevel;  // z-order, bottom first
  Window* active = nullptr;
  Window* focus = nullptr;
  Window* capture = nullptr;
  Point cursor;
  CursorShape cursorShape = CursorShape::kArrow;
  Size screen{1280, 1024};
  Handle nextHandle = 1;
};
Desktop& desktop();
void registerHandle(Handle h, Window* w);
void unregisterHandle(Handle h);
// Ends the keep-alive of a destroyed window; the object goes when its last holder lets go.
void release(Window* window);

}  // namespace detail

}  // namespace gui
