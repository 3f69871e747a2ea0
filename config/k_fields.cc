/*
 * Lets the user sort entry fields into a shown and a hidden list and stores the result. The two
 * list views are the only working copy: each row carries its field number behind the caption, the
 * buttons shift rows about, and shownOrder() reads the lists back into numbered rows. Opening and
 * Standard both go through fill(), which replaces the contents of both lists. Nothing outside the
 * dialog changes until PBOK has checked the rows and the writer has succeeded.
 */
#include "config/k_fields.h"

#include "config/config_messages.h"
#include "config/dialog_values.h"
#include "config/field_order.h"
#include "framework/global_store.h"
#include "platform/gui/message_box.h"
#include "platform/gui/view_notify.h"
#include "platform/lang/texts.h"
#include "platform/xbase/object_model.h"
#include "settings/config_file.h"
#include "settings/settings_general.h"
#include "shell/winshell.h"

namespace config {

namespace {

using xbase::Symbol;

namespace k_fields {

// Column keys, the same in both lists, so that a row can be read from one and written to the other
// without translation.
const Symbol kName("FELDNAME");
const Symbol kMode("FELDMODE");

// One row of either list: the field, its caption and its Mode text.
struct FieldRow {
  // 0 when the row's name cell holds no number.
  int field;
  std::string mode;
};

// The field is taken from the cell's value, not its text: the text is only the caption and cannot
// be turned back into a number here.
FieldRow rowAt(const gui::ListView& list, int row) {
  const xbase::Value v = list.value(row, kName);
  return {v.isNumber() ? int(v.asNumber()) : 0, list.text(row, kMode)};
}

// Callers without a position pass -1 on to insertRow(); the cells are then written at the index it
// returns, not at the one asked for.
void insert(gui::ListView& list, const FieldRow& r, int position = -1) {
  const int at = list.insertRow(position);
  // Text and value go into the same cell: the caption for the user, the number for rowAt().
  list.setText(at, kName, std::string(fieldCaption(r.field)));
  list.setValue(at, kName, xbase::Value(double(r.field)));
  list.setText(at, kMode, r.mode);
}

void selectAndFocus(gui::ListView& list, int row) {
  list.selectRow(row);
  list.ensureVisible(row);
  list.setFocus();
}

}  // namespace k_fields
}  // namespace

K_FIELDS::K_FIELDS(gui::Window* owner) : K_FIELDS_VO(owner) {
  // The type is tested before asLogic(), so an entry that is not a logical value leaves the box
  // unchecked.
  setChecked(control("CALLSIGNCB"), framework::GETGLOBAL(Symbol("QSOINCALLFIELD")).isLogic() &&
                                        framework::GETGLOBAL(Symbol("QSOINCALLFIELD")).asLogic());
  // The names take 14 characters, not 10, so that none is cut off beside the scroll bar.
  if (included()) {
    included()->addColumn(k_fields::kName, "Active Fields", 14);
    included()->addColumn(k_fields::kMode, "Mode", 5);
  }
  if (excluded()) {
    excluded()->addColumn(k_fields::kName, "Inactive Fields", 14);
    excluded()->addColumn(k_fields::kMode, "Mode", 5);
  }
  // Comes after the columns are added, since insert() writes its cells by column key.
  fill(storedFieldOrder());
}

xbase::Symbol K_FIELDS::className() const {
  static const xbase::Symbol name("K_FIELDS");
  return name;
}

// Null when the control is absent or is not a list view; callers test for it.
gui::ListView* K_FIELDS::included() const {
  return dynamic_cast<gui::ListView*>(control("LVINCLUDED"));
}

gui::ListView* K_FIELDS::excluded() const {
  return dynamic_cast<gui::ListView*>(control("LVEXCLUDED"));
}

// A row reads as field, position, shown, marking. {5, 3, 1, 0} puts field 5 in the left list with
// "-". The position is not looked at: rows appear in the order they are passed, so they must
// arrive sorted.
void K_FIELDS::fill(const std::vector<settings::QsoInField>& rows) {
  gui::ListView* left = included();
  gui::ListView* right = excluded();
  if (!left || !right) return;
  right->deleteAll();
  left->deleteAll();
  for (const settings::QsoInField& r : rows)
    k_fields::insert(r[2] > 0 ? *left : *right, {r[0], r[3] == 0 ? "-" : "+"});
  if (left->rowCount() > 0) k_fields::selectAndFocus(*left, 0);
  left->setFocus();
}

// The row is read before it is deleted and is added to the other list without a position. With
// three rows and the last one (2) moved, two remain and min(2, 1) selects row 1.
void K_FIELDS::moveOne(gui::ListView& from, gui::ListView& to) {
  const int row = from.selectedRow();
  if (row < 0) return;
  const k_fields::FieldRow moved = k_fields::rowAt(from, row);
  from.deleteRow(row);
  k_fields::insert(to, moved);
  // The row that took the moved row's place, or the new last one.
  if (from.rowCount() > 0) k_fields::selectAndFocus(from, std::min(row, from.rowCount() - 1));
}

// The source stays untouched during the loop, so its indexes hold; it is emptied only after the
// last row has been copied.
void K_FIELDS::moveAll(gui::ListView& from, gui::ListView& to) {
  for (int row = 0; row < from.rowCount(); ++row) k_fields::insert(to, k_fields::rowAt(from, row));
  from.deleteAll();
}

void K_FIELDS::moveWithin(int step) {
  gui::ListView* left = included();
  if (!left) return;
  const int row = left->selectedRow();
  const int target = row + step;
  // The missing selection needs its own test: row -1 with step 1 gives target 0, which looks
  // valid.
  if (row < 0 || target < 0 || target >= left->rowCount()) {
    gui::messageBeep(gui::MB_ICONASTERISK);
  } else {
    const k_fields::FieldRow moved = k_fields::rowAt(*left, row);
    // Deleting first makes the target index right in both directions: with A B C, moving A down
    // leaves B C, and inserting at 1 gives B A C.
    left->deleteRow(row);
    k_fields::insert(*left, moved, target);
    left->selectRow(target);
    left->ensureVisible(target);
  }
  left->setFocus();
}

void K_FIELDS::PBINCLUDE() {
  if (included() && excluded()) moveOne(*excluded(), *included());
}

void K_FIELDS::PBEXCLUDE() {
  if (included() && excluded()) moveOne(*included(), *excluded());
}

void K_FIELDS::PBUP() {
  moveWithin(-1);
}

void K_FIELDS::PBDOWN() {
  moveWithin(1);
}

void K_FIELDS::PBINCLUDEALL() {
  if (included() && excluded()) moveAll(*excluded(), *included());
}

void K_FIELDS::PBEXCLUDEALL() {
  if (included() && excluded()) moveAll(*included(), *excluded());
}

// Refills the lists only; the callsign box keeps its state, and nothing is stored before PBOK.
void K_FIELDS::PBSTANDARD() {
  fill(settings::CONVQSOIN2ARR(""));
}

// Anything other than "+" turns into "+", so a row with an empty Mode is marked by the first
// double click.
void K_FIELDS::LISTVIEWMOUSEBUTTONDOUBLECLICK(gui::ListView& list, int row) {
  if (row < 0 || row >= list.rowCount()) return;
  list.setText(row, k_fields::kMode, list.text(row, k_fields::kMode) == "+" ? "-" : "+");
  k_fields::selectAndFocus(list, row);
}

std::int64_t K_FIELDS::dispatch(const gui::Message& m) {
  // The base handles the message first and may close the dialog while doing so; alive() is
  // therefore asked before the lists are touched.
  const std::int64_t result = K_FIELDS_VO::dispatch(m);
  if (m.msg == gui::WM_NOTIFY && alive()) {
    const auto& change = gui::notifyRecord<gui::ListViewChange>(m);
    if (change.header.code == gui::NM_DBLCLK)
      for (gui::ListView* list : {included(), excluded()})
        if (list && list->handle() == change.header.from)
          LISTVIEWMOUSEBUTTONDOUBLECLICK(*list, change.row);
  }
  return result;
}

// Positions run on from the left list into the right one: two shown fields and one hidden field
// get positions 1, 2 and 3 with shown flags 1, 1 and 0.
std::vector<settings::QsoInField> K_FIELDS::shownOrder() const {
  std::vector<settings::QsoInField> rows;
  int position = 0;
  for (gui::ListView* list : {included(), excluded()}) {
    if (!list) continue;
    const int shown = list == included() ? 1 : 0;
    for (int row = 0; row < list->rowCount(); ++row) {
      const k_fields::FieldRow r = k_fields::rowAt(*list, row);
      rows.push_back({r.field, ++position, shown, r.mode == "+" ? 1 : 0});
    }
  }
  return rows;
}

void K_FIELDS::PBOK() {
  if (!included() || included()->rowCount() == 0) {
    gui::messageBeep(gui::MB_ICONEXCLAMATION);
    gui::messageBox(this, lang::text(1955), lang::text(1954), gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
  const std::vector<settings::QsoInField> rows = shownOrder();
  if (!isCompleteOrder(rows)) return;  // the lists always hold the 26 fields once
  const Symbol order("AQSOINFIELDS"), marking("QSOINCALLFIELD");
  // Both entries must be read before the writer runs, or there would be nothing to put back after
  // a failure.
  const xbase::Value orderBefore = framework::GETGLOBAL(order);
  const xbase::Value markingBefore = framework::GETGLOBAL(marking);
  if (std::error_code failed =
          settings::PUTQSOFIELDSEQ(fieldOrderText(rows), isChecked(control("CALLSIGNCB")))) {
    // The writer sets the store in any case; what the file does not hold stays unapplied.
    framework::SETGLOBAL(order, orderBefore);
    framework::SETGLOBAL(marking, markingBefore);
    reportWriteFailure(this, settings::configurationPath(), failed);
    return;
  }
  // Reached only after a successful write, so an open entry window rearranges itself by an order
  // that is also on file.
  if (auto* shell = dynamic_cast<shell::WINSHELL*>(owner()))
    if (gui::Window* entry = shell->GETCHILD(Symbol("CALLINPUT")))
      xbase::sendIfPresent(*entry, Symbol("MODIFYCONTROLS"));
  endDialog(gui::IDOK);
}

}  // namespace config
