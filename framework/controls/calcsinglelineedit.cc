#include "framework/controls/calcsinglelineedit.h"

#include <string_view>

#include "platform/gui/event_loop.h"

namespace framework {

xbase::Symbol CALCSINGLELINEEDIT::className() const {
  static const xbase::Symbol name("CALCSINGLELINEEDIT");
  return name;
}

std::int64_t CALCSINGLELINEEDIT::dispatch(const gui::Message& m) {
  gui::Window* dialog = owner();
  switch (m.msg) {
    case gui::WM_GETDLGCODE: {
      if (m.wParam != std::uint64_t(gui::VK_RETURN) || !dialog) break;
      // The dialog manager asks again for the character that follows the key; only the key acts.
      const auto* asked = reinterpret_cast<const gui::Message*>(m.lParam);
      if (!asked || asked->msg == gui::WM_KEYDOWN) gui::sendMessage(*dialog, gui::WM_CHAR, 13, 1);
      return 1;
    }
    case gui::WM_COMMAND:
      if (m.wParam != 27 || !dialog) break;
      gui::sendMessage(*dialog, gui::WM_COMMAND, gui::IDCANCEL);
      return 1;
    case gui::WM_CHAR: {
      const std::uint64_t c = m.wParam;
      if (c == 8 || (c >= '0' && c <= '9') || c == '.' || c == ',') {
        if (dialog) gui::sendMessage(*dialog, gui::WM_CHAR, c, 0);
        if (!alive()) return 1;
        break;
      }
      if (c < 0x80 && std::string_view("cC+*-/=").find(char(c)) != std::string_view::npos && dialog)
        gui::sendMessage(*dialog, gui::WM_CHAR, c, 1);
      return 1;
    }
    default:
      break;
  }
  return gui::SingleLineEdit::dispatch(m);
}

}  // namespace framework
