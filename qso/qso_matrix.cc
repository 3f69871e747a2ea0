/*
 * Holds the table of matrix kinds, writes band letters into the rows, and opens the list of QSOs
 * behind a double-clicked cell. A finished scan reaches fillRowOfKind, which finds the row by its
 * label and lets fillMatrixRow copy the mask into its cells. CELLDOUBLECLICK goes the other way:
 * from row and column through MATRIXINFO to the band and award field, then to a key made from the
 * form. The open list is remembered in workedState together with its window handle.
 */
#include "qso/qso_matrix.h"

#include "browse/matrix_colour_dialog.h"
#include "browse/matrix_colours.h"
#include "framework/tokens.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/messages.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "qso/matrix_kind.h"
#include "qso/pages/cell_list.h"
#include "qso/qso_data_page.h"
#include "qso/qso_page_helpers.h"
#include "qso/qso_prev_search.h"
#include "settings/settings.h"
#include "shell/window_placement.h"

namespace qso {
namespace {

using xbase::Value;

// The order here is the order of the grid's rows. The label identifies a row in the grid, while
// the field name selects the key in cellListKey; the two differ for CALL, LOC and others.
constexpr MatrixKind kMatrixKinds[] = {
    {matrix::kDxcc, "DXCC", "DXCC"},     {matrix::kWpx, "WPX", "WPX"},
    {matrix::kWae, "WAE", "WAE"},        {matrix::kWaz, "WAZ", "WAZ"},
    {matrix::kCall, "CALL", "CALLSIGN"}, {matrix::kIota, "IOTA", "IOTA"},
    {matrix::kDok, "DOK", "DOK"},        {matrix::kLocator, "LOC", "LOCATOR"},
    {matrix::kSquare, "SQR", "SQR"},     {matrix::kWas, "WAS", "WAS"},
};

constexpr int kMatrixCallKeyWidth = 10;
constexpr int kMatrixDokWidth = 12;
constexpr int kWaeWidth = 5;

// The saved place of the cell list: x, y, width, height, maximised.
struct SavedPlace {
  gui::Rect rect;
  bool maximised = false;
};

// Empty when no place was ever stored; the window then opens at its default position.
std::optional<SavedPlace> savedCellListPlace() {
  const std::string text = shell::storedPlacement("QslMatrixSelect");
  if (text.empty()) return std::nullopt;
  auto number = [&](int n) { return static_cast<int>(xbase::VAL(framework::TOKEN(text, n))); };
  return SavedPlace{{number(1), number(2), number(3), number(4)},
                    xbase::ALLTRIM(framework::TOKEN(text, 5)) == "1"};
}

}  // namespace

std::span<const MatrixKind> matrixKinds() {
  return kMatrixKinds;
}

// Null for a number the table does not have, which callers must check. The pointer refers to a
// static table and stays valid.
const MatrixKind* matrixKind(std::uint32_t kind) {
  for (const MatrixKind& k : kMatrixKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

// False when no row bears the label, as for a kind the settings hide; nothing is written then.
bool fillMatrixRow(const xbase::Array& rows, std::string_view label, std::string_view mask) {
  for (const Value& row : rows.items()) {
    if (!row.isArray() || row.asArray().size() == 0) continue;
    const xbase::Array& cells = row.asArray();
    if (cells.items()[0] != Value(std::string(label))) continue;
    std::size_t cell = 1;
    // Blanks mark bands without a column and use up no cell: the mask "C N" puts "C" in the first
    // band column and "N" in the second. Mask and columns must therefore follow the same band
    // order.
    for (char letter : mask) {
      if (letter == ' ') continue;
      if (cell >= cells.size()) break;
      cells.items()[cell++] = Value(std::string(1, letter));
    }
    return true;
  }
  return false;
}

std::string cellListKey(std::string_view fieldName, const MatrixForm& form) {
  if (fieldName == "DXCC") return form.dxcc;
  if (fieldName == "WAS") return form.usState;
  if (fieldName == "WPX") return form.wpx;
  if (fieldName == "WAZ") return form.zone;
  if (fieldName == "CALLSIGN") return xbase::PADR(form.baseCall, kMatrixCallKeyWidth);
  if (fieldName == "IOTA") return form.iota;
  // The DXCC follows the padded DOK, the same layout that matrixKey builds for the search.
  if (fieldName == "DOK") return xbase::PADR(form.dok, kMatrixDokWidth) + form.dxcc;
  if (fieldName == "LOCATOR") return form.locator;
  if (fieldName == "SQR") return xbase::LEFT(form.locator, 4);
  if (fieldName == "WAE") return xbase::PADR(form.wae, kWaeWidth);
  return {};
}

grid::Grid* TABQSOIN::matrixGrid() const {
  return BBRWQSOIN;
}

void TABQSOIN::fillRow(std::string_view label) {
  if (!fillMatrixRow(workedState.MATRIXROWS, label, workedState.BANDSTATUS)) return;
  if (auto* g = matrixGrid()) {
    g->refresh();
    g->invalidate();
  }
}

void TABQSOIN::fillRowOfKind(std::uint32_t kind) {
  if (const MatrixKind* k = matrixKind(kind)) fillRow(k->label);
}

// The labels in these methods must be spelled as in kMatrixKinds, or no row is found and the call
// does nothing.
void TABQSOIN::FILL_WRKD_DXCC() {
  fillRow("DXCC");
}
void TABQSOIN::FILL_WRKD_WPX() {
  fillRow("WPX");
}
void TABQSOIN::FILL_WRKD_WAE() {
  fillRow("WAE");
}
void TABQSOIN::FILL_WRKD_WAZ() {
  fillRow("WAZ");
}
void TABQSOIN::FILL_WRKD_CALL() {
  fillRow("CALL");
}
void TABQSOIN::FILL_WRKD_IOTA() {
  fillRow("IOTA");
}
void TABQSOIN::FILL_WRKD_DOK() {
  fillRow("DOK");
}
void TABQSOIN::FILL_WRKD_LOC() {
  fillRow("LOC");
}
void TABQSOIN::FILL_WRKD_SQR() {
  fillRow("SQR");
}
void TABQSOIN::FILL_WRKD_WAS() {
  fillRow("WAS");
}

std::uint8_t TABQSOIN::PUT_NBAND(std::uint8_t band) {
  qsoValues.NBAND = band;
  return band;
}

void TABQSOIN::CELLDOUBLECLICK(const Value& event) {
  const std::optional<SavedPlace> place = savedCellListPlace();
  auto* cellEvent = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  auto* grid = matrixGrid();
  // Only events from this page's own matrix count; anything else returns before an open list is
  // touched.
  if (cellEvent == nullptr || grid == nullptr || cellEvent->control.asObject() != grid) return;

  const std::size_t row = grid->currentRecord();
  const std::size_t column = std::size_t(grid->currentColumn());
  std::string letter;
  // Record and column count from 1, the arrays from 0. A position outside the rows leaves the
  // letter empty, and the click then opens nothing.
  if (row >= 1 && row <= workedState.MATRIXROWS.size() &&
      workedState.MATRIXROWS.items()[row - 1].isArray()) {
    const xbase::Array& cells = workedState.MATRIXROWS.items()[row - 1].asArray();
    if (column >= 1 && column <= cells.size()) letter = cells.items()[column - 1].asString();
  }
  // Called before the letter is judged, so a double click on an "N" or blank cell gets here too,
  // although it opens no new list.
  endCellList();
  if (row == 0 || column == 0 || (letter != "C" && letter != "W")) return;

  // MATRIXINFO: {band numbers, band names, award field names}, the first two by column.
  auto infoAt = [&](std::size_t list, std::size_t i) -> Value {
    if (workedState.MATRIXINFO.size() <= list || !workedState.MATRIXINFO.items()[list].isArray())
      return {};
    const xbase::Array& items = workedState.MATRIXINFO.items()[list].asArray();
    return i >= 1 && i <= items.size() ? items.items()[i - 1] : Value();
  };
  // The column is usable directly as an index, since slot 1 of both band lists is left empty for
  // the label column.
  const Value bandNumber = infoAt(0, column);
  const Value bandName = infoAt(1, column);
  const std::string fieldName = infoAt(2, row).isString() ? infoAt(2, row).asString() : "";
  const std::string mode = textOf(QSO_MODE_VAR);

  // The values are matched to the members of MatrixForm by position, so the order matters. They
  // are the texts shown now, which should still belong to the searched reference.
  MatrixForm form{infoText(Info::kDxcc), textOf(QSO_USSTATE_VAR), infoText(Info::kWpx),
                  infoText(Info::kWaz),  analysis.O_CALL,         textOf(QSO_IOTA_VAR),
                  textOf(QSO_DOK_VAR),   textOf(QSO_LOCATOR_VAR), infoText(Info::kWae)};
  const std::string key = cellListKey(fieldName, form);

  gui::Window* window = entryWindow();
  CellList* list = cellListMaker()(window ? window->owner() : nullptr);
  if (list == nullptr) return;
  gui::Window* listWindow = &list->window();
  workedState.QSLSELECT_WIN = listWindow;
  // The handle is kept beside the pointer because the user can close the list at any time;
  // cellList compares the two.
  cellListHandle_ = listWindow->handle();
  list->SET_INDEX(fieldName, key, bandNumber.isNumber() ? int(bandNumber.asNumber()) : 0, mode,
                  bandName.isString() ? bandName.asString() : std::string());
  // The rectangle is set before the window is shown, also for a maximised one.
  if (place) {
    listWindow->setRect(place->rect);
  }
  listWindow->show(place && place->maximised ? gui::SW_SHOWMAXIMIZED : gui::SW_SHOWNORMAL);
}

gui::Window* TABQSOIN::cellList() {
  // The user may have closed the list himself; then the page forgets it.
  if (workedState.QSLSELECT_WIN != nullptr &&
      gui::findWindow(cellListHandle_) != workedState.QSLSELECT_WIN)
    workedState.QSLSELECT_WIN = nullptr;
  return workedState.QSLSELECT_WIN;
}

void TABQSOIN::BRWQSLMATRIXCOLOR() {
  browse::OPENBRWMATRIXCOLOR(*this, browse::kQslMatrixSection);
  if (EntryForm* form = entryForm()) form->REFRESHQSOIN();
}

}  // namespace qso
