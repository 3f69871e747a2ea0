/*
 * Turns a flat table of rows into a menu tree, keeping a stack of open pop-ups whose top is the
 * parent of the next row.
 */
#include "platform/gui/menu_rows.h"

#include <string>
#include <vector>

namespace gui {

void buildMenu(Menu& menu, std::span<const MenuRow> rows) {
  std::vector<MenuItem*> open;
  auto parent = [&] { return open.empty() ? nullptr : open.back(); };
  for (const MenuRow& r : rows) {
    const Caption caption{r.text, std::string(r.caption)};
    switch (r.kind) {
      case MenuRow::Kind::kOpen:
        open.push_back(&menu.addPopup(parent(), r.id, xbase::Symbol(r.event), caption));
        break;
      case MenuRow::Kind::kItem:
        menu.addItem(parent(), r.id, xbase::Symbol(r.event), caption).helpContext =
            std::string(r.help);
        break;
      case MenuRow::Kind::kSeparator:
        menu.addSeparator(parent());
        break;
      case MenuRow::Kind::kClose:
        if (!open.empty()) open.pop_back();
        break;
    }
  }
  // enableItem goes by id and reaches the first item registered with it, so a grey row needs an id
  // of its own.
  for (const MenuRow& r : rows)
    if (r.grey) menu.enableItem(r.id, false);
}

}  // namespace gui
