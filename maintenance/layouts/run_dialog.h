// The base of the maintenance folder's modal data dialogs: sized and captioned by its layout,
// with the program's icon; controls are found by name.
#pragma once

#include <string_view>

#include "platform/gui/data_dialog.h"

namespace maintenance {

class RunDialogBase : public gui::DataDialog {
 public:
  RunDialogBase(gui::Window* owner, const gui::LayoutSpec* layout);
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
  // Whether the check box or radio button `name` is ticked.
  bool ticked(std::string_view name) const;
  void setTicked(std::string_view name, bool on);
};

}  // namespace maintenance
