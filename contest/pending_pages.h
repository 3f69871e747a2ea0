// The WPX and DIG QSO party pages of the contest evaluation window: empty tab pages
// until their evaluations are built, so that the window shows all four
// tabs. GUI thread only.
#pragma once

#include "framework/windows/tabwindow.h"

namespace contest {

class TABCONTESTWPX : public framework::TABWINDOW {
 public:
  explicit TABCONTESTWPX(gui::Window* owner) : TABWINDOW(owner) {}
  xbase::Symbol className() const override;
};

class TABCONTESTDIG : public framework::TABWINDOW {
 public:
  explicit TABCONTESTDIG(gui::Window* owner) : TABWINDOW(owner) {}
  xbase::Symbol className() const override;
};

}  // namespace contest
