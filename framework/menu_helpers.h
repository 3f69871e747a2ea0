// Menu items by event name. The system refers to menu items only by the event name they were
// registered with; these turn names into command ids and states. Every item registered on a
// menu counts, the items of its pop-ups included, in registration order (gui::Menu::items(),
// the menu's item list itself). A null menu stands for a window without one: ids are 0, states
// FALSE, and nothing is changed. GUI thread only.
#pragma once

#include <span>

#include "platform/gui/menus.h"
#include "platform/xbase/symbol.h"

namespace framework {

// The command id of the first registered item with the event name; 0 when there is none.
int MENUGETID(const gui::Menu* menu, xbase::Symbol event);

// Enables (`enable` TRUE) or disables items by command id. With a non-empty `treat`: the items
// those names find (MENUGETID), in order, names without an item skipped; `leaveOut` is not used
// then. Otherwise every registered item with a command id other than 0, except those whose
// event name is in `leaveOut`.
void MENUENABLEALL(gui::Menu* menu, bool enable = true, std::span<const xbase::Symbol> treat = {},
                   std::span<const xbase::Symbol> leaveOut = {});

// Whether the state word of the name's command id is the checked flag alone: a checked item
// that is also grey is not checked here.
bool MENUISCHECKED(const gui::Menu* menu, xbase::Symbol event);
// Whether the state word of the name's command id is 0: enabled, not grey, not checked. A name
// without an item asks for command id 0.
bool MENUISENABLED(const gui::Menu* menu, xbase::Symbol event);

}  // namespace framework
