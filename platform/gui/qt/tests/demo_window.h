// The demonstration form of the back-end tests: one of every control, from a layout table, with
// a meter the model paints (a custom control) and sample contents.
#pragma once

#include "platform/gui/dialog_window.h"
#include "platform/gui/layout.h"

namespace gui::qt::testing {

inline constexpr int kCallId = 101;
inline constexpr int kOkId = 1;
inline constexpr int kAskId = 20;

// Registers the classes the demo needs (the model's and the meter).
void registerDemoClasses();
// Builds the demo into `form`, sizes it and fills the controls.
Layout buildDemo(DialogWindow& form);
// Gives the demo's tab control its tabs (apart: the tab control's image lists and the canvas's
// bitmaps cannot be declared in one file).
void fillDemoTabs(Window& tabControl);
// The selected tab's index.
int tabSelected(Window& tabControl);

}  // namespace gui::qt::testing
