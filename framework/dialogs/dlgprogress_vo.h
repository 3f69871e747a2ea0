// DLGPROGRESS_VO: the layout of the progress dialog: the feedback line TXTFEEDBACK, the
// percentage TXTPERCENT, the bar BARFEEDBACK and the cancel button PSHCANCEL, modeless.
#pragma once

#include "framework/windows/dlgwindow.h"
#include "platform/gui/layout.h"
#include "platform/gui/progressbar.h"

namespace framework {

class DLGPROGRESS_VO : public DLGWINDOW {
 public:
  explicit DLGPROGRESS_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  const gui::Layout& layout() const { return layout_; }
  // The controls; null once the dialog has ended.
  gui::Window* feedback() const { return layout_.control(100); }
  gui::Window* percentLabel() const { return layout_.control(101); }
  gui::ProgressBar* bar() const;
  gui::Window* cancelButton() const { return layout_.control(103); }

 private:
  gui::Layout layout_;
};

}  // namespace framework
