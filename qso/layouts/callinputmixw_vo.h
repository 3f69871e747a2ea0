// CALLINPUTMIXW_VO: the layout of the modal "MixW Selection" dialog: the list MIXWLB of the
// entries the digital-mode program offers, and the buttons PSHOK and PSHCANCEL, neither of them
// the default button. CALLINPUTMIXW fills the list and answers the buttons. GUI thread only.
#pragma once

#include "platform/gui/buttons.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/layout.h"
#include "platform/gui/listbox.h"
#include "platform/xbase/value.h"

namespace qso {

const gui::LayoutSpec& mixWLayout();

class CALLINPUTMIXW_VO : public gui::DialogWindow {
 public:
  // `extra` is accepted for the callers' argument list and not kept.
  explicit CALLINPUTMIXW_VO(gui::Window* owner, xbase::Value extra = {});
  xbase::Symbol className() const override;

  const gui::Layout& layout() const { return layout_; }

 private:
  gui::Layout layout_;

 public:
  gui::ListBox* MIXWLB = nullptr;
  gui::PushButton* PSHOK = nullptr;
  gui::PushButton* PSHCANCEL = nullptr;
};

// Registers CALLINPUTMIXW_VO and its layout; called by registerQsoLayoutClasses().
void defineMixWLayout();

}  // namespace qso
