// K_COPY_PREV_QSO_VO: the layout of the fields copied from an earlier QSO: a box per field, the
// copy mode (automatic or manual), what the automatic copy fills (all fields or the empty ones)
// and Save. Modal; Enter moves to the next control.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_COPY_PREV_QSO_VO : public gui::DataDialog {
 public:
  explicit K_COPY_PREV_QSO_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& copyFieldsLayout();

}  // namespace config
