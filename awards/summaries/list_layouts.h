// VELDXCCLIST_VO, VELDOKLIST_VO and VELDLTOPLIST_VO: the layouts of the DXCC matrix, the DOK/OK
// matrix and the DL top list: the band list, the date labels and fields, the home QTH choice,
// the status line and the Start button; the matrices add the mode field, the DXCC matrix the
// continent, the DOK/OK matrix the country list, the district and the special-DOK choice.
// Modal; their reactions belong to the classes without "_VO".
#pragma once

#include <string_view>

#include "framework/windows/dlgwindow.h"
#include "platform/gui/layout.h"

namespace awards::summaries {

const gui::LayoutSpec& dxccListLayout();
const gui::LayoutSpec& dokListLayout();
const gui::LayoutSpec& topListLayout();

class ListDialogLayout : public framework::DLGWINDOW {
 public:
  ListDialogLayout(gui::Window* owner, const gui::LayoutSpec& spec);
  // The control of that name; null when there is none.
  gui::Window* control(std::string_view name) const { return layout_.control(xbase::Symbol(name)); }
  const gui::Layout& layout() const { return layout_; }

 protected:
  gui::Layout layout_;
};

class VELDXCCLIST_VO : public ListDialogLayout {
 public:
  explicit VELDXCCLIST_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

class VELDOKLIST_VO : public ListDialogLayout {
 public:
  explicit VELDOKLIST_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

class VELDLTOPLIST_VO : public ListDialogLayout {
 public:
  explicit VELDLTOPLIST_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

void registerListLayouts();

}  // namespace awards::summaries
