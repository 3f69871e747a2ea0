// CREATEBBROWSER: the shown columns of a grid built from a column list, with their widths,
// colours and captions, the grid-wide cursor colours and the grid font.
#pragma once

#include <array>
#include <span>

#include "framework/grid/column_layout.h"
#include "platform/xbase/symbol.h"

namespace grid {
class Grid;
}
namespace table {
class DbServer;
}
namespace xbase {
class Object;
}

namespace framework {

// A field and the number of its caption text in the language library.
struct CaptionNumber {
  xbase::Symbol field;
  int text = 0;
};

// Column lists of this many entries or more are log grids: their PREFIX, CALLSIGN and SUFFIX
// columns show the paper-QSL state in colour.
inline constexpr std::size_t kLogGridColumns = 38;

// The paper-QSL states as EQSL holds them: received "E" (German) or "R", awaited "J" or "Y".
inline constexpr std::string_view kQslReceivedCondition = "Server:eqsl='E' .or. Server:eqsl='R'";
inline constexpr std::string_view kQslAwaitedCondition = "Server:eqsl='J' .or. Server:eqsl='Y'";

// Replaces `grid`'s shown columns by one column per entry of `columns`, in order; the first
// `frozen` of them in the frozen colours, the rest in the normal ones. REQUIRES: a source is
// attached to the grid; `columns` is not empty and its first entry has at least the eight
// colours up to kSelCellBack. An entry whose field the grid cannot show is left out. The
// caller sets the grid's frozen count itself.
void CREATEBBROWSER(grid::Grid& grid, const ColumnList& columns,
                    std::span<const CaptionNumber> captionNumbers, int frozen);

// The grids of special-prefix entities (the QSO entry's further entities, the import's chooser):
// LAND, DXCC, WAE, CN, ZN, ITU, LAENGE and BREITE with `widths` in that order, all in one colour
// set, and the caption numbers of LAND, LAENGE and BREITE.
ColumnList entityColumns(const std::array<int, 8>& widths);
std::span<const CaptionNumber> entityCaptionNumbers();

// Binds `grid` to the special-prefix view `list`, builds the entity columns with `widths` in the
// program's grid mode, and lets F12 call ONPF12ORENTER of `handler`. False, the grid left
// without columns, when the view did not open.
bool buildEntityGrid(grid::Grid& grid, table::DbServer& list, const std::array<int, 8>& widths,
                     xbase::Object& handler);

}  // namespace framework
