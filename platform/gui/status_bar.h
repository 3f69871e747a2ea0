// A shell's status bar as model state: a message area, items of fixed pixel width in the order
// created, each with an id symbol, a style and a text, an optional clock item that shows the
// model clock's local time or UTC whenever it is read, and the insert-mode indicator. GUI thread.
#pragma once

#include <string>
#include <vector>

#include "platform/xbase/symbol.h"

namespace gui {

class StatusBar {
 public:
  enum class ItemStyle { kPlain, kRaised };
  enum class ClockZone { kLocal, kUtc };
  struct Item {
    xbase::Symbol id;
    int width = 0;  // pixels
    ItemStyle style = ItemStyle::kPlain;
    std::string text;
    bool clock = false;
    ClockZone zone = ClockZone::kLocal;  // of the clock item
  };

  // Appends an item; false (and nothing added) when the id is already there.
  bool addItem(xbase::Symbol id, int width, ItemStyle style = ItemStyle::kPlain);
  // Appends the clock item (id CLOCK, default width): local time, or UTC by the system clock
  // whatever the time zone.
  void addClock(int width = 64, ClockZone zone = ClockZone::kLocal);
  // false when there is no item of that id (the clock's text cannot be set).
  bool setItemText(xbase::Symbol id, std::string text);
  // The item's text ("HH:MM:SS" for the clock, "HH:MM:SS UTC" for a UTC clock); "" for an
  // unknown id.
  std::string itemText(xbase::Symbol id) const;
  const std::vector<Item>& items() const { return items_; }

  const std::string& message() const { return message_; }
  void setMessage(std::string text) { message_ = std::move(text); }
  bool insertMode() const { return insertMode_; }
  void setInsertMode(bool on) { insertMode_ = on; }
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }

 private:
  const Item* find(xbase::Symbol id) const;

  std::vector<Item> items_;  // left to right
  std::string message_;
  bool insertMode_ = true;
  bool visible_ = true;
};

}  // namespace gui
