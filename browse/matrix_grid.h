// The look the worked/confirmed grids share (the QSO data page's, the QSL matrix window's and the
// spotted entity's matrix): band captions in a font turned by 90 degrees, a grey label column,
// one narrow column per band coloured by its letter from a matrix section of the layout file.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "browse/matrix_scan.h"
#include "platform/xbase/value.h"

namespace grid {
class Grid;
}
namespace gui {
class Font;
}

namespace browse {

// The bold cell font of the matrix grids.
const gui::Font& matrixCellFont();

// The array server's structure and blank rows of a modes-by-bands matrix.
struct ModeMatrixTable {
  xbase::Array fields;   // {"", "C", 8, 0}, then {" " + band name, "C", 1, 0} per shown band
  xbase::Array rows;     // per non-blank mode: the mode, then " " per band
  int captionWidth = 0;  // of the widest band caption in the cell font
  int labelWidth = 0;    // of the widest trimmed mode
};

// The table for `modes` over the active bands of the band table for which `shown` holds, in
// band-table order.
ModeMatrixTable modeMatrixTable(std::span<const std::string> modes,
                                const std::function<bool(int band)>& shown);

// Writes the letters of `results` into the band cells of `rows` (one row per non-blank entry of
// `modes`, in order), dropping the blanks of the bands that have no column.
void fillMatrixRows(const xbase::Array& rows, const MatrixModes& modes,
                    const MatrixResults& results);
// Sets every band cell of `rows` to `letter`.
void setMatrixCells(const xbase::Array& rows, char letter);

// Shows `rows` (first element the label, then one letter per band column) with the structure
// `fields` in `g`: the caption height fits `captionWidth` (the widest band caption in the cell
// font), the label column `labelWidth` (the widest label); moving and sizing columns is off.
// The colours are read from `section` of the active configuration's layout file.
void showMatrixGrid(grid::Grid& g, const xbase::Array& rows, const xbase::Array& fields,
                    int captionWidth, int labelWidth, std::string_view section);

}  // namespace browse
