/*
 * Keeps a position inside a range and answers the native progress-bar messages for it. Messages
 * and direct calls meet in the same methods: dispatch unpacks the parameters, delta and step work
 * out a target, and setPosition clamps and stores it. Messages not handled here go on to Window.
 */
#include "platform/gui/progressbar.h"

#include <algorithm>

namespace gui {

ProgressBar::ProgressBar(Window* owner, int id) : Window(owner) {
  setControlId(id);
}

xbase::Symbol ProgressBar::className() const {
  static const xbase::Symbol name("PROGRESSBAR");
  return name;
}

void ProgressBar::setRange(int min, int max) {
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  // Needs the ordered bounds from above: std::clamp is undefined when the low bound exceeds the
  // high one.
  pos_ = std::clamp(pos_, min_, max_);
}

int ProgressBar::setPosition(int pos) {
  int old = pos_;
  pos_ = std::clamp(pos, min_, max_);
  return old;
}

int ProgressBar::deltaPosition(int delta) {
  // In 64 bits: a position near the end of a large range plus a delta must not wrap.
  return setPosition(
      static_cast<int>(std::clamp<std::int64_t>(std::int64_t(pos_) + delta, min_, max_)));
}

int ProgressBar::stepIt() {
  // A step past the end starts again at the beginning, as the native bar does.
  std::int64_t next = std::int64_t(pos_) + step_;
  // With range 0 to 100 and step 10, 95 goes to 105 and wraps to 5, while 90 lands on 100 and
  // stays there.
  if (next > max_) next = min_ + (next - max_);
  // A negative step stops at min_ without wrapping; an overshoot longer than the range stops at
  // max_.
  return setPosition(static_cast<int>(std::clamp<std::int64_t>(next, min_, max_)));
}

std::int64_t ProgressBar::dispatch(const Message& m) {
  switch (m.msg) {
    case PBM_SETRANGE: {
      std::int64_t old = MAKELPARAM(std::uint32_t(min_), std::uint32_t(max_));
      // Each half is a signed 16-bit bound, so a low word of 0xFFF6 means -10.
      setRange(static_cast<std::int16_t>(LOWORD(std::uint64_t(m.lParam))),
               static_cast<std::int16_t>(HIWORD(std::uint64_t(m.lParam))));
      return old;
    }
    case PBM_SETRANGE32: {
      std::int64_t old = MAKELPARAM(std::uint32_t(min_), std::uint32_t(max_));
      setRange(static_cast<int>(static_cast<std::int64_t>(m.wParam)), static_cast<int>(m.lParam));
      return old;
    }
    case PBM_GETRANGE:
      // A nonzero wParam asks for the lower bound, zero for the upper.
      return m.wParam ? min_ : max_;
    case PBM_SETPOS:
      return setPosition(static_cast<int>(static_cast<std::int64_t>(m.wParam)));
    case PBM_DELTAPOS:
      return deltaPosition(static_cast<int>(static_cast<std::int64_t>(m.wParam)));
    case PBM_SETSTEP: {
      int old = step_;
      step_ = static_cast<int>(static_cast<std::int64_t>(m.wParam));
      return old;
    }
    case PBM_STEPIT:
      return stepIt();
    case PBM_GETPOS:
      return pos_;
    case PBM_SETBARCOLOR: {
      std::uint32_t old = bar_;
      bar_ = static_cast<std::uint32_t>(m.lParam);
      return old;
    }
    case PBM_SETBKCOLOR: {
      std::uint32_t old = back_;
      back_ = static_cast<std::uint32_t>(m.lParam);
      return old;
    }
    default:
      return Window::dispatch(m);
  }
}

}  // namespace gui
