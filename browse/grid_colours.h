// The grid colour set of a grid window: its twelve colours written into the window's section of
// the layout file, and applied to a grid that is already open.
//
// A colour is stored as "{ 255;242;204 }" (each number right-aligned in three characters) and
// read back by framework::GETBROWSERCOLOR, which gives a key that is missing or does not read
// its default. GUI thread only.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/grid/column_layout.h"
#include "platform/xbase/color_literal.h"

namespace framework {
class INIFILE;
}
namespace gui {
class Window;
}
namespace grid {
class Grid;
}

namespace browse {

// "{ r;g;b }" with each number right-aligned in three characters: "{   0;  0;  0 }".
std::string storedColour(const xbase::Rgb& colour);
// The colour of a stored text; `fallback` when it is not three whole numbers in braces (";" or
// "," between them). A number above 255 reads as 255. The text is never evaluated.
xbase::Rgb readColour(std::string_view text, const xbase::Rgb& fallback);

// Writes `colours` (twelve texts in stored form, in framework::GridColor order) under the twelve
// colour keys of `section`, upper-cased; no other key changes. A failed write goes unnoticed.
// REQUIRES: colours.size() == framework::kGridColorCount. Returns TRUE.
bool SETBROWSERCOLOR(framework::INIFILE& file, std::string_view section,
                     std::span<const std::string> colours);

// Applies a colour set to the grid of `window` (its BROWSER property, read by name): every shown
// column loses its colour conditions and takes the frozen colours (its first `frozen` columns)
// or the normal ones; a PREFIX, CALLSIGN or SUFFIX column then gets the two paper-QSL
// conditions, when the grid's table has the field EQSL; deleted records, cursor row and current
// cell take their colours; the grid reloads and repaints. A window without a grid changes
// nothing. `colours` as for SETBROWSERCOLOR, each read by readColour with its default of the
// set. Returns the colours read.
framework::GridColors REFRESHBBROWSERCOLOR(gui::Window& window,
                                           std::span<const std::string> colours, unsigned frozen);
// The same on a grid itself.
void applyGridColours(grid::Grid& grid, const framework::GridColors& colours, unsigned frozen);

// The grid of a window's BROWSER property; null when it has none or it is not a grid.
grid::Grid* browserOf(gui::Window& window);

}  // namespace browse
