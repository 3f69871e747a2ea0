/*
 * Keeps key chords paired with command ids and writes a chord out as menu text. Both lookups scan
 * one vector from the front, so the order of add() settles which entry answers when a chord or a
 * command appears twice.
 */
#include "platform/gui/accelerators.h"

#include "platform/gui/messages.h"

namespace gui {

void AcceleratorTable::add(KeyChord chord, int commandId) {
  entries_.push_back({chord, commandId});
}

std::optional<int> AcceleratorTable::find(const KeyChord& chord) const {
  for (const Accelerator& a : entries_)
    if (a.chord == chord) return a.commandId;
  return std::nullopt;
}

std::optional<KeyChord> AcceleratorTable::chordOf(int commandId) const {
  for (const Accelerator& a : entries_)
    if (a.commandId == commandId) return a.chord;
  return std::nullopt;
}

namespace {

std::string baseKeyName(int vk) {
  // The 24 function keys have consecutive codes, so VK_F1 + 10 gives 10 + 1, "F11".
  if (vk >= VK_F1 && vk < VK_F1 + 24) return "F" + std::to_string(vk - VK_F1 + 1);
  // Codes of digits and letters equal their ASCII characters, so the code is already the text.
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, char(vk));
  switch (vk) {
    case VK_BACK:
      return "BKSP";
    case VK_TAB:
      return "TAB";
    case VK_RETURN:
      return "ENTER";
    case VK_ESCAPE:
      return "ESC";
    case VK_SPACE:
      return "SPACE";
    case VK_PRIOR:
      return "PGUP";
    case VK_NEXT:
      return "PGDN";
    case VK_END:
      return "END";
    case VK_HOME:
      return "HOME";
    case VK_LEFT:
      return "LEFT";
    case VK_UP:
      return "UP";
    case VK_RIGHT:
      return "RIGHT";
    case VK_DOWN:
      return "DOWN";
    case VK_INSERT:
      return "INS";
    case VK_DELETE:
      return "DEL";
    case VK_ADD:
      return "NUM +";
    case VK_SUBTRACT:
      return "NUM -";
    default:
      return "#" + std::to_string(vk);
  }
}

}  // namespace

std::string keyName(const KeyChord& chord) {
  std::string name;
  // This fixed order keeps the texts alike: Ctrl, Shift and S read "CTRL+SHIFT+S".
  if (chord.control) name += "CTRL+";
  if (chord.alt) name += "ALT+";
  if (chord.shift) name += "SHIFT+";
  return name + baseKeyName(chord.key);
}

}  // namespace gui
