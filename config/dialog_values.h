// What the configuration dialogs read from and put into their controls, by control: a missing
// control or one of another kind reads as empty and takes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <system_error>

#include "platform/gui/data_dialog.h"
#include "platform/gui/window.h"
#include "settings/settings.h"

namespace config {

// Enables or disables the control.
void enableControl(gui::Window* control, bool on);
// Whether the check box or radio button is ticked or pressed.
bool isChecked(const gui::Window* control);
// Ticks or clears a check box.
void setChecked(gui::Window* control, bool on);
// Presses a radio button.
void press(gui::Window* control);
// The text of an edit as shown (a picture's blanks included).
std::string editText(const gui::Window* control);
void setEditText(gui::Window* control, const std::string& text);

// The number at the start of a text field that holds a number (leading blanks skipped): 0 when
// the text does not begin with a digit or the number does not fit 32 bits.
std::uint32_t leadingNumber(const std::string& text);

// A check box or radio button that shows and edits a logical setting.
struct SwitchBox {
  const char* box;
  bool settings::VEL_DEFINITIONS::*field;
};
// Ticks each box of `dialog` exactly when its setting in `record` is TRUE.
void showSwitches(const gui::DataDialog& dialog, std::span<const SwitchBox> boxes,
                  const settings::VEL_DEFINITIONS& record);
// Puts each box's state into its setting of `record`.
void storeSwitches(const gui::DataDialog& dialog, std::span<const SwitchBox> boxes,
                   settings::VEL_DEFINITIONS& record);

// Refuses, with a box naming it, the first text of `record` that differs from the settings object
// and holds a character the configuration file cannot hold (the callbook password, kept in the
// secrets file, aside); true when one was refused. A save calls it before anything is written.
bool refuseUnstorableChanges(gui::Window* dialog, const settings::VEL_DEFINITIONS& record);

// A dialog's save: `store` puts the dialog's values into a copy of the settings, `write` writes
// that copy to the configuration, and only once it is written does `store` fill the settings
// object. A failure is reported (the file and the reason) and gives false: the settings and the
// dialog stay as they are.
bool saveSettings(gui::Window* dialog, const std::function<void(settings::VEL_DEFINITIONS&)>& store,
                  const std::function<std::error_code(const settings::VEL_DEFINITIONS&)>& write);

}  // namespace config
