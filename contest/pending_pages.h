// The DIG QSO party page of the contest evaluation window: an empty tab page until its
// evaluation is built, so that the window shows all four tabs. GUI thread only.
#pragma once

#include "framework/windows/tabwindow.h"

namespace contest {

class TABCONTESTDIG : public framework::TABWINDOW {
 public:
  explicit TABCONTESTDIG(gui::Window* owner) : TABWINDOW(owner) {}
  xbase::Symbol className() const override;
};

}  // namespace contest
