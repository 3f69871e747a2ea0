// K_BRWMATRIXCOLOR_VO: the layout of the matrix colour dialog: three sample texts (confirmed,
// worked and new cells), each with its colour button, and the OK button.
#pragma once

#include "platform/gui/data_dialog.h"

namespace browse {

class K_BRWMATRIXCOLOR_VO : public gui::DataDialog {
 public:
  explicit K_BRWMATRIXCOLOR_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  // The control of that name; null when none (or the dialog has ended).
  gui::Window* control(const char* name) const;
};

}  // namespace browse
