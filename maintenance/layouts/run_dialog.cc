/*
 * Gives dialogs their layout's caption and the icon, and reads or sets ticks by control name. A
 * name that finds no button reads as unticked, and setting it does nothing.
 */
#include "maintenance/layouts/run_dialog.h"

#include "framework/icons.h"
#include "platform/gui/buttons.h"

namespace maintenance {

RunDialogBase::RunDialogBase(gui::Window* owner, const gui::LayoutSpec* layout)
    : gui::DataDialog(owner, layout) {
  // The parameter hides the method layout(), hence this->.
  setCaption(this->layout().caption());
  setIcon(framework::VELAICON());
}

bool RunDialogBase::ticked(std::string_view name) const {
  auto* button = dynamic_cast<gui::Button*>(control(name));
  return button && button->checked();
}

void RunDialogBase::setTicked(std::string_view name, bool on) {
  if (auto* button = dynamic_cast<gui::Button*>(control(name)))
    button->setCheckState(on ? gui::BST_CHECKED : gui::BST_UNCHECKED);
}

}  // namespace maintenance
