/*
 * Keeps an integer value inside a range and reports user moves to the owner. Keys arrive in
 * dispatch and become codes for scroll, which clamps the result and messages the owner only when
 * the value changed. SBM_SETPOS and SBM_SETRANGE go through setValue and setRange, which send
 * nothing, so an owner can adjust the bar from its own scroll handler without starting a loop.
 */
#include "platform/gui/scrollbar.h"

#include <algorithm>

#include "platform/gui/event_loop.h"

namespace gui {

ScrollBar::ScrollBar(Window* owner, int id, bool horizontal)
    : Window(owner), horizontal_(horizontal) {
  setControlId(id);
}

xbase::Symbol ScrollBar::className() const {
  static const xbase::Symbol name("SCROLLBAR");
  return name;
}

void ScrollBar::setRange(int min, int max) {
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  // std::clamp needs its low bound no higher than its high one, so the ends are ordered first. A
  // value of 80 under a new range 0 to 50 becomes 50.
  value_ = std::clamp(value_, min_, max_);
}

void ScrollBar::setValue(int v) {
  value_ = std::clamp(v, min_, max_);
}

bool ScrollBar::scroll(int code, int thumb) {
  int v = value_;
  switch (code) {
    case SB_LINEUP:
      v -= 1;
      break;
    case SB_LINEDOWN:
      v += 1;
      break;
    case SB_PAGEUP:
      v -= page_;
      break;
    case SB_PAGEDOWN:
      v += page_;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      v = thumb;
      break;
    case SB_TOP:
      v = min_;
      break;
    case SB_BOTTOM:
      v = max_;
      break;
    default:
      return false;
  }
  // With range 0 to 100, value 95 and page 10, SB_PAGEDOWN gives 105, clamped to 100; a second one
  // changes nothing and sends no message.
  v = std::clamp(v, min_, max_);
  if (v == value_) return false;
  value_ = v;
  if (Window* o = owner(); o && o->alive())
    sendMessage(*o, horizontal_ ? WM_HSCROLL : WM_VSCROLL,
                MAKEWPARAM(std::uint32_t(code), std::uint32_t(v)), std::int64_t(handle()));
  return true;
}

std::int64_t ScrollBar::dispatch(const Message& m) {
  switch (m.msg) {
    case WM_KEYDOWN:
      // A handled key returns 0 even when the value stayed put, so at the end of the range it
      // still does not reach Window::dispatch.
      switch (static_cast<int>(m.wParam)) {
        case VK_LEFT:
        case VK_UP:
          scroll(SB_LINEUP);
          return 0;
        case VK_RIGHT:
        case VK_DOWN:
          scroll(SB_LINEDOWN);
          return 0;
        case VK_PRIOR:
          scroll(SB_PAGEUP);
          return 0;
        case VK_NEXT:
          scroll(SB_PAGEDOWN);
          return 0;
        case VK_HOME:
          scroll(SB_TOP);
          return 0;
        case VK_END:
          scroll(SB_BOTTOM);
          return 0;
        default:
          break;
      }
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case SBM_SETPOS: {
      int old = value_;
      setValue(static_cast<int>(static_cast<std::int64_t>(m.wParam)));
      return old;
    }
    case SBM_GETPOS:
      return value_;
    case SBM_SETRANGE:
      setRange(static_cast<int>(static_cast<std::int64_t>(m.wParam)), static_cast<int>(m.lParam));
      return 1;
    case SBM_GETRANGE:
      // wParam / lParam point at the ints that take the range.
      if (m.wParam) *reinterpret_cast<int*>(m.wParam) = min_;
      if (m.lParam) *reinterpret_cast<int*>(m.lParam) = max_;
      return 1;
    default:
      break;
  }
  return Window::dispatch(m);
}

}  // namespace gui
