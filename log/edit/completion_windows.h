// The side windows the log editor and the search result editor open to complete a QSO: the tab
// pages they share, the shell's only callbook window and the US-county picker. GUI thread only.
#pragma once

#include <string>

#include "platform/xbase/symbol.h"

namespace gui {
class TabControl;
class Window;
}  // namespace gui

namespace logbook {

struct GridAndForm {
  gui::Window* grid = nullptr;
  gui::Window* form = nullptr;
};
// Appends the grid page `gridClass` and the form page `formClass` to `tabs` as
// browse::addGridAndFormPages does, the pages owned by the tab control's owner (`window` when it
// has none).
GridAndForm addGridAndFormPages(gui::TabControl& tabs, gui::Window& window, xbase::Symbol gridClass,
                                xbase::Symbol formClass);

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
