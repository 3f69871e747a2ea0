// Menus built from a table of rows, as the menu resources of the browse windows describe them:
// pop-ups opened and closed around their entries, separators, captions by language text number
// with the built-in caption as fallback (always the built-in one without a number), and the
// entries that start grey.
#pragma once

#include <span>
#include <string_view>

#include "platform/gui/menus.h"

namespace browse {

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

// Appends the rows to `menu` in order, under the pop-up open at each row (the bar outside any),
// then greys the rows marked grey.
void buildMenu(gui::Menu& menu, std::span<const MenuRow> rows);

}  // namespace browse
