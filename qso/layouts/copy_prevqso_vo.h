// COPY_PREVQSO_VO: the layout of the small modal dialog in which the operator ticks the fields of
// an earlier QSO to copy (eleven fixed fields and the fifteen award fields, whose captions are
// placeholders) and chooses between overwriting and completing the entry fields. GUI thread only.
#pragma once

#include "framework/windows/dlgwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace qso {

const gui::LayoutSpec& copyPrevQsoLayout();

inline constexpr int kCopyFieldCount = 26;
inline constexpr int kFirstCopyBoxId = 101;  // boxes 101..126 in copy order
inline constexpr int kCopyPbId = 127;
inline constexpr int kSelPbId = 128;

class COPY_PREVQSO_VO : public framework::DLGWINDOW {
 public:
  explicit COPY_PREVQSO_VO(gui::Window* owner, xbase::Value extra = {});
  xbase::Symbol className() const override;
  const gui::Layout& layout() const { return layout_; }
  gui::Layout& layout() { return layout_; }

 private:
  gui::Layout layout_;
};

// Registers COPY_PREVQSO_VO and its layout; called by registerQsoLayoutClasses().
void defineCopyPrevQsoLayout();

}  // namespace qso
