// The side windows the record editors open to complete a QSO: the shell's only callbook window
// and the US-county picker. GUI thread only.
#pragma once

#include <string>

namespace gui {
class Window;
}

namespace logbook {

// Opens the shell's callbook window for `receiver` (its PUTOWNER) at its stored place. Null,
// after a box that says so, when the shell has one already; null when its class is missing.
gui::Window* openCallbookFor(gui::Window& receiver);

// A new county picker answering `receiver`; null when its class is missing.
gui::Window* makeCountyPicker(gui::Window& receiver);
// Shows the counties of `state` in `picker` without its search field; false (after a beep) when
// `state` is blank.
bool showCountiesOfState(gui::Window& picker, const std::string& state);
// Shows every county in `picker`, with its search field.
void showAllCounties(gui::Window& picker);

}  // namespace logbook
