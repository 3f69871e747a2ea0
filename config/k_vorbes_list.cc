/*
 * Fills the list of kinds, hands the picked code back through the DefaultKindTaker interface and
 * routes the list's notifications. The constructor greys OK; PUTLVVALUES then stores its arguments
 * and calls FILLLV, which adds the rows and selects the current one. After that dispatch decides
 * when OK may be pressed, and OKPB reads the code from the list itself, not from rows_.
 */
#include "config/k_vorbes_list.h"

#include "platform/gui/listview.h"
#include "platform/gui/message_box.h"
#include "platform/gui/view_notify.h"
#include "platform/lang/texts.h"

namespace config {

namespace {

const xbase::Symbol kCode("ART");
const xbase::Symbol kText("ARTTEXT");

}  // namespace

K_VORBES_LIST::K_VORBES_LIST(gui::Window* owner) : K_VORBES_LIST_VO(owner) {
  if (gui::Window* ok = control("OKPB")) ok->enable(false);
}

xbase::Symbol K_VORBES_LIST::className() const {
  static const xbase::Symbol name("K_VORBES_LIST");
  return name;
}

void K_VORBES_LIST::PUTLVVALUES(std::vector<KindRow> rows, std::string current, std::string key,
                                int captionNumber) {
  rows_ = std::move(rows);
  current_ = std::move(current);
  key_ = std::move(key);
  setCaption(lang::textOr(captionNumber, " "));
  FILLLV();
}

void K_VORBES_LIST::FILLLV() {
  auto* list = dynamic_cast<gui::ListView*>(control("ARTLISTVIEW"));
  if (!list) return;
  list->addColumn(kCode, "#", 3);
  list->addColumn(kText, lang::textOr(2488, "Feld-Vorbesetzung"), 27);
  for (const KindRow& row : rows_) {
    const int at = list->insertRow();
    list->setText(at, kCode, row.code);
    list->setText(at, kText, row.text);
  }
  // Searches the list's own text, so the index selected is the list's and not one into rows_. The
  // first match ends the search; with no match nothing is selected here and OK stays grey.
  for (int row = 0; row < list->rowCount(); ++row) {
    if (list->text(row, kCode) != current_) continue;
    if (gui::Window* ok = control("OKPB")) ok->enable(true);
    list->selectRow(row);
    list->ensureVisible(row);
    break;
  }
  list->setFocus();
}

void K_VORBES_LIST::OKPB() {
  auto* list = dynamic_cast<gui::ListView*>(control("ARTLISTVIEW"));
  // A click on empty space also enables OK, so a selection has to be tested for here.
  if (list && list->selectedRow() >= 0)
    if (auto* taker = dynamic_cast<DefaultKindTaker*>(owner()))
      taker->K_VORBES_SETARTVAL(list->text(list->selectedRow(), kCode), key_);
  endDialog(gui::IDOK);
}

std::int64_t K_VORBES_LIST::dispatch(const gui::Message& m) {
  // The list keeps Enter from the dialog's keys, so it presses the default button here, as a
  // dialog does: OK when enabled, else the beep, and it is no key that enables OK.
  if (m.msg == gui::WM_NOTIFY && m.wParam == 100 &&
      gui::notifyRecord<gui::NotifyHeader>(m).code == gui::LVN_KEYDOWN &&
      gui::notifyRecord<gui::ListViewKey>(m).key == gui::VK_RETURN) {
    gui::Window* ok = control("OKPB");
    if (ok && ok->isEnabled())
      OKPB();
    else
      gui::messageBeep(0);
    return 0;
  }
  const std::int64_t result = K_VORBES_LIST_VO::dispatch(m);
  // Handling the message in the base class can end the dialog, so OK is touched only while the
  // dialog is alive.
  if (m.msg == gui::WM_NOTIFY && m.wParam == 100 && alive()) {
    const auto code = gui::notifyRecord<gui::NotifyHeader>(m).code;
    if (code == gui::LVN_KEYDOWN || code == gui::NM_CLICK || code == gui::NM_RCLICK ||
        code == gui::NM_DBLCLK)
      if (gui::Window* ok = control("OKPB")) ok->enable(true);
  }
  return result;
}

}  // namespace config
