// The text of a tooltip: what a window answers when a tooltip asks for the text of one of its
// tools (the notification TTN_NEEDTEXTA). Tools of tool bars and tab controls take their own
// tips; other tools are controls, whose tooltip text counts, else, when the control says so, the
// description of its hyperlabel. GUI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/window.h"

namespace framework {

// What the tooltip tells of its tool.
struct ToolTipRequest {
  gui::Handle tool = gui::kNoHandle;  // the window the tooltip's current tool lies on
  std::uint64_t idFrom = 0;           // the tool: a command id, tab index, control id or handle
  bool idIsHandle = false;            // TTF_IDISHWND: idFrom is the control's handle
};

// The tip of `request` for `window`; "" for none (the tooltip then shows nothing). A tool-bar
// tip also shows the command's description in the status bar of a window that has a menu and a
// method STATUSMESSAGE.
std::string PROCESSTOOLTIP(gui::Window& window, const ToolTipRequest& request);

// A control's own tip: its TOOLTIPTEXT (the property, else its layout's tooltip), else, when its
// USEHLFORTOOLTIP is true, its hyperlabel's description.
std::string controlTip(gui::Window& control);

}  // namespace framework
