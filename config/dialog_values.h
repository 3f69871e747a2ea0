// What the configuration dialogs read from and put into their controls, by control: a missing
// control or one of another kind reads as empty and takes nothing.
#pragma once

#include <string>

#include "platform/gui/window.h"

namespace config {

// Whether the check box or radio button is ticked or pressed.
bool isChecked(const gui::Window* control);
// Ticks or clears a check box.
void setChecked(gui::Window* control, bool on);
// Presses a radio button.
void press(gui::Window* control);
// The text of an edit as shown (a picture's blanks included).
std::string editText(const gui::Window* control);
void setEditText(gui::Window* control, const std::string& text);

}  // namespace config
