// Menus as data: a static table of rows per menu, built by one generic builder, as a menu
// resource describes it: pop-ups opened and closed around their entries, separators, captions by
// language text number with the built-in caption as fallback (always the built-in one without a
// number), help contexts, and the entries that start grey.
#pragma once

#include <span>
#include <string_view>

#include "platform/gui/menus.h"

namespace gui {

struct MenuRow {
  enum class Kind { kOpen, kItem, kSeparator, kClose };
  Kind kind = Kind::kItem;
  int id = 0;
  int text = 0;  // language text number; 0: the caption is fixed
  std::string_view caption = {};
  std::string_view event = {};
  bool grey = false;
  std::string_view help = {};  // help-context text
};

// Appends the rows to `menu` in order, under the pop-up open at each row (the bar outside any;
// a close with no pop-up open is passed over), then greys the rows marked grey.
void buildMenu(Menu& menu, std::span<const MenuRow> rows);

// The rows of a table, by kind; a table's file brings them in with `using namespace`.
namespace menu_rows {

constexpr MenuRow popup(int id, int text, std::string_view caption, std::string_view event,
                        bool grey = false) {
  return {MenuRow::Kind::kOpen, id, text, caption, event, grey};
}
constexpr MenuRow entry(int id, int text, std::string_view caption, std::string_view event,
                        bool grey = false, std::string_view help = {}) {
  return {MenuRow::Kind::kItem, id, text, caption, event, grey, help};
}
constexpr MenuRow separator() {
  return {MenuRow::Kind::kSeparator};
}
constexpr MenuRow end() {
  return {MenuRow::Kind::kClose};
}

}  // namespace menu_rows

}  // namespace gui
