/*
 * Steps a number up or down and mirrors it in the text of a linked control. Keys and clicks reach
 * dispatch, which calls spin: it reads the buddy's text, asks the owner, works out the next
 * position, stores it through setPosition and then tells the owner. The buddy is held by handle
 * and looked up at each use, so the code must allow for null. A map shared by the spinners leads
 * from buddy to spinner, and its entries are checked on lookup because they can go stale.
 */
#include "platform/gui/spinner.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/view_notify.h"

namespace gui {

VerticalSpinner::VerticalSpinner(Window* owner, int id, std::uint32_t style)
    : Window(owner), style_(style) {
  setControlId(id);
}

xbase::Symbol VerticalSpinner::className() const {
  static const xbase::Symbol name("VERTICALSPINNER");
  return name;
}

int VerticalSpinner::clampToRange(long long pos) const {
  // Takes long long so that an int position plus a step can be passed without overflow. The ends
  // are stored as given and sorted here: 120 in range 100 to 0 gives 100.
  return static_cast<int>(std::clamp<long long>(pos, std::min(min_, max_), std::max(min_, max_)));
}

void VerticalSpinner::setRange(int min, int max) {
  min_ = min;
  max_ = max;
  setPosition(pos_);
}

void VerticalSpinner::setPosition(int pos) {
  pos_ = clampToRange(pos);
  showInBuddy();
}

Window* VerticalSpinner::buddy() const {
  return findWindow(buddy_);
}

namespace {
// Buddy -> spinner, for the arrow keys in the buddy.
std::unordered_map<Handle, Handle>& spinnersByBuddy() {
  static std::unordered_map<Handle, Handle> map;
  return map;
}
}  // namespace

VerticalSpinner* spinnerOfBuddy(const Window& w) {
  auto it = spinnersByBuddy().find(w.handle());
  if (it == spinnersByBuddy().end()) return nullptr;
  auto* s = dynamic_cast<VerticalSpinner*>(findWindow(it->second));
  // An entry counts only while its spinner exists and still has this window as buddy; otherwise it
  // is dropped here.
  if (!s || s->buddy() != &w) {
    spinnersByBuddy().erase(it);
    return nullptr;
  }
  return s;
}

void VerticalSpinner::setBuddy(Window* buddy) {
  // Erased only when the entry is this spinner's, since another spinner may have been given the
  // same buddy later.
  if (Window* old = this->buddy(); old && spinnerOfBuddy(*old) == this)
    spinnersByBuddy().erase(old->handle());
  buddy_ = buddy ? buddy->handle() : kNoHandle;
  if (buddy) spinnersByBuddy()[buddy->handle()] = handle();
  showInBuddy();
}

void VerticalSpinner::showInBuddy() {
  Window* b = buddy();
  if (b && (style_ & UDS_SETBUDDYINT)) b->setCaption(std::to_string(pos_));
}

void VerticalSpinner::readBuddy() {
  Window* b = buddy();
  if (!b || !(style_ & UDS_SETBUDDYINT)) return;
  std::string text = b->caption();
  auto first = text.find_first_not_of(' ');
  auto last = text.find_last_not_of(' ');
  if (first == std::string::npos) return;
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data() + first, text.data() + last + 1, v);
  // The whole text between the outer spaces must be a number: " 42 " is taken, while "42px" leaves
  // pos_ alone. A typed 500 in range 0 to 100 becomes 100.
  if (ec == std::errc() && end == text.data() + last + 1) pos_ = clampToRange(v);
}

bool VerticalSpinner::spin(int steps) {
  readBuddy();
  SpinnerDelta delta;
  delta.pos = pos_;
  // With range 100 to 0 one step up gives delta -1, so 50 goes to 49, towards max_.
  delta.delta = min_ <= max_ ? steps : -steps;
  if (notifyOwner(*this, UDN_DELTAPOS, delta) != 0 || !alive()) return false;
  long long next = static_cast<long long>(pos_) + delta.delta;
  int lo = std::min(min_, max_), hi = std::max(min_, max_);
  // A wrap lands on the far end whatever the overshoot: in range 0 to 100, 98 plus 5 gives 103 and
  // then 0.
  if (style_ & UDS_WRAP) {
    if (next > hi) next = lo;
    if (next < lo) next = hi;
  }
  int clamped = clampToRange(next);
  if (clamped == pos_) return false;
  setPosition(clamped);
  if (Window* o = owner(); o && o->alive())
    sendMessage(*o, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, std::uint32_t(pos_)),
                std::int64_t(handle()));
  return true;
}

std::int64_t VerticalSpinner::dispatch(const Message& m) {
  switch (m.msg) {
    case WM_KEYDOWN:
      if (style_ & UDS_ARROWKEYS) {
        if (m.wParam == VK_UP) return spin(1), 0;
        if (m.wParam == VK_DOWN) return spin(-1), 0;
      }
      break;
    case WM_LBUTTONDOWN: {
      // The upper half is the up arrow; framework y counts up, so compare top-left y.
      Window::dispatch(m);
      if (alive()) spin(GET_Y_LPARAM(m.lParam) < rect().height / 2 ? 1 : -1);
      return 0;
    }
    case UDM_SETRANGE32:
      setRange(static_cast<int>(static_cast<std::int64_t>(m.wParam)), static_cast<int>(m.lParam));
      return 0;
    case UDM_GETRANGE32:
      if (m.wParam) *reinterpret_cast<int*>(m.wParam) = min_;
      if (m.lParam) *reinterpret_cast<int*>(m.lParam) = max_;
      return 0;
    case UDM_SETPOS32: {
      int old = pos_;
      setPosition(static_cast<int>(m.lParam));
      return old;
    }
    case UDM_GETPOS32:
      readBuddy();
      return pos_;
    case UDM_SETBUDDY: {
      Handle old = buddy_;
      setBuddy(findWindow(Handle(m.wParam)));
      return std::int64_t(old);
    }
    case UDM_GETBUDDY:
      // Gives kNoHandle when the remembered buddy can no longer be found.
      return std::int64_t(buddy() ? buddy_ : kNoHandle);
    default:
      break;
  }
  return Window::dispatch(m);
}

}  // namespace gui
