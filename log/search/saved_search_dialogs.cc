/*
 * Runs the two dialogs for saved searches and passes their outcome to the search form through
 * SavedSearchForm. LS_DEFINITIONS fills its list once, in the constructor, and keeps each
 * definition's record number as the value behind column 0. Copy rebuilds a definition from the
 * texts shown, while Delete uses that number to find the record, so the numbers have to follow the
 * table after a deletion. LS_SEARCHNAME only checks the name before handing it on.
 */
#include "log/search/saved_search_dialogs.h"

#include "log/search/search_messages.h"
#include "platform/gui/edit.h"
#include "platform/gui/listview.h"
#include "platform/gui/view_notify.h"
#include "platform/os/folders.h"
#include "platform/xbase/strings.h"

namespace logsearch {
namespace {

using xbase::Symbol;

Symbol columnId(int c) {
  return Symbol(definitionColumns()[c].name);
}

}  // namespace

std::string definitionsTable() {
  return os::programFolder() + "srch_def.dbf";
}

LS_DEFINITIONS::LS_DEFINITIONS(gui::Window* owner, SavedSearchForm& form)
    : LS_DEFINITIONS_VO(owner), form_(form) {
  // Copy and Delete stay off until dispatch sees a key or click in a list that has rows, even
  // though the first row is selected below.
  enableButtons(false);
  gui::ListView* view = list();
  if (!view) return;
  for (int c = 0; c < kDefinitionColumnCount; ++c)
    view->addColumn(columnId(c), std::string(definitionColumns()[c].caption),
                    definitionColumns()[c].width);
  const std::optional<std::vector<DefinitionRow>> rows = readDefinitions(definitionsTable());
  if (!rows) reportUnusableFile(this, definitionsTable());
  for (const DefinitionRow& row : rows.value_or(std::vector<DefinitionRow>{})) {
    const int r = view->insertRow();
    for (int c = 0; c < kDefinitionColumnCount; ++c) view->setText(r, columnId(c), row.texts[c]);
    // Set after the texts, this number is what DELETEPB reads back; it is not taken from the row's
    // position.
    view->setValue(r, columnId(0), xbase::Value(static_cast<double>(row.number)));
  }
  if (view->rowCount() > 0) view->selectRow(0);
  view->setFocus();
}

Symbol LS_DEFINITIONS::className() const {
  static const Symbol name("LS_DEFINITIONS");
  return name;
}

gui::ListView* LS_DEFINITIONS::list() const {
  return dynamic_cast<gui::ListView*>(control("DEFINITIONSLISTVIEW"));
}

void LS_DEFINITIONS::enableButtons(bool on) {
  for (const char* name : {"COPYPB", "DELETEPB"})
    if (gui::Window* b = control(name)) b->enable(on);
}

std::int64_t LS_DEFINITIONS::dispatch(const gui::Message& m) {
  // The base class handles the message first and may end the dialog while doing so, hence the
  // alive() test before the list is touched.
  const std::int64_t result = LS_DEFINITIONS_VO::dispatch(m);
  if (m.msg == gui::WM_NOTIFY && alive()) {
    const gui::NotifyHeader& header = gui::notifyRecord<gui::NotifyHeader>(m);
    gui::ListView* view = list();
    const bool press = header.code == gui::LVN_KEYDOWN || header.code == gui::NM_CLICK ||
                       header.code == gui::NM_DBLCLK || header.code == gui::NM_RCLICK;
    if (press && view && header.from == view->handle() && view->rowCount() > 0) enableButtons(true);
  }
  return result;
}

void LS_DEFINITIONS::ENDPB() {
  endDialog(gui::IDCANCEL);
}

void LS_DEFINITIONS::COPYPB() {
  gui::ListView* view = list();
  const int r = view ? view->selectedRow() : -1;
  if (r < 0) {
    enableButtons(false);
    if (view) view->setFocus();
    return;
  }
  // The row is put together from the list's cells, so the form gets what the list shows, and
  // srch_def.dbf is not read again.
  DefinitionRow row;
  for (int c = 0; c < kDefinitionColumnCount; ++c) row.texts[c] = view->text(r, columnId(c));
  form_.LS_SETVAL(valuesOf(row));
  endDialog(gui::IDOK);
}

void LS_DEFINITIONS::DELETEPB() {
  gui::ListView* view = list();
  const int r = view && view->rowCount() > 0 ? view->selectedRow() : -1;
  if (r < 0) {
    enableButtons(false);
    if (view) view->setFocus();
    return;
  }
  // The number has to be fetched before deleteRow, which takes the value away with the row.
  const xbase::Value v = view->value(r, columnId(0));
  const auto number = static_cast<std::uint32_t>(v.isNumber() ? v.asNumber() : 0);
  view->deleteRow(r);
  if (view->rowCount() > 0) view->selectRow(0);
  if (!deleteDefinition(definitionsTable(), number)) {
    reportUnusableFile(this, definitionsTable());
  } else {
    // Deleting a record moves the later ones up by one. After number 3 of 1 to 5 goes, 4 and 5
    // become 3 and 4, so the next deletion still hits the right record.
    for (int i = 0; i < view->rowCount(); ++i) {
      const xbase::Value n = view->value(i, columnId(0));
      if (n.isNumber() && n.asNumber() > number)
        view->setValue(i, columnId(0), xbase::Value(n.asNumber() - 1));
    }
  }
  view->setFocus();
}

LS_SEARCHNAME::LS_SEARCHNAME(gui::Window* owner, SavedSearchForm& form)
    : LS_SEARCHNAME_VO(owner), form_(form) {}

Symbol LS_SEARCHNAME::className() const {
  static const Symbol name("LS_SEARCHNAME");
  return name;
}

void LS_SEARCHNAME::LS_SAVE_PB() {
  auto* edit = dynamic_cast<gui::Edit*>(control("LS_SRCHNAME_SLE"));
  const std::string name = edit ? edit->currentText() : std::string();
  // Trimming serves only this test; the form receives the name with its blanks, and a refused name
  // leaves the dialog open.
  if (xbase::ALLTRIM(name).empty()) {
    if (edit) edit->setFocus();
    return;
  }
  form_.LS_SAVE_VALUES(name);
  endDialog(gui::IDOK);
}

}  // namespace logsearch
