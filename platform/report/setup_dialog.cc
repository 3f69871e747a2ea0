/*
 * Lets the user choose a table and some of its fields for a new form. Picking a table reads its
 * field list from disk into tableFields_ and fills the second list box with all of them selected.
 * The list boxes hold only texts, so the chosen table and fields are found again by position in
 * choices_ and tableFields_.
 */
#include "platform/report/setup_dialog.h"

#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/os/paths.h"
#include "platform/report/language.h"

namespace report {
namespace {
constexpr int kTables = 101, kFields = 102;
}

SetupDialog::SetupDialog(gui::Window* owner, std::vector<TableChoice> tables, std::string folder,
                         std::string caption)
    : gui::DialogWindow(owner, true), choices_(std::move(tables)), folder_(std::move(folder)) {
  setCaption(caption);
  setRect({60, 60, 420, 300});
  tables_ = gui::create<gui::ListBox>(this, kTables);
  tables_->setRect({10, 10, 190, 220});
  fields_ = gui::create<gui::ListBox>(this, kFields, gui::LBS_NOTIFY | gui::LBS_MULTIPLESEL);
  fields_->setRect({210, 10, 190, 220});
  ok_ = gui::create<gui::PushButton>(this, gui::IDOK, "OK");
  ok_->setRect({210, 240, 90, 24});
  cancel_ = gui::create<gui::PushButton>(this, gui::IDCANCEL, reportText("Cancel", "Abbrechen"));
  cancel_->setRect({310, 240, 90, 24});
  // Items are added in the order of choices_, without gaps or sorting here, because chosenTable
  // uses the list index as an index into choices_.
  for (const TableChoice& t : choices_)
    tables_->addItem(t.description.empty() ? t.file : t.description);
}

xbase::Symbol SetupDialog::className() const {
  static const xbase::Symbol name("RPSETUP");
  return name;
}

void SetupDialog::pickTable(int index) {
  tables_->selectItem(index);
  listBoxSelect(*tables_);
}

void SetupDialog::listBoxSelect(gui::Window& list) {
  // The field list notifies too; reacting to it would refill the list and undo the user's choice
  // of fields.
  if (&list != tables_.get()) return;
  const TableChoice* t = chosenTable();
  fields_->clear();
  tableFields_ = t ? tableFields(os::resolvePath(os::joinNative(folder_, t->file)))
                   : std::vector<xbase::FieldInfo>{};
  for (std::size_t i = 0; i < tableFields_.size(); ++i) {
    fields_->addItem(std::string(tableFields_[i].name.name()));
    fields_->selectItem(static_cast<int>(i));
  }
}

// OK without a table is swallowed, so the dialog stays open; other commands go to the base class.
void SetupDialog::command(int id, int code, gui::Handle control) {
  if (id == gui::IDOK) {
    if (chosenTable()) endDialog(gui::IDOK);
    return;
  }
  gui::DialogWindow::command(id, code, control);
}

const TableChoice* SetupDialog::chosenTable() const {
  const int i = tables_->selectedIndex();
  return i >= 0 && i < static_cast<int>(choices_.size()) ? &choices_[static_cast<std::size_t>(i)]
                                                         : nullptr;
}

// List and vector are filled together, so position i means the same field in both.
std::vector<xbase::FieldInfo> SetupDialog::chosenFields() const {
  std::vector<xbase::FieldInfo> out;
  for (int i : fields_->selectedItems())
    if (i < static_cast<int>(tableFields_.size()))
      out.push_back(tableFields_[static_cast<std::size_t>(i)]);
  return out;
}

}  // namespace report
