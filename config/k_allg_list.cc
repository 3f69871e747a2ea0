/*
 * Shows the rows of a table as text cells and gives one chosen row back to the dialog that opened
 * the list. One column table drives both the headings and the cells. The copy reads the cells of
 * the list again and not the table, so the owner receives the trimmed text. The constructor fills
 * the list; after that, dispatch() waits for a key or click in the list to free the Copy button.
 */
#include "config/k_allg_list.h"

#include "config/k_allg.h"
#include "platform/gui/listview.h"
#include "platform/gui/view_notify.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace config {

namespace {

using xbase::Symbol;

// `id` names the column in the list view, `field` the one in the table; they differ for NAME,
// which is read from OP_NAME.
struct Column {
  const char* id;
  const char* header;
  int width;
  const char* field;
};

constexpr Column kColumns[] = {
    {"QTHREF", "Home", 5, "QTHREF"},
    {"CONFIGNAME", "Config name", 12, "CONFIGNAME"},
    {"CALLSIGN", "Callsign", 9, "CALLSIGN"},
    {"DOK", "DOK", 6, "DOK"},
    {"LAENGE", "Longitude", 8, "LAENGE"},
    {"BREITE", "Latitude", 8, "BREITE"},
    {"LOCATOR", "Locator", 6, "LOCATOR"},
    {"NAME", "Name", 10, "OP_NAME"},
    {"QTH", "QTH", 14, "QTH"},
    {"DXCC", "DXCC", 5, "DXCC"},
    {"CONTINENT", "CN", 3, "CONTINENT"},
    {"TIMEDIFF", "Time", 4, "TIMEDIFF"},
    {"START_DATE", "Start date", 7, "START_DATE"},
    {"START_TIME", "S-Time", 5, "START_TIME"},
    {"END_DATE", "End date", 7, "END_DATE"},
    {"END_TIME", "E-Time", 5, "END_TIME"},
};

// The columns handed to K_ALLG_SETVAL, in its order.
constexpr const char* kCopied[] = {"QTHREF",  "CALLSIGN", "TIMEDIFF", "DOK",  "LAENGE",   "BREITE",
                                   "LOCATOR", "NAME",     "QTH",      "DXCC", "CONTINENT"};

// An empty date becomes eight blanks, the length of a DTOS text; a value that is neither date nor
// string gives an empty cell.
std::string cellText(const xbase::Value& v) {
  if (v.isDate()) return v.asDate().empty() ? std::string(8, ' ') : xbase::DTOS(v.asDate());
  // Fields are padded to their width; the blanks only hide the text behind an ellipsis.
  if (v.isString()) return xbase::TRIM(v.asString());
  return {};
}

}  // namespace

K_ALLG_LIST::K_ALLG_LIST(gui::Window* owner) : K_ALLG_LIST_VO(owner) {
  if (gui::Window* copy = control("COPYPB")) copy->enable(false);
  fill();
}

xbase::Symbol K_ALLG_LIST::className() const {
  static const xbase::Symbol name("K_ALLG_LIST");
  return name;
}

void K_ALLG_LIST::fill() {
  auto* list = dynamic_cast<gui::ListView*>(control("CONFIGLISTVIEW"));
  if (!list) return;
  for (const Column& c : kColumns) list->addColumn(Symbol(c.id), c.header, c.width);
  const std::string table = os::resolvePath(os::joinNative(os::programFolder(), "Home_Qth.DBF"));
  table::WorkArea home;
  // If the table can't be opened, the list keeps its headings but has no rows.
  if (home.tryUse(table, "HOMEQTH", {.shared = true, .readOnly = true}, nullptr)) {
    for (home.goTop(); !home.eof(); home.skip()) {
      const int row = list->insertRow();
      // A field the table lacks leaves its cell unset.
      for (const Column& c : kColumns)
        if (home.fieldPos(c.field) > 0)
          list->setText(row, Symbol(c.id), cellText(home.fieldGet(c.field)));
    }
  }
  if (list->rowCount() > 0) list->selectRow(0);
  list->setFocus();
}

std::int64_t K_ALLG_LIST::dispatch(const gui::Message& m) {
  const std::int64_t result = K_ALLG_LIST_VO::dispatch(m);
  // 100 is the id of CONFIGLISTVIEW in the layout.
  if (m.msg == gui::WM_NOTIFY && m.wParam == 100) {
    const auto code = gui::notifyRecord<gui::NotifyHeader>(m).code;
    // A click beside the rows counts too, so COPYPB checks the selection itself.
    if (code == gui::LVN_KEYDOWN || code == gui::NM_CLICK || code == gui::NM_RCLICK ||
        code == gui::NM_DBLCLK)
      if (gui::Window* copy = control("COPYPB")) copy->enable(true);
  }
  return result;
}

void K_ALLG_LIST::COPYPB() {
  auto* list = dynamic_cast<gui::ListView*>(control("CONFIGLISTVIEW"));
  // With no row selected there is nothing to hand over.
  if (!list || list->selectedRow() < 0) return;
  xbase::Array values;
  for (const char* column : kCopied)
    values.add(xbase::Value(list->text(list->selectedRow(), Symbol(column))));
  // An owner of another class gets nothing, yet the dialog still ends with IDOK.
  if (auto* general = dynamic_cast<K_ALLG*>(owner())) general->K_ALLG_SETVAL(values);
  endDialog(gui::IDOK);
}

void K_ALLG_LIST::ENDPB() {
  endDialog(gui::IDCANCEL);
}

}  // namespace config
