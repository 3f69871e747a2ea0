// K_QSLMGR_VO: the layout of the QSL-manager list settings: which list (none, the Tessel list in
// a folder, the Korrin list), the copy mode, the source (list or callbook CD) and Save. Modal;
// Enter moves to the next control.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_QSLMGR_VO : public gui::DataDialog {
 public:
  explicit K_QSLMGR_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& qslManagerSettingsLayout();

}  // namespace config
