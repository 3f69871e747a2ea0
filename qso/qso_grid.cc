/*
 * Builds the worked/confirmed grid of the entry page and runs the log search behind one of its
 * rows. CREATE_QSOINBRW lays out a row for each kind the settings show and a column for each
 * matrix band; it has to run first, because the searches write into those rows. FIND_DDLZ resets
 * the band mask, seeks the value as an order key, sets the row to "N" and lets SCAN_LOGFILE raise
 * the letters. Rows, columns and mask share workedState and must agree in band order.
 */
#include "qso/qso_grid.h"

#include <algorithm>

#include "browse/context_menus.h"
#include "browse/matrix_colours.h"
#include "browse/matrix_grid.h"
#include "data/log_file.h"
#include "framework/global_store.h"
#include "platform/grid/grid.h"
#include "platform/os/sound.h"
#include "platform/xbase/strings.h"
#include "qso/matrix_kind.h"
#include "qso/qso_data_page.h"
#include "qso/qso_log_scan.h"
#include "qso/qso_matrix.h"
#include "qso/qso_page_helpers.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace qso {
namespace {

using xbase::Array;
using xbase::Value;

}  // namespace

bool matrixKindShown(std::uint32_t kind) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  switch (kind) {
    case matrix::kDxcc:
      return d.DEF_SDXC;
    case matrix::kWpx:
      return d.DEF_SWPX;
    case matrix::kWae:
      return d.DEF_SWAE;
    case matrix::kWaz:
      return d.DEF_SWAZ;
    case matrix::kCall:
      return d.DEF_SCALL;
    case matrix::kIota:
      return d.DEF_SIOTA;
    case matrix::kDok:
      return d.DEF_SDOK;
    case matrix::kLocator:
      return d.DEF_SLOC;
    case matrix::kSquare:
      return d.DEF_SSQR;
    case matrix::kWas:
      return d.DEF_SWAS;
    default:
      return false;
  }
}

std::string matrixKey(int code, std::string_view value, std::string_view dxccField) {
  switch (code) {
    case matrix::kDxcc:
    case matrix::kWpx:
    case matrix::kWae:
      return xbase::PADR(value, 5);
    case matrix::kWaz:
    case matrix::kWas:
      return xbase::PADR(value, 2);
    case matrix::kCall:
      return xbase::PADR(value, 10);
    // The DXCC text is appended as it comes, without padding: "B12" with "DL   " gives 12 + 5 = 17
    // characters.
    case matrix::kDok:
      return xbase::PADR(value, 12) + std::string(dxccField);
    case matrix::kLocator:
      // Keys hold the locator padded to its field; a five-character one must match whole.
      return xbase::PADR(xbase::RTRIM(value), 6);
    case matrix::kSquare:
      return xbase::LEFT(value, 4);
    default:
      return std::string(value);
  }
}

