// Typed events built on native messages, as the default procedure hands them to a window's event
// handlers. Each keeps the native message, so a handler can still read what it carried.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/geometry.h"
#include "platform/gui/messages.h"
#include "platform/xbase/symbol.h"

namespace gui {

// WM_KEYDOWN / WM_KEYUP and their Alt (WM_SYS...) forms.
struct KeyEvent {
  Message message;
  int keyCode() const { return static_cast<int>(message.wParam); }  // virtual key
  bool released() const { return message.msg == WM_KEYUP || message.msg == WM_SYSKEYUP; }
  bool withAlt() const { return message.msg == WM_SYSKEYDOWN || message.msg == WM_SYSKEYUP; }
};

// Mouse-button and mouse-move messages.
struct MouseEvent {
  Message message;
  // Where the mouse was, in the window's canvas: framework convention, y up from the bottom edge.
  Point point;
  std::uint32_t keyState() const { return static_cast<std::uint32_t>(message.wParam); }  // MK_*
  bool rightButton() const {
    return message.msg == WM_RBUTTONDOWN || message.msg == WM_RBUTTONUP ||
           message.msg == WM_RBUTTONDBLCLK;
  }
};

class MenuItem;

// A chosen menu item (WM_COMMAND from a menu, an accelerator or a context menu).
struct MenuCommandEvent {
  enum class Source { kMenu, kAccelerator, kContextMenu };
  int id = 0;
  xbase::Symbol name;              // the item's event name
  const MenuItem* item = nullptr;  // valid while the event is handled
  Source source = Source::kMenu;
};

class Window;

// A help request (WM_HELP): the window F1 was pressed in and that window's own help context
// (HELPCONTEXT of its hyperlabel; empty when it has none).
struct HelpRequestEvent {
  Window* window = nullptr;
  std::string helpContext;
};

}  // namespace gui
