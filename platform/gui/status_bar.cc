/*
 * Holds the bar's items and texts without drawing anything. Items are looked up by id through
 * find, and the clock's text is formatted afresh at each itemText call instead of being stored, so
 * a painter only has to ask again to show the current time.
 */
#include "platform/gui/status_bar.h"

#include <cstdio>

#include "platform/os/time_zone.h"
#include "platform/xbase/clock.h"

namespace gui {

const StatusBar::Item* StatusBar::find(xbase::Symbol id) const {
  for (const Item& i : items_)
    if (i.id == id) return &i;
  return nullptr;
}

bool StatusBar::addItem(xbase::Symbol id, int width, ItemStyle style) {
  if (find(id)) return false;
  items_.push_back({id, width, style, {}, false});
  return true;
}

void StatusBar::addClock(int width, ClockZone zone) {
  static const xbase::Symbol clock("CLOCK");
  // A plain item that already uses the id CLOCK also keeps the clock out, since ids stay unique.
  if (!find(clock)) items_.push_back({clock, width, ItemStyle::kPlain, {}, true, zone});
}

bool StatusBar::setItemText(xbase::Symbol id, std::string text) {
  auto* item = const_cast<Item*>(find(id));
  if (!item || item->clock) return false;
  item->text = std::move(text);
  return true;
}

std::string StatusBar::itemText(xbase::Symbol id) const {
  const Item* item = find(id);
  if (!item) return {};
  if (!item->clock) return item->text;
  if (item->zone == ClockZone::kUtc) return os::utcClockText() + " UTC";
  xbase::LocalDateTime now = xbase::clock().localNow();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  return buf;
}

}  // namespace gui
