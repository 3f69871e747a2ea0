#include "config/dialog_values.h"

#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"

namespace config {

bool isChecked(const gui::Window* control) {
  auto* button = dynamic_cast<const gui::Button*>(control);
  return button && button->checked();
}

void setChecked(gui::Window* control, bool on) {
  if (auto* box = dynamic_cast<gui::CheckBox*>(control)) box->setValue(xbase::Value(on));
}

void press(gui::Window* control) {
  if (auto* button = dynamic_cast<gui::RadioButton*>(control)) button->press();
}

std::string editText(const gui::Window* control) {
  auto* field = dynamic_cast<const gui::Edit*>(control);
  return field ? field->currentText() : std::string();
}

void setEditText(gui::Window* control, const std::string& text) {
  if (auto* field = dynamic_cast<gui::Edit*>(control)) field->setText(text);
}

}  // namespace config
