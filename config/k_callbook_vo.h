// K_CALLBOOK_VO: the layout of the callbook settings: which callbooks are used (none, the RACB
// CD, the HamCall CD, the online callbook with proxy, XML access, user id and password), their
// search order, the fields copied from an answer and how, and Save. Modal; Enter moves to the
// next control; there is no cancel button.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class K_CALLBOOK_VO : public gui::DataDialog {
 public:
  explicit K_CALLBOOK_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

const gui::LayoutSpec& callbookSettingsLayout();

}  // namespace config
