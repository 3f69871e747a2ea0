// Accelerator tables: keys (alone or with Alt, Ctrl, Shift) that raise a command id as if its
// menu item had been chosen. A table belongs to a menu (menus.h); the loops translate key-down
// messages through the table of the menu in force before the focus window sees them (input.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gui {

struct KeyChord {
  int key = 0;  // virtual key
  bool alt = false;
  bool control = false;
  bool shift = false;
  bool operator==(const KeyChord&) const = default;
};

struct Accelerator {
  KeyChord chord;
  int commandId = 0;
};

class AcceleratorTable {
 public:
  // Appends; an earlier entry for the same chord wins, as in a resource table.
  void add(KeyChord chord, int commandId);
  // The command of `chord`; nothing when the table has none.
  std::optional<int> find(const KeyChord& chord) const;
  // The first chord of `commandId`; nothing when none.
  std::optional<KeyChord> chordOf(int commandId) const;
  const std::vector<Accelerator>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Accelerator> entries_;  // in the order added
};

// The key name as menus show it: "F11", "ALT+1", "ALT+F10", "CTRL+SHIFT+S", "DEL".
std::string keyName(const KeyChord& chord);

}  // namespace gui
