// K_BROWSERCOLOR_VO: the layout of the grid colour dialog: six sample texts (frozen columns,
// other columns, cursor row, current cell, QSL received, QSL awaited), each with its colour
// button, the two QSL rows in a group box that starts disabled, and the OK button.
#pragma once

#include "platform/gui/data_dialog.h"

namespace browse {

class K_BROWSERCOLOR_VO : public gui::DataDialog {
 public:
  explicit K_BROWSERCOLOR_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  // The control of that name; null when none (or the dialog has ended).
  gui::Window* control(const char* name) const;
};

}  // namespace browse
