// A progress-bar control: a position in a range, moved by set, delta or step, read back as set;
// bar and background colours (packed native colours) for the screen.
#pragma once

#include <cstdint>

#include "platform/gui/messages.h"
#include "platform/gui/window.h"

namespace gui {

class ProgressBar : public Window {
 public:
  explicit ProgressBar(Window* owner, int id = 0);
  xbase::Symbol className() const override;

  // A range with min > max is taken the other way round; the position is clamped into it.
  void setRange(int min, int max);
  int rangeMin() const { return min_; }
  int rangeMax() const { return max_; }
  int position() const { return pos_; }
  // Each returns the position before.
  int setPosition(int pos);
  int deltaPosition(int delta);
  int stepIt();
  void setStep(int step) { step_ = step; }
  int step() const { return step_; }

  std::uint32_t barColor() const { return bar_; }
  void setBarColor(std::uint32_t c) { bar_ = c; }
  std::uint32_t backgroundColor() const { return back_; }
  void setBackgroundColor(std::uint32_t c) { back_ = c; }

  std::int64_t dispatch(const Message& m) override;

 private:
  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
  int step_ = 10;
  std::uint32_t bar_ = 0xFF0000;   // blue
  std::uint32_t back_ = 0xFFFFFF;  // white
};

}  // namespace gui
