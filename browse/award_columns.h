// SETAWARDTITLE of the grids that show log records: the columns of AWARD1 ... AWARD15 take the
// operator's titles of the award fields. Only the shown captions change; the stored column
// layout stays as it is.
#pragma once

namespace grid {
class Grid;
}

namespace gui {
class Layout;
}

namespace browse {

// Reads the fifteen titles afresh and captions each award column `grid` shows; a field without
// a column is passed over. Redraws the grid.
void setAwardColumnTitles(grid::Grid& grid);

// The same for a form page: its labels SC_AWARD1 ... SC_AWARD15 of `layout` show the titles.
void setAwardLabelTitles(const gui::Layout& layout);

}  // namespace browse
