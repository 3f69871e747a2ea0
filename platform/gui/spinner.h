// The vertical spinner (VERTICALSPINNER, an up-down control): a position in a range, moved by
// its arrows or, with UDS_ARROWKEYS, by Up and Down, and shown in its buddy (client) control.
//
// A move first asks the owner with WM_NOTIFY UDN_DELTAPOS (SpinnerDelta: the position before
// and the step; a non-zero answer refuses it, the owner may change the step), then sets the
// position, writes it into the buddy's text (UDS_SETBUDDYINT) and tells the owner by WM_VSCROLL
// (SB_THUMBPOSITION | position << 16, the spinner's handle), its VERTICALSPIN event. Before a
// move the spinner takes the buddy's text as its position when it is a whole number, so what a
// user typed there counts.
#pragma once

#include "platform/gui/messages.h"
#include "platform/gui/window.h"

namespace gui {

struct SpinnerDelta {  // NMUPDOWN
  NotifyHeader header;
  int pos = 0;
  int delta = 0;
};

class VerticalSpinner : public Window {
 public:
  explicit VerticalSpinner(Window* owner, int id = 0,
                           std::uint32_t style = UDS_ARROWKEYS | UDS_SETBUDDYINT);
  xbase::Symbol className() const override;
  std::uint32_t style() const { return style_; }

  // The range may run downwards (min > max): Up then moves towards max all the same.
  void setRange(int min, int max);
  int rangeMin() const { return min_; }
  int rangeMax() const { return max_; }
  int position() const { return pos_; }
  // Sets the position, clamped into the range, and shows it in the buddy; no notifications.
  void setPosition(int pos);

  // The buddy (client) control; null for none. Setting it shows the position in it. With
  // UDS_ARROWKEYS, Up and Down in a buddy control move the spinner too.
  Window* buddy() const;
  void setBuddy(Window* buddy);

  // One move by `steps` (positive: up); true when the position changed. With UDS_WRAP a move
  // past an end starts at the other.
  bool spin(int steps);

  std::int64_t dispatch(const Message& m) override;

 private:
  int clampToRange(long long pos) const;
  void showInBuddy();
  void readBuddy();

  std::uint32_t style_;
  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
  Handle buddy_ = kNoHandle;
};

// The live spinner whose buddy `w` is (the last one given it); null when none.
VerticalSpinner* spinnerOfBuddy(const Window& w);

}  // namespace gui