void TABQSOIN::CREATE_QSOINBRW() {
  const radio::VEL_BANDS& bands = radio::velBands();
  const std::vector<int> numbers = bands.GETACTIVEBANDS();
  const std::vector<std::string> names = bands.GETACTIVEBANDNAMES();
  // The search bands, and the bands the log holds a QSO on, so no worked band goes unseen.
  workedState.MATRIXBANDS = activeLogMatrixBands(bands);
  // One slot more than there are bands, because column 1 holds the row label. MATRIXINFO shares
  // these arrays rather than copying them, so filling them below also fills what CELLDOUBLECLICK
  // reads.
  const Array bandNumbers(numbers.size() + 1), bandCaptions(numbers.size() + 1), kindNames(10);
  workedState.MATRIXINFO = Array{bandNumbers, bandCaptions, kindNames};
  const gui::Font& cellFont = browse::matrixCellFont();

  workedState.MATRIXROWS = Array();
  // The one column wrapped as a value: compilers differ on whether Array{a} copies a.
  workedState.MATRIXFIELDS = Array{Value(Array{"", "C", 6, 0})};
  int captionWidth = 0;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (std::ranges::find(workedState.MATRIXBANDS, numbers[i]) == workedState.MATRIXBANDS.end())
      continue;
    const std::string caption = " " + names[i];
    workedState.MATRIXFIELDS.add(Array{caption, "C", 1, 0});
    // The size after the add is the 1-based column of this band: the first shown band lands in 2,
    // leaving slot 1 empty. Skipped bands take no column.
    const std::size_t k = workedState.MATRIXFIELDS.size();
    bandNumbers.at(k) = numbers[i];
    bandCaptions.at(k) = caption;
    captionWidth = std::max(captionWidth, grid::sizeText(caption, cellFont).width);
  }
  int rowCaptionWidth = 0;
  std::size_t slot = 0;
  for (const MatrixKind& kind : matrixKinds()) {
    if (!matrixKindShown(kind.kind)) continue;
    const Array row(workedState.MATRIXFIELDS.size());
    row.at(1) = std::string(kind.label);
    for (std::size_t n = 2; n <= row.size(); ++n) row.at(n) = " ";
    workedState.MATRIXROWS.add(row);
    // The slot moves only for shown kinds, so entry n names the award field of row n even when
    // kinds before it are hidden.
    kindNames.at(++slot) = std::string(kind.fieldName);
    rowCaptionWidth = std::max(rowCaptionWidth, grid::sizeText(kind.label, cellFont).width);
  }
  auto* g = matrixGrid();
  if (!g) return;
  browse::showMatrixGrid(*g, workedState.MATRIXROWS, workedState.MATRIXFIELDS, captionWidth,
                         rowCaptionWidth, browse::kQslMatrixSection);
  browse::setGridContextMenus<browse::BBROWSERMATRIXMENU>(*g);
  g->recalculate();
  g->refresh();
  g->invalidate();
}

void TABQSOIN::CLR_WORKED(int code, const std::string& letter) {
  const MatrixKind* kind = code > 0 ? matrixKind(static_cast<std::uint32_t>(code)) : nullptr;
  if (!kind || !matrixKindShown(kind->kind)) return;
  for (const Value& v : workedState.MATRIXROWS.items()) {
    if (!v.isArray() || v.asArray().at(1).asString() != kind->label) continue;
    const Array& row = v.asArray();
    for (std::size_t n = 2; n <= row.size(); ++n) row.at(n) = letter;
  }
  if (auto* g = matrixGrid()) {
    g->refresh();
    g->invalidate();
  }
}

void TABQSOIN::FIND_DDLZ(const std::string& value, int code, bool beep) {
  // Each search needs a fresh mask; otherwise letters raised for the previous reference would stay
  // and show up in this row.
  CAPTINIT();
  if ((code == matrix::kWpx || code == matrix::kIota) && value == "     ") {
    CLR_WORKED(code, " ");
    return;
  }
  const std::string key = matrixKey(code, value, infoText(Info::kDxcc));
  std::string partner;
  // An entity may have a second reference in ADDDXCCLIST, held as pairs of key and partner; the
  // first pair whose key matches wins.
  if (code == matrix::kDxcc) {
    for (const Value& pair : refs.ADDDXCCLIST.items())
      if (pair.isArray() && pair.asArray().size() >= 2 && pair.asArray().at(1).isString() &&
          pair.asArray().at(1).asString() == key) {
        const Value& p = pair.asArray().at(2);
        partner = p.isString() ? p.asString() : std::string();
        break;
      }
  }
  bool found = false;
  if (QSO_DB && QSO_DB->used()) {
    QSO_DB->setOrder(Value("log" + std::to_string(code)));
    found = QSO_DB->seek(Value(key), false);
    // The partner is sought only when the key itself has no entry; a hit on either one is enough
    // to scan both.
    if (!found && !partner.empty()) found = QSO_DB->seek(Value(partner), false);
  }
  CLR_WORKED(code, "N");
  if (found) {
    SCAN_LOGFILE(static_cast<std::uint32_t>(code), key);
    // The second scan goes on with the same mask, so a band that the key left at "W" can still
    // become "C" through the partner.
    if (!partner.empty()) SCAN_LOGFILE(static_cast<std::uint32_t>(code), xbase::PADR(partner, 5));
  } else if (beep) {
    os::messageBeep(settings::definitions().DEF_SRCHSOUND);
  }
  if (QSO_DB && QSO_DB->used()) QSO_DB->setOrder(Value("log1"));
}

}  // namespace qso
