// The colour command of the grid windows: the grid colour dialog K_BROWSERCOLOR opened on one
// section of the configuration's layout file for one grid window.
#pragma once

#include <string_view>

namespace gui {
class Window;
}

namespace browse {

// Shows K_BROWSERCOLOR owned by `owner` for the grid of `gridWindow`, on `section` with
// `freeze` frozen columns; `qslColours` enables its colours of QSOs with and without a QSL.
void showGridColourDialog(gui::Window& owner, std::string_view section, gui::Window& gridWindow,
                          int freeze, bool qslColours);

}  // namespace browse
