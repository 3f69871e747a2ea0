// QSLSELECTMULTILINE: how many QSOs (2 to 9) go on one label of the multi-QSO labels. "2" is
// chosen when it opens; "&OK" hands the owner the number through its QSOPERLABEL and closes; any
// other way out hands nothing. Callers outside this folder create it by its class name.
// GUI thread only.
#pragma once

#include "framework/windows/dlgwindow.h"
#include "platform/gui/layout.h"

namespace qsl {

class QSLSELECTMULTILINE_VO : public framework::DLGWINDOW {
 public:
  explicit QSLSELECTMULTILINE_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout_.control(xbase::Symbol(name)); }

 protected:
  gui::Layout layout_;
};

class QSLSELECTMULTILINE : public QSLSELECTMULTILINE_VO {
 public:
  explicit QSLSELECTMULTILINE(gui::Window* owner);
  xbase::Symbol className() const override;

  void OKPB();
};

// The layout and both classes, by name.
void defineMultiLineDialog();

}  // namespace qsl
