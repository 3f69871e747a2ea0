#include "framework/controls/popup_placement.h"

#include <algorithm>

namespace framework {

gui::Point popupPosition(gui::Rect field, gui::Rect screen, gui::Size popup) {
  const int fieldBottom = field.top + field.height;
  const int fieldRight = field.left + field.width;
  const int screenBottom = screen.top + screen.height;
  const int screenRight = screen.left + screen.width;
  int y = fieldBottom + 2;
  if (y + popup.height > screenBottom) y = field.top - 2 - popup.height;
  // Room neither below nor above: as low as the screen allows, clear of the field's height.
  if (y < screen.top) y = screenBottom - 2 - field.height - popup.height;
  y = std::max(y, screen.top);
  int x = field.left + 2;
  if (fieldRight - 2 + popup.width > screenRight) x = fieldRight - 2 - popup.width;
  x = std::max(x, screen.left);
  return {x, y};
}

}  // namespace framework
