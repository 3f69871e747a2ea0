// Qt key events as the model's key messages: the Windows virtual-key code of a Qt key, the
// character a key stroke types, and the lParam bits (repeat count, extended key, context,
// previous state, transition) that handlers read.
#pragma once

#include <cstdint>

namespace gui::qt {

// The virtual key of Qt key `qtKey` (`keypad`: pressed on the number pad); 0 for a key the model
// keyboard has no code for (its character still arrives as WM_CHAR, as the test driver types such
// characters).
int virtualKey(int qtKey, bool keypad = false);

// Keys that lie outside the main block (arrows, Insert, Delete, Home, End, Page Up/Down).
bool isExtendedKey(int vk);

struct KeyBits {
  bool release = false;
  bool autoRepeat = false;  // key-down of a key already down
  bool alt = false;
  bool extended = false;
};
// The lParam of a key or character message.
std::int64_t keyParam(const KeyBits& bits);

// The character a key-down with `text` (the first code point Qt gives, 0 for none) types:
// with Control a letter types its control code, as the test driver types it; Delete types none.
std::uint32_t typedChar(int vk, std::uint32_t text, bool control);

}  // namespace gui::qt
