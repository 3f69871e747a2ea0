/*
 * Event names are turned into command ids first, and the menu is then queried or changed by id, so
 * items sharing an id share one answer. The null check is made before the menu is touched, in
 * stateIs for the two state queries.
 */
#include "framework/menu_helpers.h"

#include <algorithm>

namespace framework {
namespace {

bool stateIs(const gui::Menu* menu, xbase::Symbol event, std::uint32_t state) {
  return menu && menu->itemState(MENUGETID(menu, event)) == state;
}

}  // namespace

int MENUGETID(const gui::Menu* menu, xbase::Symbol event) {
  return menu ? menu->idOf(event) : 0;
}

void MENUENABLEALL(gui::Menu* menu, bool enable, std::span<const xbase::Symbol> treat,
                   std::span<const xbase::Symbol> leaveOut) {
  if (!menu) return;
  if (!treat.empty()) {
    for (xbase::Symbol name : treat)
      if (int id = MENUGETID(menu, name)) menu->enableItem(id, enable);
    return;
  }
  for (const gui::MenuItem* item : menu->items()) {
    // Exclusion goes by event name, the change below by command id.
    if (std::ranges::find(leaveOut, item->event()) != leaveOut.end()) continue;
    if (item->id() != 0) menu->enableItem(item->id(), enable);
  }
}

bool MENUISCHECKED(const gui::Menu* menu, xbase::Symbol event) {
  return stateIs(menu, event, gui::MF_CHECKED);
}

bool MENUISENABLED(const gui::Menu* menu, xbase::Symbol event) {
  return stateIs(menu, event, gui::MF_ENABLED);
}

}  // namespace framework
