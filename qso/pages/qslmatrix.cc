/*
 * Fills a modes-by-bands grid with worked/confirmed letters for one reference of the QSO being
 * entered. A kind button goes through selectKind to FINDIT, which makes the key, opens the log on
 * that kind's order and either scans it into results_ or puts one letter in the cells. modes_,
 * bands_ and rows_ come from CREATE_QSLMATRIXBRW, so it must run before a fill, and again after
 * the mode list changes; rebuildQslMatrix keeps that order. The last functions make the window for
 * its opener and register the classes by name.
 */
#include "qso/pages/qslmatrix.h"

#include <algorithm>

#include "browse/context_menus.h"
#include "browse/kind_buttons.h"
#include "browse/matrix_colour_dialog.h"
#include "browse/matrix_colours.h"
#include "browse/matrix_grid.h"
#include "browse/shell_child.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/lang/texts.h"
#include "platform/os/sound.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry_form.h"
#include "qso/layouts/form_factory.h"
#include "qso/pages/qslmatrixmode.h"
#include "qso/qso_log_scan.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "settings/window_pos.h"

namespace qso {
namespace {

using xbase::Array;
using xbase::Symbol;
using xbase::Value;

// Ties a kind to the width of its key and to its captions. textId picks the caption from the
// language texts; the built-in ones stand in when there is none.
struct KindRow {
  std::uint16_t kind;
  int width;  // of the log field the key is padded to
  int textId;
  std::string_view caption;       // built-in, with a key
  std::string_view emptyCaption;  // built-in, without one
};

constexpr KindRow kKinds[] = {
    {matrix::kDxcc, 5, 1465, "DXCC = ", "DXCC = "},
    {matrix::kWaz, 2, 1466, "WAZ = ", "WAZ = "},
    {matrix::kDok, 12, 1467, "DOK = ", "DOK = "},
    {matrix::kLocator, 6, 1468, "Locator = ", "Locator = "},
    {matrix::kWpx, 5, 1469, "WPX = ", "WPX = "},
    {matrix::kIota, 5, 1470, "IOTA = ", "IOTA = "},
    {matrix::kCall, 10, 2388, "Callsign = ", "Callsign = "},
    // The order holds the first four characters of the locator.
    {matrix::kSquare, 4, 1471, "Squares = ", "Square = "},
    {matrix::kWae, 5, 2048, "WAE = ", "WAE = "},
};

// An unlisted number gets the DXCC row, so callers can use the result without a check. The
// reference points into the constant table and stays valid.
const KindRow& kindRow(std::uint16_t kind) {
  for (const KindRow& r : kKinds)
    if (r.kind == kind) return r;
  return kKinds[0];
}

// The search setting that enables a kind; WAE has none.
bool searchOn(std::uint16_t kind) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  switch (kind) {
    case matrix::kDxcc:
      return d.DEF_SDXC;
    case matrix::kWaz:
      return d.DEF_SWAZ;
    case matrix::kDok:
      return d.DEF_SDOK;
    case matrix::kLocator:
      return d.DEF_SLOC;
    case matrix::kWpx:
      return d.DEF_SWPX;
    case matrix::kIota:
      return d.DEF_SIOTA;
    case matrix::kCall:
      return d.DEF_SCALL;
    case matrix::kSquare:
      return d.DEF_SSQR;
    // Also taken by an unlisted number, which therefore counts as enabled.
    default:
      return true;
  }
}

// The result may be null or of another type: both callers narrow it and test the outcome before
// use.
gui::Window* entryOfMatrix(const gui::Window& w) {
  return browse::shellChild(w.owner(), Symbol("CALLINPUT"));
}

}  // namespace

