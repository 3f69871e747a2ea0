// A scroll-bar control: a value in a range, moved by lines, pages, the thumb or the keys. Each
// move that changes the value tells the owner by WM_HSCROLL (horizontal) or WM_VSCROLL with
// wParam = SB_* code | value << 16 and lParam = the bar's handle, the owner's HORIZONTALSCROLL
// event. The bar moves its own thumb before it tells the owner.
#pragma once

#include "platform/gui/messages.h"
#include "platform/gui/window.h"

namespace gui {

class ScrollBar : public Window {
 public:
  ScrollBar(Window* owner, int id = 0, bool horizontal = true);
  xbase::Symbol className() const override;
  bool horizontal() const { return horizontal_; }

  // A range with min > max is taken the other way round; the value is clamped into it.
  void setRange(int min, int max);
  int rangeMin() const { return min_; }
  int rangeMax() const { return max_; }
  int value() const { return value_; }
  // Sets the value, clamped into the range, without telling the owner.
  void setValue(int v);
  int pageSize() const { return page_; }
  void setPageSize(int n) { page_ = n > 0 ? n : 1; }

  // A user's scroll action (SB_*; `thumb` for SB_THUMBPOSITION / SB_THUMBTRACK): moves the value
  // and tells the owner when it changed. True when it changed.
  bool scroll(int code, int thumb = 0);

  std::int64_t dispatch(const Message& m) override;

 private:
  bool horizontal_;
  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
  int page_ = 10;
};

}  // namespace gui
