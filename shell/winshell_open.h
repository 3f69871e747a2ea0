// The menu commands of the shell that open a window of another folder, made by class name with
// the shell as owner, and how each one shows it.
#pragma once

#include <span>
#include <string_view>

#include "platform/xbase/symbol.h"

namespace shell {

enum class Placement {
  kNormal,   // shown in normal state
  kCentred,  // the window's CENTER, then shown in normal state
  kStored,   // where its WindowPos key left it (window_placement.h)
};

struct OpenRow {
  std::string_view event;      // the menu item's event, also the handler's name
  std::string_view className;  // the window made
  Placement placement = Placement::kNormal;
  std::string_view key = {};    // the WindowPos key of kStored
  std::string_view mode = {};   // the window's method that sets its mode before it is shown
  bool singleInstance = false;  // greys its own item; the window enables it again on closing
  std::string_view after = {};  // the window's method called once it is shown
};

// Every command that only opens a window, in menu order.
std::span<const OpenRow> openRows();
// The row of `event`; null when it has none.
const OpenRow* openRowOf(xbase::Symbol event);

}  // namespace shell