// The minimum size is taken right after the base class has built the layout, while size() is still
// the designed one. No FINDIT runs here, because the entry fields have not been handed over yet
// and their handles are still empty.
QSLMATRIX::QSLMATRIX(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : QSLMATRIX_VO(owner, id, server, std::move(extra)) {
  // Larger, never smaller than designed.
  setMinSize(size());
  kind_ = matrix::kDxcc;
  key_.clear();
  CAPTINIT();
  SETBUTTON();
  const Value pairs = framework::GETGLOBAL(Symbol("ADDDXCC"));
  // Without an array in the global store addDxcc_ keeps its default, and FINDIT then finds no
  // pair.
  if (pairs.isArray()) addDxcc_ = pairs.asArray();
  CREATE_QSLMATRIXBRW();
}

xbase::Symbol QSLMATRIX::className() const {
  static const xbase::Symbol name("QSLMATRIX");
  return name;
}

framework::HOVERBUTTON* QSLMATRIX::button(std::uint16_t kind) const {
  switch (kind) {
    case matrix::kDxcc:
      return oDCDXCCPB;
    case matrix::kWaz:
      return oDCWAZPB;
    case matrix::kDok:
      return oDCDOKPB;
    case matrix::kLocator:
      return oDCLOCPB;
    case matrix::kWpx:
      return oDCWPXPB;
    case matrix::kIota:
      return oDCIOTAPB;
    case matrix::kCall:
      return oDCCALLPB;
    case matrix::kSquare:
      return oDCSQUAREPB;
    case matrix::kWae:
      return oDCWAEPB;
    default:
      return nullptr;
  }
}

// Takes the settings as they read now, so it has to be called again after they change. A null
// button is skipped.
void QSLMATRIX::SETBUTTON() {
  for (std::uint16_t kind : {matrix::kIota, matrix::kCall, matrix::kDok, matrix::kLocator,
                             matrix::kSquare, matrix::kWaz, matrix::kDxcc, matrix::kWpx})
    if (framework::HOVERBUTTON* b = button(kind)) b->enable(searchOn(kind));
}

void QSLMATRIX::SETPBDEFAULTCOLOR() {
  browse::markKindButton(kindButtons(), nullptr);
}

// kind_ has to be set first: FINDIT takes the key width, the caption and the log order from it.
void QSLMATRIX::selectKind(std::uint16_t kind) {
  kind_ = kind;
  browse::markKindButton(kindButtons(), button(kind));
  FINDIT();
}

std::array<framework::HOVERBUTTON*, 9> QSLMATRIX::kindButtons() const {
  return {oDCDXCCPB, oDCWAZPB,  oDCDOKPB,    oDCLOCPB, oDCWPXPB,
          oDCIOTAPB, oDCCALLPB, oDCSQUAREPB, oDCWAEPB};
}

// The handle is resolved on each call instead of keeping a pointer, since the entry window may
// destroy a field while this window is open. The callsign kind falls to the default and has no
// handle to resolve.
gui::Window* QSLMATRIX::referenceField() const {
  gui::Handle h = gui::kNoHandle;
  switch (kind_) {
    case matrix::kDxcc:
      h = dxcc_;
      break;
    case matrix::kWaz:
      h = waz_;
      break;
    case matrix::kDok:
      h = dok_;
      break;
    case matrix::kLocator:
    case matrix::kSquare:
      h = loc_;
      break;
    case matrix::kWpx:
      h = wpx_;
      break;
    case matrix::kIota:
      h = iota_;
      break;
    case matrix::kWae:
      h = wae_;
      break;
    default:
      break;
  }
  return gui::findWindow(h);
}

// A handle that finds no window, or a window that is no edit control, gives an empty string: the
// cast of a null pointer is null too.
std::string QSLMATRIX::fieldText(gui::Handle field) const {
  const auto* edit = dynamic_cast<const gui::Edit*>(gui::findWindow(field));
  return edit ? edit->currentText() : std::string();
}

// For the square kind a field reading JO31AB is first cut to JO31; for DXCC a field reading DL
// becomes DL and three blanks. PADR also cuts: the callsign DL/OE1ABC/P, eleven characters,
// becomes DL/OE1ABC/ at width 10. Without a field the key is all blanks, which FINDIT treats as no
// reference.
std::string QSLMATRIX::makeKey() const {
  const KindRow& row = kindRow(kind_);
  std::string text;
  if (kind_ == matrix::kCall) {
    text = callsign_;
  } else if (gui::Window* field = referenceField()) {
    const auto* edit = dynamic_cast<const gui::Edit*>(field);
    text = edit ? edit->currentText() : std::string();
  }
  if (kind_ == matrix::kSquare) text = xbase::LEFT(text, 4);
  return xbase::PADR(text, row.width);
}

std::string QSLMATRIX::captionText(bool withKey) const {
  const KindRow& row = kindRow(kind_);
  return lang::textOr(row.textId, withKey ? row.caption : row.emptyCaption);
}

// bands_ has to be read before the table is built, because the callback given to modeMatrixTable
// asks shown(), which looks in bands_. rows_ and fields_ are replaced even when there is no grid
// control. The new rows do not carry the letters of the last fill, so FINDIT has to follow when a
// result should be visible.
void QSLMATRIX::CREATE_QSLMATRIXBRW() {
  modes_ = GETQSLMATRIXVALUES();
  bands_ = activeLogMatrixBands(radio::velBands());
  browse::ModeMatrixTable table =
      browse::modeMatrixTable(modes_, [this](int band) { return shown(band); });
  rows_ = table.rows;
  fields_ = table.fields;
  if (!BRWQSLMATRIX) return;
  browse::showMatrixGrid(*BRWQSLMATRIX, rows_, fields_, table.captionWidth, table.labelWidth,
                         browse::kQslMatrixSection);
  browse::setGridContextMenus<browse::BBROWSERMATRIXMODEMENU>(*BRWQSLMATRIX);
  refreshGrid();
}

bool QSLMATRIX::shown(int band) const {
  return std::ranges::find(bands_, band) != bands_.end();
}

// Makes the key and caption, looks for the key in the log, then scans or marks it as not found.
// results_ is emptied first, so an early return leaves no result of the previous reference behind.
// A blank key and a reference missing from the log both sound the tone; a log that cannot be
// opened does not.
void QSLMATRIX::FINDIT() {
  results_ = browse::MatrixResults();
  std::string additional;
  bool pairFound = false;
  if (searchOn(kind_)) {
    key_ = makeKey();
    setCaption(captionText(true) + key_);
    if (kind_ == matrix::kDxcc) {
      // Starts as the key itself, which SCANLOG drops as a duplicate; a matching pair replaces it.
      additional = key_;
      for (const Value& pair : addDxcc_.items()) {
        // Elements count from 1 here: at(1) is the DXCC, at(2) its additional one. Passing over
        // anything shorter than two keeps both calls in range.
        if (!pair.isArray() || pair.asArray().size() < 2) continue;
        const Value& first = pair.asArray().at(1);
        const Value& second = pair.asArray().at(2);
        // The comparison is exact and key_ is padded to five characters, so the first element
        // matches only with the same padding. The first match ends the search.
        if (first.isString() && first.asString() == key_) {
          additional = xbase::PADR(second.isString() ? second.asString() : std::string(), 5);
          pairFound = true;
          break;
        }
      }
    }
  }
  // Trimmed before the test, since an empty field gives a key of blanks and not an empty string.
  if (xbase::ALLTRIM(key_).empty()) {
    signal();
    CLEARIT();
    return;
  }
  table::WorkArea log;
  xbase::Error error;
  // Each step needs the one before it, and || stops at the first failure: open the table, attach
  // its index, select the order named "log" plus the kind's number.
  if (!log.tryUse(data::logTablePath(), "LogMatrix", table::OpenOptions{true, true}, &error) ||
      !log.setIndex(data::logIndexPath(), &error) || !log.setOrder("log" + std::to_string(kind_))) {
    // Without the log nothing is known: blank cells, as for an empty reference.
    setCells(' ');
    return;
  }
  // The additional DXCC can carry the result alone: if key_ has no QSO but its partner has, the
  // scan still runs over both.
  bool found = browse::matrixKeyExists(log, key_);
  if (!found && pairFound) found = browse::matrixKeyExists(log, additional);
  if (found) {
    SCANLOG(log, additional);
    FILL_WRKD_MODE();
  } else {
    FILL_NOTFOUND();
    signal();
  }
  log.close();
}

void QSLMATRIX::SCANLOG(table::WorkArea& log, const std::string& additionalKey) {
  const radio::VEL_BANDS& bands = radio::velBands();
  const std::vector<int> numbers = bands.GETACTIVEBANDS();
  std::vector<bool> search;
  // search runs parallel to numbers: element i tells whether band numbers[i] has a column.
  for (int band : numbers) search.push_back(shown(band));
  // A DOK counts only with the DXCC of the QSO being entered.
  const std::string suffix =
      kind_ == matrix::kDok ? xbase::PADR(fieldText(dxcc_), 5) : std::string();
  // Both keys go into one scan, so QSOs under the additional DXCC count together with those under
  // key_. An empty or equal second key is left out.
  std::vector<std::string> keys{key_};
  if (!additionalKey.empty() && additionalKey != key_) keys.push_back(additionalKey);
  results_ = browse::scanMatrix(log, keys, suffix, modes_, numbers, search);
}

// Expects results_ from a SCANLOG that used the present modes_, since rows, modes and results are
// matched with each other here.
void QSLMATRIX::FILL_WRKD_MODE() {
  browse::fillMatrixRows(rows_, modes_, results_);
  refreshGrid();
}

void QSLMATRIX::FILL_NOTFOUND() {
  setCells('N');
}

// Resets the cells and the caption, but leaves kind_ and key_ as they are.
void QSLMATRIX::CLEARIT() {
  if (rows_.size() > 0) setCells(' ');
  setCaption(captionText(false));
}

void QSLMATRIX::setCells(char letter) {
  browse::setMatrixCells(rows_, letter);
  refreshGrid();
}

// Does nothing without a grid control, so callers need no check of their own.
void QSLMATRIX::refreshGrid() {
  if (!BRWQSLMATRIX) return;
  BRWQSLMATRIX->recalculate();
  BRWQSLMATRIX->refresh();
  BRWQSLMATRIX->invalidate();
}

void QSLMATRIX::signal() {
  os::tone(500, os::kToneTickMs);
}

// The entry form is refreshed after the dialog because its own grid is drawn in the same matrix
// colours.
void QSLMATRIX::_BRWQSLMATRIXCOLOR() {
  browse::OPENBRWMATRIXCOLOR(*this, browse::kQslMatrixSection);
  if (EntryForm* entry = entryFormOf(entryOfMatrix(*this))) entry->REFRESHQSOIN();
}

// The dialog gets this window as its owner, which is how its OKPB finds the matrix to rebuild.
void QSLMATRIX::_QSLMATRIXMODES() {
  gui::create<QSLMATRIXMODE>(this)->show(gui::SW_SHOWNORMAL);
}

// The position is stored before queryClose hides the window. An entry window that is gone, or is
// no QslMatrixOpener, is skipped.
bool QSLMATRIX::QUERYCLOSE() {
  settings::SAVEWINCOORD(*this, "QslMatrix");
  if (auto* entry = dynamic_cast<QslMatrixOpener*>(entryOfMatrix(*this))) entry->DELQSLMATRIX();
  return true;
}

bool QSLMATRIX::queryClose() {
  // Gone from the screen at once, as every data window of the shell is once it may close.
  const bool ok = QUERYCLOSE();
  hide();
  return ok;
}

// The callsign is not among these and has to come through PUTCALL. A null field is stored as no
// handle and later reads as empty.
void QSLMATRIX::takeFields(const Fields& fields) {
  PUTDXCC(fields.dxcc);
  PUTWAE(fields.wae);
  PUTWAZ(fields.waz);
  PUTDOK(fields.dok);
  PUTLOC(fields.locator);
  PUTWPX(fields.wpx);
  PUTIOTA(fields.iota);
}

// Created on the first call and shared by later ones. It hands the window out as a QslMatrixLink,
// so an opener need not know the class.
WindowMaker<QslMatrixLink>& qslMatrixMaker() {
  static WindowMaker<QslMatrixLink> maker(
      [](gui::Window* owner) -> QslMatrixLink* { return gui::create<QSLMATRIX>(owner).get(); });
  return maker;
}

// The grid must be built from the new modes before FINDIT writes letters into its rows. The window
// is asked before each step whether it is still alive, so a step that ends it stops the rest.
void rebuildQslMatrix(QslMatrixLink& matrix) {
  const gui::Window& window = matrix.window();
  if (window.alive()) matrix.CAPTINIT();
  if (window.alive()) matrix.CREATE_QSLMATRIXBRW();
  if (window.alive()) matrix.FINDIT();
}

// The layouts are defined first because each class names its layout class as its parent.
void registerQslMatrixClasses() {
  defineQslMatrixLayout();
  defineQslMatrixModeLayout();
  {
    using T = QSLMATRIX;
    auto def = xbase::defineClass<T>("QSLMATRIX");
    def.inherits("QSLMATRIX_VO")
        .factory(formFactory<T>())
        .method("PUTDXCC", &T::PUTDXCC)
        .method("PUTWAE", &T::PUTWAE)
        .method("PUTWAZ", &T::PUTWAZ)
        .method("PUTDOK", &T::PUTDOK)
        .method("PUTLOC", &T::PUTLOC)
        .method("PUTWPX", &T::PUTWPX)
        .method("PUTIOTA", &T::PUTIOTA)
        .method("PUTCALL", &T::PUTCALL)
        .method("SETBUTTON", &T::SETBUTTON)
        .method("SETPBDEFAULTCOLOR", &T::SETPBDEFAULTCOLOR)
        .method("DXCCPB", &T::DXCCPB)
        .method("WAZPB", &T::WAZPB)
        .method("DOKPB", &T::DOKPB)
        .method("LOCPB", &T::LOCPB)
        .method("WPXPB", &T::WPXPB)
        .method("IOTAPB", &T::IOTAPB)
        .method("CALLPB", &T::CALLPB)
        .method("SQUAREPB", &T::SQUAREPB)
        .method("WAEPB", &T::WAEPB)
        .method("CAPTINIT", &T::CAPTINIT)
        .method("CREATE_QSLMATRIXBRW", &T::CREATE_QSLMATRIXBRW)
        .method("FINDIT", &T::FINDIT)
        .method("FILL_WRKD_MODE", &T::FILL_WRKD_MODE)
        .method("FILL_NOTFOUND", &T::FILL_NOTFOUND)
        .method("CLEARIT", &T::CLEARIT)
        .method("_BRWQSLMATRIXCOLOR", &T::_BRWQSLMATRIXCOLOR)
        .method("_QSLMATRIXMODES", &T::_QSLMATRIXMODES)
        .method("QUERYCLOSE", &T::QUERYCLOSE);
  }
  {
    using T = QSLMATRIXMODE;
    xbase::defineClass<T>("QSLMATRIXMODE")
        .inherits("QSLMATRIXMODE_VO")
        .factory(formFactory<T>())
        .method("OKPB", &T::OKPB);
  }
}

}  // namespace qso
