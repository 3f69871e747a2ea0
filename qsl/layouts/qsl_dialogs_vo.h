// The layouts of the QSL printing dialogs: QSL_MARKQSO_VO (which of the printed cards to book as
// sent, and whether to unmark all QSOs) and QSLSELECTBLANKO_VO (the number of blank labels).
// Reactions belong to QSL_MARKQSO and QSLSELECTBLANKO. GUI thread only.
#pragma once

#include "framework/windows/dlgwindow.h"
#include "platform/gui/layout.h"

namespace qsl {

class QSL_MARKQSO_VO : public framework::DLGWINDOW {
 public:
  explicit QSL_MARKQSO_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout_.control(xbase::Symbol(name)); }

 protected:
  gui::Layout layout_;
};

class QSLSELECTBLANKO_VO : public framework::DLGWINDOW {
 public:
  explicit QSLSELECTBLANKO_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout_.control(xbase::Symbol(name)); }

 protected:
  gui::Layout layout_;
};

void registerQslDialogLayouts();

}  // namespace qsl
