// HOVERDIALOGWINDOW: a dialog whose hover buttons paint themselves; the Cancel command (Esc)
// closes it through its close message.
#pragma once

#include "platform/gui/dialog_window.h"

namespace framework {

class HOVERDIALOGWINDOW : public gui::DialogWindow {
 public:
  using gui::DialogWindow::DialogWindow;
  xbase::Symbol className() const override;
  std::int64_t dispatch(const gui::Message& m) override;
};

}  // namespace framework
