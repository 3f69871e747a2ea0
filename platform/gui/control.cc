/*
 * Gives the controls their shared message handling. A font change travels as a message, so
 * setFont() reaches dispatch() and a derived class overriding dispatch() can see it too, while
 * colours are stored directly. What is not answered here goes on to Window::dispatch(), and
 * notifications go the other way, as WM_COMMAND to the owner.
 */
#include "platform/gui/control.h"

#include "platform/gui/spinner.h"

#include <cstring>

#include "platform/gui/event_loop.h"
#include "platform/xbase/strings.h"

namespace gui {

Control::Control(Window* owner, int id, std::uint32_t style) : Window(owner), style_(style) {
  setControlId(id);
}

void Control::setFont(FontHandle font, bool redraw) {
  sendMessage(*this, WM_SETFONT, font, redraw ? 1 : 0);
}

void Control::setTextColor(std::optional<std::uint32_t> color) {
  textColor_ = color;
  invalidate();
}

void Control::setBackground(std::optional<std::uint32_t> color) {
  background_ = color;
  invalidate();
}

// Sends nothing without an owner or once the control is no longer alive. The id takes the low word
// and the code the high one: id 5 with code 2 gives 0x00020005.
void Control::notifyOwner(std::uint32_t code) {
  if (Window* o = owner(); o && alive())
    sendMessage(*o, WM_COMMAND, MAKEWPARAM(std::uint32_t(controlId()), code),
                std::int64_t(handle()));
}

std::string messageText(std::int64_t lParam) {
  return lParam ? std::string(reinterpret_cast<const char*>(lParam)) : std::string();
}

// Only trailing blanks are ignored: "AB  " matches "AB", but " AB" does not.
bool sameItemValue(const xbase::Value& a, const xbase::Value& b) {
  if (a.isString() && b.isString()) return xbase::RTRIM(a.asString()) == xbase::RTRIM(b.asString());
  return a == b;
}

std::int64_t copyToBuffer(const std::string& text, std::uint64_t size, std::int64_t buffer) {
  // A size of 0 must leave here, as size - 1 below would wrap round to a huge count.
  if (size == 0 || buffer == 0) return 0;
  // One byte is kept for the NUL. With "aé" (3 bytes) and size 3, n starts at 2, inside the é, and
  // steps back to 1, so only "a" is copied.
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  // Never end inside a UTF-8 sequence.
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  char* out = reinterpret_cast<char*>(buffer);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return std::int64_t(n);
}

std::int64_t Control::dispatch(const Message& m) {
  switch (m.msg) {
    case WM_SETFONT:
      font_ = m.wParam;
      if (m.lParam) invalidate();
      return 0;
    case WM_SETTEXT: {
      std::int64_t r = Window::dispatch(m);
      invalidate();
      return r;
    }
    case WM_GETFONT:
      return std::int64_t(font_);
    case WM_GETTEXT:
      return copyToBuffer(windowText(), m.wParam, m.lParam);
    case WM_GETTEXTLENGTH:
      return std::int64_t(windowText().size());
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (focusOnClick() && acceptsInput() && !hasFocus()) setFocus();
      return Window::dispatch(m);
    case WM_KEYDOWN: {
      // The base handles the key first; that may end the control, hence the alive() test before a
      // spinner is looked up.
      std::int64_t r = Window::dispatch(m);
      // Up and Down in the buddy of a spinner with arrow keys move the spinner.
      if ((m.wParam == VK_UP || m.wParam == VK_DOWN) && alive())
        if (VerticalSpinner* s = spinnerOfBuddy(*this); s && (s->style() & UDS_ARROWKEYS))
          s->spin(m.wParam == VK_UP ? 1 : -1);
      return r;
    }
    default:
      return Window::dispatch(m);
  }
}

}  // namespace gui
