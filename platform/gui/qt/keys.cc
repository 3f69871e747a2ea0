/*
 * Translates Qt keys into the numbers Windows key messages carry, keeping no state between calls.
 * A key goes through virtualKey first; isExtendedKey and typedChar take a virtual key, not the Qt
 * code, and keyParam packs the flags gathered in KeyBits into one value.
 */
#include "platform/gui/qt/keys.h"

#include <Qt>

#include "platform/gui/messages.h"

namespace gui::qt {

int virtualKey(int qtKey, bool keypad) {
  // The number pad's plus and minus have keys of their own; the main block's type characters.
  if (keypad && qtKey == Qt::Key_Plus) return VK_ADD;
  if (keypad && qtKey == Qt::Key_Minus) return VK_SUBTRACT;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  // The number pad's digits land here too, so its 5 gives the same '5' as the digit row.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  // Qt's function keys past F24 fall through to the switch and end as 0.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    default:
      return 0;
  }
}

bool isExtendedKey(int vk) {
  switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

// Releasing an arrow key (extended, no Alt) sets bits 0, 24, 30 and 31, which gives 0xC1000001;
// the 64-bit constants keep bit 31 from making the result negative.
std::int64_t keyParam(const KeyBits& bits) {
  std::int64_t p = 1;  // repeat count
  if (bits.extended) p |= 1LL << 24;
  if (bits.alt) p |= 1LL << 29;
  if (bits.release || bits.autoRepeat) p |= 1LL << 30;  // the key was down before
  if (bits.release) p |= 1LL << 31;
  return p;
}

std::uint32_t typedChar(int vk, std::uint32_t text, bool control) {
  // Control+C has vk 67 and gives 67 - 65 + 1 = 3, whatever `text` holds.
  if (control && vk >= 'A' && vk <= 'Z') return std::uint32_t(vk - 'A' + 1);
  // Desktops give the Delete key the text DEL; it types nothing, it deletes.
  if (text == 0x7F) return 0;
  return text;
}

}  // namespace gui::qt
