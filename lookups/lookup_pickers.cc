/*
 * Implements two picker windows, one for IOTA references and one for US counties. Each opens its
 * own table in a grid, can narrow it by a filter, and hands the chosen row to its caller by
 * calling the caller's methods by name. The IOTA picker ends after a choice, while the county
 * picker only hides and can be shown again. The county picker also has a normally hidden state box
 * that moves the grid to the first matching row as the operator types.
 */
#include "lookups/lookup_pickers.h"

#include <algorithm>
#include <memory>

#include "browse/search_box.h"
#include "browse/shell_child.h"
#include "data/ref_lists.h"
#include "data/small_tables.h"
#include "lookups/dxspot_dxcc.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/owner_alignment.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/strings.h"

namespace lookups {

namespace {

namespace rows = gui::control_rows;

// Both pickers pass this section to buildGrid, so they share it.
constexpr std::string_view kColourSection = "BrowserIota";

constexpr gui::ControlSpec kIotaControls[] = {
    rows::control("BRWBBROWSER", "IOTABROWSER", 100, {0, 0, 340, 180}, 0, {},
                  {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize})};
constexpr gui::LayoutSpec kIotaLayout{.name = "ShowIotas_vo",
                                      .dlu = {340, 180},
                                      .caption = "IOTAs",
                                      .font = {.face = "MS Shell Dlg", .points = 8},
                                      .controls = kIotaControls};

// The state label and box start hidden and are switched by SHOWSLE and HIDESLE. The grid starts at
// 18, below them, whether they are visible or not, and 18 + 180 gives the layout height of 198.
// The picture "!!" turns the two typed letters into capitals, which the case-sensitive search in
// editChange relies on.
constexpr gui::ControlSpec kCountyControls[] = {
    rows::fixedText("USSTATEFT", 100, {4, 5, 36, 9}, 0, "&US State", {.hidden = true}),
    rows::edit("SUCHE_SINGLELINEEDIT", "USSTATESLE", 101, {42, 3, 22, 12},
               {.style = gui::WS_TABSTOP,
                .hidden = true,
                .picture = "!!",
                .textLimit = 2,
                .tooltip = "Search for US State"}),
    rows::control("BRWBBROWSER", "COUNTYBBROWSER", 102, {0, 18, 150, 180}, 0, {},
                  {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize}),
};
constexpr gui::LayoutSpec kCountyLayout{.name = "ShowUSCounties_vo",
                                        .dlu = {150, 198},
                                        .caption = "US Counties",
                                        .font = {.face = "MS Shell Dlg", .points = 8},
                                        .controls = kCountyControls};

const gui::ListedLayouts kListedLookupPickers{&kIotaLayout, &kCountyLayout};

// Continent `continent` exactly in the first two characters, and a number after it.
bool continentReference(const xbase::RecordBinding& r, const std::string& continent) {
  // "EU-005" passes for "EU". A bare "EU" padded with blanks is trimmed to length 2 and fails, so
  // the entry for the continent itself is left out.
  const std::string iota = browse::recordText(r, "IOTA");
  return xbase::LEFT(iota, 2) == continent && xbase::LEN(xbase::TRIM(iota)) > 2;
}

// A value that is not text, such as nil, becomes an empty string instead of reaching asString.
std::string textOf(const xbase::Value& v) {
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

// ---- SHOWIOTAS ---------------------------------------------------------------------------------

SHOWIOTAS::SHOWIOTAS(gui::Window* owner)
    : PICKERWINDOW(owner, kIotaLayout, std::make_unique<data::IOTA>(), "IOTABROWSER", "CLEARIOTA") {
  buildGrid(kColourSection,
            {{"IOTA", "IOTA", 45}, {"DXCC", "DXCC", 75}, {"IOTANAME", "IOTANAME", 390}});
}

xbase::Symbol SHOWIOTAS::className() const {
  static const xbase::Symbol name("SHOWIOTAS");
  return name;
}

// The condition is given twice, as an xBase expression and as a C++ test, and the two must be
// changed together. The lambda copies the continent, so it does not depend on the caller's string.
bool SHOWIOTAS::SETIOTAFILTERCONT(const std::string& continent) {
  return filterBy(
      "iotactm", "iotactm", "IOTA",
      "Left(_FIELD->IOTA,2) == " + xbase::quote(continent) + " .and. Len(Trim(_FIELD->IOTA)) > 2",
      [continent](const xbase::RecordBinding& r) { return continentReference(r, continent); });
}

// dxcc may stand anywhere in the DXCC field: "DL" matches a field holding "DA DL". The continent
// must match as well, and an empty dxcc selects no row.
bool SHOWIOTAS::SETIOTAFILTERDXCC(const std::string& dxcc, const std::string& continent) {
  return filterBy(
      "iotactm", "iotactm", "IOTA",
      xbase::quote(dxcc) + "$_FIELD->DXCC .and. Left(_FIELD->IOTA,2)==" + xbase::quote(continent) +
          " .and. Len(Trim(_FIELD->IOTA)) > 2",
      [dxcc, continent](const xbase::RecordBinding& r) {
        // As the runtime's "$": an empty text is contained nowhere.
        return !dxcc.empty() && browse::recordText(r, "DXCC").find(dxcc) != std::string::npos &&
               continentReference(r, continent);
      });
}

// The caller receives the reference and the focus before ENDWINDOW, so that call has to stay last.
void SHOWIOTAS::PUTIOTA(const std::string& iota) {
  tellCaller("PUTIOTA", {xbase::Value(iota), xbase::Value(true)});
  focusCaller();
  ENDWINDOW();
}

void SHOWIOTAS::pick() {
  PUTIOTA(textOf(table()->fieldGet(xbase::Value(std::string("IOTA")))));
}

// ---- SHOWUSCOUNTIES ----------------------------------------------------------------------------

SHOWUSCOUNTIES::SHOWUSCOUNTIES(gui::Window* owner)
    : PICKERWINDOW(owner, kCountyLayout, std::make_unique<data::USCOUNTYFILE>(), "COUNTYBBROWSER",
                   "CLEARUSCOUNTY") {
  // The width of 0 is only a start value, replaced just below by the larger of the fitted width
  // and the grid width less 20. In a grid 300 wide, a fitted width of 200 becomes 280, while one
  // of 320 stays.
  buildGrid(kColourSection, {{"US State:County", "USCOUNTY", 0}});
  // The one column fills the grid but for its scroll bar.
  if (grid())
    if (grid::Column* column = grid()->findColumn(xbase::Symbol("USCOUNTY")))
      column->width = std::max(grid()->fitColumnWidth(*column), grid()->size().width - 20);
}

xbase::Symbol SHOWUSCOUNTIES::className() const {
  static const xbase::Symbol name("SHOWUSCOUNTIES");
  return name;
}

// Null when the layout has no such control or it is of another class; the callers allow for that.
browse::SUCHE_SINGLELINEEDIT* SHOWUSCOUNTIES::searchBox() const {
  return dynamic_cast<browse::SUCHE_SINGLELINEEDIT*>(layout().control(xbase::Symbol("USSTATESLE")));
}

// Compares the first two characters of the entry, case included. As in the IOTA filters, the
// expression and the lambda state the same rule and belong together.
bool SHOWUSCOUNTIES::SETSTATEFILTER(const std::string& state) {
  return filterBy("uscounty", "uscounty", "USCOUNTY",
                  "Left(_FIELD->USCOUNTY,2) == " + xbase::quote(state),
                  [state](const xbase::RecordBinding& r) {
                    return xbase::LEFT(browse::recordText(r, "USCOUNTY"), 2) == state;
                  });
}

bool SHOWUSCOUNTIES::CLEARSTATEFILTER() {
  return showAll();
}

// Label and box are switched together, each looked up by name and passed over if it is missing.
void SHOWUSCOUNTIES::SHOWSLE() {
  for (const char* name : {"USSTATEFT", "USSTATESLE"})
    if (gui::Window* w = layout().control(xbase::Symbol(name))) w->show(gui::SW_SHOW);
}

void SHOWUSCOUNTIES::HIDESLE() {
  for (const char* name : {"USSTATEFT", "USSTATESLE"})
    if (gui::Window* w = layout().control(xbase::Symbol(name))) w->show(gui::SW_HIDE);
}

void SHOWUSCOUNTIES::FOCUSTOBROWSER() {
  if (grid()) grid()->setFocus();
}

// Splits an entry such as "MA:Essex": the first two characters give the state "MA", the third is
// skipped, and the rest from position 4, trimmed, gives "Essex". The caller gets the state before
// the county.
void SHOWUSCOUNTIES::PUTCOUNTY(const std::string& entry) {
  show(gui::SW_HIDE);
  // The window is only hidden, so the search text is emptied to keep it from appearing at the next
  // use.
  if (browse::SUCHE_SINGLELINEEDIT* box = searchBox()) box->setText("");
  tellCaller("PUTUSSTATE", {xbase::Value(xbase::LEFT(entry, 2))});
  tellCaller("PUTUSCOUNTY", {xbase::Value(xbase::TRIM(xbase::SUBSTR(entry, 4)))});
  focusCaller();
}

void SHOWUSCOUNTIES::pick() {
  PUTCOUNTY(textOf(table()->fieldGet(xbase::Value(std::string("USCOUNTY")))));
}

// Moves to the first county whose entry begins with the typed text, or stays on the current row
// when there is none.
void SHOWUSCOUNTIES::editChange(gui::Window& edit) {
  PICKERWINDOW::editChange(edit);
  browse::SUCHE_SINGLELINEEDIT* box = searchBox();
  table::DbServer* t = table();
  // Edits other than the state box end here. If the box is missing, box is null and no edit can
  // equal it, so it is not dereferenced below.
  if (&edit != box || !t || !t->used()) return;
  const std::string text = xbase::TRIM(box->currentText());
  // Keeps the search from announcing each row it steps over; the single notice at the end reports
  // the final row.
  t->suspendNotification();
  const std::uint32_t before = t->recNo();
  bool found = false;
  // Reads row by row from the top. An empty text is a prefix of every entry, so clearing the box
  // leads to the first row.
  for (t->goTop(); !t->eof(); t->skip()) {
    if (textOf(t->fieldGet(xbase::Value(std::string("USCOUNTY")))).starts_with(text)) {
      found = true;
      break;
    }
  }
  // Done while notification is still suspended, so an unsuccessful search causes no announced
  // movement.
  if (!found) t->goTo(before);
  t->resetNotification();
  if (!found) {
    browse::setShellMessage(owner(), lang::text(1895));
    return;
  }
  // Replaces the message a previous failed search may have left in the shell.
  browse::setShellMessage(owner(), ".");
  // Announces the new row now that notification is back on; without it the grid would not be told
  // of the move.
  t->notify(table::kNotifyRecordChange);
}

// ---- Registration ------------------------------------------------------------------------------

void registerLookupClasses() {
  // Registers the continent lists as well, so one call covers this class and both pickers.
  registerDxSpotDxcc();
  using I = SHOWIOTAS;
  xbase::defineClass<I>("SHOWIOTAS")
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner) { return gui::create<I>(owner).get(); })
      .assign("SETCALLINPUT", [](I& p, xbase::Value caller) { p.SETCALLINPUT(caller); })
      .method("SETIOTAFILTERCONT", &I::SETIOTAFILTERCONT)
      .method("SETIOTAFILTERDXCC", &I::SETIOTAFILTERDXCC)
      .method("PUTIOTA", &I::PUTIOTA)
      .method("CELLDOUBLECLICK", [](I& p, xbase::Value e) { p.CELLDOUBLECLICK(e); })
      .method("ONPF12ORENTER", [](I& p) { p.ONPF12ORENTER(); })
      .method("SETBBFONT", [](I& p) { p.SETBBFONT(); });
  using U = SHOWUSCOUNTIES;
  // PUTCOUNTY is registered too, so a county entry can be handed over by name, without a choice in
  // the grid.
  xbase::defineClass<U>("SHOWUSCOUNTIES")
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner) { return gui::create<U>(owner).get(); })
      .assign("SETCALLINPUT", [](U& p, xbase::Value caller) { p.SETCALLINPUT(caller); })
      .method("SETSTATEFILTER", &U::SETSTATEFILTER)
      .method("CLEARSTATEFILTER", &U::CLEARSTATEFILTER)
      .method("SHOWSLE", &U::SHOWSLE)
      .method("HIDESLE", &U::HIDESLE)
      .method("PUTCOUNTY", &U::PUTCOUNTY)
      .method("FOCUSTOBROWSER", &U::FOCUSTOBROWSER)
      .method("CELLDOUBLECLICK", [](U& p, xbase::Value e) { p.CELLDOUBLECLICK(e); })
      .method("ONPF12ORENTER", [](U& p) { p.ONPF12ORENTER(); })
      .method("SETBBFONT", [](U& p) { p.SETBBFONT(); });
}

}  // namespace lookups
