// The look both worked/confirmed grids share (the QSO data page's and the QSL matrix window's):
// band captions in a font turned by 90 degrees, a grey label column, one narrow column per
// search band coloured by its letter from the matrix colours of the layout file.
#pragma once

#include <string>

#include "platform/xbase/value.h"

namespace grid {
class Grid;
}
namespace gui {
class Font;
}

namespace qso {

// The bold cell font of the matrix grids.
const gui::Font& matrixCellFont();

// Shows `rows` (first element the label, then one letter per band column) with the structure
// `fields` in `g`: the caption height fits `captionWidth` (the widest band caption in the cell
// font), the label column `labelWidth` (the widest label); moving and sizing columns is off.
// The colours are read from the matrix section of the active configuration's layout file.
void showMatrixGrid(grid::Grid& g, const xbase::Array& rows, const xbase::Array& fields,
                    int captionWidth, int labelWidth);

}  // namespace qso
