// The entry window's look after a settings dialog changed it: field colours, fonts, the grids'
// font and colours, and the order, visibility and focus selection of the entry fields.
#include <algorithm>
#include <array>
#include <set>

#include "browse/colour_dialog.h"
#include "browse/stored_fonts.h"
#include "framework/global_store.h"
#include "platform/grid/grid.h"
#include "platform/gui/layout.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "qso/entry/callinput_internal.h"
#include "qso/entry/callinput_mixw.h"
#include "qso/entry/ccutczeit.h"
#include "qso/entry/side_pages.h"
#include "qso/pages/log_grid_page.h"
#include "settings/settings.h"

namespace qso {

namespace {

using xbase::Symbol;
using xbase::Value;

// The entry fields that take the window's colours and field font: all but TX, antenna, US state
// and US county, which keep their own.
constexpr std::array<int, 22> kStyledFields = {1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 13,
                                               14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26};

// One row of the field layout: field number, position, visible, select-all.
struct LayoutRow {
  // Position only orders the rows, so gaps and ties between positions are allowed. A visible value
  // above 0 shows the field, whereas select-all counts only when it is exactly 1.
  int field, position, visible, selectAll;
};

// Counts from 1, as the stored arrays do. A missing or non-numeric element reads as 0, so a row
// without a field number fails the range check in fieldLayout instead of raising an error here.
int numberAt(const xbase::Array& row, std::size_t i) {
  return i <= row.size() && row.at(i).isNumber() ? static_cast<int>(row.at(i).asNumber()) : 0;
}

// The stored layout with every faulty row (a field number outside 1..26 or one already placed)
// replaced by the default row of each field left without one. `faulty` tells whether any was.
std::vector<LayoutRow> fieldLayout(const Value& stored, bool& faulty) {
  std::vector<LayoutRow> rows;
  std::set<int> placed;
  faulty = false;
  // A value that is not an array, such as a global never set, leaves `faulty` false: the defaults
  // then apply without a notice to the operator.
  if (stored.isArray()) {
    for (const Value& v : stored.asArray().items()) {
      if (!v.isArray()) {
        faulty = true;
        continue;
      }
      const xbase::Array& r = v.asArray();
      LayoutRow row{numberAt(r, 1), numberAt(r, 2), numberAt(r, 3), numberAt(r, 4)};
      // The range is tested before the insert, so a number out of range never enters `placed`. The
      // insert fails for a repeated field, which means its first row wins and later ones are
      // dropped.
      if (row.field < 1 || row.field > kEntryFieldCount || !placed.insert(row.field).second) {
        faulty = true;
        continue;
      }
      rows.push_back(row);
    }
  }
  // Catches what the row checks cannot: 25 correct, distinct rows pass the loop, but one of the 26
  // fields has no row.
  if (stored.isArray() && stored.asArray().size() != kEntryFieldCount) faulty = true;
  // A default row puts field f at position f, visible and without select-all.
  for (int f = 1; f <= kEntryFieldCount; ++f)
    if (!placed.count(f)) rows.push_back({f, f, 1, 0});
  // The sort is stable, so rows with equal positions keep their order, stored rows before
  // defaults. If field 3 is stored at position 5 and field 5 has no row, field 5 follows field 3.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const LayoutRow& a, const LayoutRow& b) { return a.position < b.position; });
  return rows;
}

// A text that tells layouts apart.
std::string layoutKey(const Value& stored) {
  std::string key;
  if (stored.isArray())
    for (const Value& v : stored.asArray().items()) {
      // The separators keep different rows apart: without the commas, 1 followed by 12 and 11
      // followed by 2 would give the same text. A row that is not an array adds just its
      // semicolon.
      if (v.isArray())
        for (const Value& n : v.asArray().items())
          key += (n.isNumber() ? std::to_string(n.asNumber()) : std::string("?")) + ",";
      key += ";";
    }
  return key;
}

// A global that is missing or holds something other than a logical value counts as false.
bool logicGlobal(const char* name) {
  const Value v = framework::GETGLOBAL(Symbol(name));
  return v.isLogic() && v.asLogic();
}

}  // namespace

void CALLINPUT::SETQSOCOLOR() {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  // The callsign field has a second pair of colours for the first-call state, so this method has
  // to run again when that state changes for the field to show it.
  if (GETFIRSTCALLSTATE())
    paintField(QSO_CALL_VAR, "BRUSHNEWCALLH", "BRUSHNEWCALLV");
  else
    paintField(QSO_CALL_VAR, "BRUSHNOFOCUSH", "BRUSHNOFOCUSV");
  paintField(QSO_FASTIN_VAR, "BRUSHNOFOCUSH", "BRUSHNOFOCUSV");
  for (int n : kStyledFields) paintField(entryField(n), "BRUSHNOFOCUSH", "BRUSHNOFOCUSV");
  // Painted after the loop over the styled fields, so that the clock colours are the ones left
  // standing on the end time field.
  if (d.DEF_ENDTIME_AUTO && d.DEF_REAL) paintField(QSO_EZEIT_VAR, "BRUSHCLOCKH", "BRUSHCLOCKV");
  for (gui::Control* info : std::initializer_list<gui::Control*>{
           QSO_DXCC_VAR, QSO_WPX_VAR, QSO_WAE_VAR, QSO_STAT_ITU_VAR, QSO_STAT_WAZ_VAR,
           QSO_CONTINENT_VAR, QSO_DISTRICT_VAR, QSO_QSLTYPE_VAR})
    paintField(info, "BRUSHNOFOCUSH", "BRUSHNOFOCUSV");
}

// Gathers the fonts the window needs from the layout and the stored settings without touching a
// window. A font that is not stored is simply left out, so callers must not count on a fixed
// length or position.
std::vector<gui::Font> entryWindowFonts() {
  const gui::LayoutSpec& layout = callInputLayout();
  std::vector<gui::Font> fonts = gui::layoutFonts(layout);
  for (const char* key : {"FONTQSOINCALL", "FONTQSOINOTHER"})
    if (std::optional<settings::FontSpec> f = browse::storeFont(key))
      fonts.push_back(browse::guiFont(*f));
  // The clock's font is derived from the control's height, which the layout gives in dialog units
  // and clockFont takes in pixels.
  for (const gui::ControlSpec& c : layout.controls)
    if (c.className == "CCUTCZEIT") fonts.push_back(clockFont(gui::dluToPixels(c.dlu).height));
  return fonts;
}

void CALLINPUT::SETQSOINFONT() {
  oCallFont = framework::GETGLOBAL(Symbol("FONTQSOINCALL"));
  if (std::optional<settings::FontSpec> f = browse::storeFont("FONTQSOINCALL")) {
    // The font is held in a member because the controls receive just its handle and go on drawing
    // with it after this method has returned.
    callFontHeld_.emplace(browse::guiFont(*f));
    for (gui::Control* field : std::initializer_list<gui::Control*>{QSO_CALL_VAR, QSO_FASTIN_VAR})
      if (field) field->setFont(callFontHeld_->handle());
  }
  oFieldFont = framework::GETGLOBAL(Symbol("FONTQSOINOTHER"));
  std::optional<settings::FontSpec> f = browse::storeFont("FONTQSOINOTHER");
  // Without a stored field font the method ends here: the entry fields, the information fields and
  // the award page keep the font they have, though the callsign font above has already been
  // applied.
  if (!f) return;
  fieldFontHeld_.emplace(browse::guiFont(*f));
  for (int n : kStyledFields)
    if (gui::Control* field = entryField(n)) field->setFont(fieldFontHeld_->handle());
  for (gui::Control* info : std::initializer_list<gui::Control*>{
           QSO_DXCC_VAR, QSO_WPX_VAR, QSO_WAE_VAR, QSO_STAT_ITU_VAR, QSO_STAT_WAZ_VAR,
           QSO_CONTINENT_VAR, QSO_DISTRICT_VAR, QSO_QSLTYPE_VAR, QSO_LOTW_VAR})
    if (info) info->setFont(fieldFontHeld_->handle());
  // The award page sets its font itself. The cast gives null when there is no such page, and the
  // step is then skipped.
  if (auto* page = dynamic_cast<TABQSODIPLFIELDS*>(madePage(10))) page->SETAWARDFONT();
}

void CALLINPUT::SETBBFONT() {
  std::optional<settings::FontSpec> f = browse::storeFont("FONTBBROWSER");
  if (!f) return;
  const gui::Font font = browse::guiFont(*f);
  // The additional-DXCC grid would start with its own font: every grid page is made first.
  for (int n : {3, 5, 6, 7, 9})
    if (tabPage(n))
      if (grid::Grid* grid = pageGrid(*this, n)) grid->setCellFont(font);
}

void CALLINPUT::MODIFYCONTROLS() {
  if (QSO_CALL_VAR)
    QSO_CALL_VAR->setFocusSelect(logicGlobal("QSOINCALLFIELD") ? gui::Edit::FocusSelect::kAll
                                                               : gui::Edit::FocusSelect::kHome);
  const Value stored = framework::GETGLOBAL(Symbol("AQSOINFIELDS"));
  bool faulty = false;
  const std::vector<LayoutRow> rows = fieldLayout(stored, faulty);
  // The fields form a chain that starts at the callsign: each one is placed after the field before
  // it. Sorted rows for fields 3, 1 and 2 give callsign, 3, 1, 2. Hidden fields are linked in too,
  // so the order holds when they are shown again.
  gui::Window* previous = QSO_CALL_VAR;
  for (const LayoutRow& row : rows) {
    framework::SLEBACKGROUND* field = entryField(row.field);
    // A field the window lacks is passed over without changing `previous`, so the chain continues
    // from the last field that exists.
    if (!field) continue;
    if (previous) field->placeAfter(*previous);
    field->setFocusSelect(row.selectAll == 1 ? gui::Edit::FocusSelect::kAll
                                             : gui::Edit::FocusSelect::kHome);
    const int command = row.visible > 0 ? gui::SW_SHOW : gui::SW_HIDE;
    field->show(command);
    // Labels are indexed from 0 and fields from 1. A label follows its field's visibility, so no
    // caption stays behind beside a hidden field.
    if (row.field <= int(aFieldLabels.size()) && aFieldLabels[row.field - 1])
      aFieldLabels[row.field - 1]->show(command);
    previous = field;
  }
  // This method can run repeatedly on the same stored layout; comparing the key limits the notice
  // to once for a given faulty layout in succession.
  if (!faulty || layoutKey(stored) == cReportedFieldLayout) return;
  // Remembered before the box opens: a message box processes messages while it waits, and a nested
  // call would otherwise report the same layout again.
  cReportedFieldLayout = layoutKey(stored);
  gui::messageBox(
      this,
      lang::pick("Die gespeicherte Feldreihenfolge der QSO-Eingabe enthält ungültige oder "
                 "doppelte Felder. Für diese Felder gilt die Standardreihenfolge.",
                 "The stored field order of the QSO input holds invalid or repeated "
                 "fields. Those fields keep their default order."),
      "Velmar", gui::MB_OK | gui::MB_ICONINFORMATION);
}

void CALLINPUT::_BROWSERCOLOR() {
  struct GridSection {
    int page;
    const char* section;
  };
  static constexpr GridSection kSections[] = {{5, "BROWSERVELQSLMGR"},
                                              {6, "BROWSERLASTQSO"},
                                              {7, "BROWSERPREVQSO"},
                                              {9, "BROWSERPOSTPONEQSO"}};
  // The first page in table order that exists and is visible gets the colour dialog, and the loop
  // ends there. If none is visible, nothing happens.
  for (const GridSection& s : kSections) {
    gui::Window* page = madePage(s.page);
    if (!page || !page->isVisible()) continue;
    const LogGridPage* logGrid = logGridOf(page);
    // A page that is no log grid passes a freeze count of 0. The last argument is false for page 5
    // alone.
    browse::OPENBROWSERCOLOR(*this, s.section, *page,
                             logGrid ? static_cast<std::uint32_t>(logGrid->GETFREEZE()) : 0,
                             s.page != 5);
    return;
  }
}

// Makes these operations callable by name on the window's class; defineMixwMembers calls it as
// part of its own registration.
void defineLookMembers(xbase::ClassDef<CALLINPUT>& def) {
  using C = CALLINPUT;
  def.method("SETQSOCOLOR", &C::SETQSOCOLOR)
      .method("SETQSOINFONT", &C::SETQSOINFONT)
      .method("SETBBFONT", &C::SETBBFONT)
      .method("MODIFYCONTROLS", &C::MODIFYCONTROLS)
      .method("_BROWSERCOLOR", &C::_BROWSERCOLOR);
}

}  // namespace qso
