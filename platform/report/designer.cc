/*
 * Edits a report form as text: a Form is written into the editor by showForm, and checkedForm
 * parses the text back before it is saved or previewed. The text in the editor is therefore the
 * only copy of the form while the window is open. Two members carry the state between commands:
 * file_ names the form's file and is empty for a new form, and valid_ tells whether a set-up or
 * load succeeded. Menu commands and shortcuts arrive in menuCommand, which calls the same public
 * methods that other code can call directly.
 */
#include "platform/report/designer.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/keyboard.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/os/paths.h"
#include "platform/report/form_reader.h"
#include "platform/report/language.h"
#include "platform/report/report_menu.h"
#include "platform/report/rp_report.h"
#include "platform/report/setup_dialog.h"
#include "platform/xbase/object_model.h"

namespace report {
namespace {

constexpr int kEditor = 201, kFields = 202;
// Menu commands, clear of the dialog ids.
enum Command {
  kNewReport = 101,
  kNewLabelReport,
  kOpen,
  kSave,
  kSaveAs,
  kPreview,
  kClose,
  kInsert
};

// Gives the source name for a table file: the file name without folder and extension, first letter
// in upper case, so "kunden.dbf" becomes "Kunden". The name may be empty, hence the test before
// name[0].
std::string baseName(const std::string& file) {
  std::string name = std::filesystem::path(os::resolvePath(file)).stem().string();
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace

RpDesigner::RpDesigner(gui::Window* owner, std::vector<TableChoice> tables, std::string folder,
                       std::vector<SourceRow> aliases)
    : gui::Window(owner),
      tables_(std::move(tables)),
      folder_(std::move(folder)),
      aliases_(std::move(aliases)) {
  setCaption(reportText("Report designer", "Report-Designer"));
  setRect({30, 30, 760, 520});
  editor_ = gui::create<gui::MultiLineEdit>(this, kEditor);
  editor_->setRect({0, 0, 560, 500});
  fields_ = gui::create<gui::ListBox>(this, kFields);
  fields_->setRect({560, 0, 190, 500});
  buildMenu();
}

// Runs once, from the constructor, so the New commands depend on the methods the owner has at that
// moment.
void RpDesigner::buildMenu() {
  ReportMenu m;
  gui::MenuItem& file = m.popup("&File", "&Datei");
  if (offersNewCommands()) {
    m.item(file, kNewReport, "&New report", "&Neuer Report");
    m.item(file, kNewLabelReport, "New &label report", "Neuer &Etikettenreport");
    m.separator(file);
  }
  m.item(file, kOpen, "&Open...", "&\u00d6ffnen...");
  m.item(file, kSave, "&Save", "&Speichern");
  m.item(file, kSaveAs, "Save &as...", "Speichern &unter...");
  m.separator(file);
  m.item(file, kPreview, "&Test preview", "&Testvorschau");
  m.separator(file);
  m.item(file, kClose, "&Close", "&Schlie\u00dfen");
  gui::MenuItem& edit = m.popup("&Edit", "&Bearbeiten");
  m.item(edit, kInsert, "&Insert field", "Feld &einf\u00fcgen");
  m.menu()->accelerators().add({gui::VK_F5}, kPreview);
  m.menu()->accelerators().add({'S', false, true}, kSave);
  setMenu(m.menu());
}

// True means the id belongs to this window, not that the command succeeded: a cancelled save is
// still handled. Only an unknown id gives false.
bool RpDesigner::menuCommand(const gui::MenuCommandEvent& e) {
  gui::Window* o = owner();
  switch (e.id) {
    case kNewReport:
      if (o) xbase::sendIfPresent(*o, xbase::Symbol("NEWREPORT"), {});
      return true;
    case kNewLabelReport:
      if (o) xbase::sendIfPresent(*o, xbase::Symbol("NEWLABELREPORT"), {});
      return true;
    case kOpen:
      open();
      return true;
    case kSave:
      save();
      return true;
    case kSaveAs:
      saveAsAsked();
      return true;
    case kPreview:
      testPreview();
      return true;
    case kClose:
      destroy();
      return true;
    case kInsert:
      insertField();
      return true;
    default:
      return false;
  }
}

xbase::Symbol RpDesigner::className() const {
  static const xbase::Symbol name("RPDESIGNER");
  return name;
}

bool RpDesigner::NewRpt() {
  return setUp(false);
}
bool RpDesigner::NewLabelRpt() {
  return setUp(true);
}

// Shared by both kinds of new form. On cancel, or with no table chosen, only valid_ changes; the
// editor text and file_ stay as they were.
bool RpDesigner::setUp(bool labels) {
  auto dialog =
      gui::create<SetupDialog>(this, tables_, folder_,
                               labels ? reportText("New label report", "Neuer Etikettenreport")
                                      : reportText("New report", "Neuer Report"));
  dialog->show(gui::SW_SHOWNORMAL);
  // The choices are read from the dialog after show returns, so it has to be finished with the
  // user by then.
  const TableChoice* table = dialog->chosenTable();
  if (dialog->result() != gui::IDOK || !table) return valid_ = false;
  const SourceDef source{baseName(table->file), table->file, {}, {}};
  const std::string title = table->description.empty() ? source.name : table->description;
  const auto fields = dialog->chosenFields();
  showForm(labels ? labelForm(title, source, fields) : standardForm(title, source, fields));
  // A new form has no file yet; with file_ empty the next save asks for one instead of writing
  // over the form edited before.
  file_.clear();
  return valid_ = true;
}

bool RpDesigner::LoadRpt(const std::string& file) {
  auto read = readFormFile(os::resolvePath(file));
  // A failed load leaves the editor and file_ alone but marks the designer invalid, whereas open
  // keeps valid_ as it was.
  if (!std::holds_alternative<Form>(read)) return valid_ = false;
  file_ = file;
  showForm(std::get<Form>(read));
  return valid_ = true;
}

// Turns the form's sources into rows for the report, in the same order. A matching alias replaces
// the whole row, including index and order, and when several aliases match the last one wins.
std::vector<SourceRow> RpDesigner::rowsFor(const Form& form) const {
  std::vector<SourceRow> rows;
  for (const SourceDef& def : form.sources) {
    SourceRow row(def.name, def.file, def.index, def.order);
    // An alias of the alias table says where the table lies (names without regard to case).
    for (const SourceRow& alias : aliases_)
      if (xbase::Symbol(alias.name) == xbase::Symbol(def.name)) row = alias;
    rows.push_back(row);
  }
  return rows;
}

void RpDesigner::showForm(const Form& form) {
  editor_->setText(writeForm(form));
  fields_->clear();
  const auto rows = rowsFor(form);
  // Only the first source fills the field list. A source without a file is looked up by its name,
  // and a relative path is taken from folder_.
  if (!rows.empty()) {
    const std::string file = rows.front().file.empty() ? rows.front().name : rows.front().file;
    const std::string path =
        std::filesystem::path(file).is_absolute() ? file : os::joinNative(folder_, file);
    for (const xbase::FieldInfo& f : tableFields(os::resolvePath(path)))
      fields_->addItem(std::string(f.name.name()));
  }
  setCaption(reportText("Report designer", "Report-Designer") + " - " +
             (form.title.empty() ? reportText("new", "neu") : form.title));
}

bool RpDesigner::offersNewCommands() const {
  gui::Window* o = owner();
  return o && xbase::hasMethod(*o, xbase::Symbol("NEWREPORT")) &&
         xbase::hasMethod(*o, xbase::Symbol("NEWLABELREPORT"));
}

void RpDesigner::insertField() {
  const int i = fields_->selectedIndex();
  if (i < 0) return;
  std::string text = editor_->currentText();
  // The new line must not run into an unfinished last one, so a line end is added first when it is
  // lacking; an empty editor gets none. Selecting NAME appends: field at=0,0 size=30,5
  // expr="NAME".
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  editor_->setText(text + "  field at=0,0 size=30,5 expr=\"" + fields_->itemText(i) + "\"\r\n");
}

std::optional<Form> RpDesigner::checkedForm() {
  auto read = readForm(editor_->currentText());
  if (auto* error = std::get_if<FormError>(&read)) {
    gui::messageBox(this, "Line " + std::to_string(error->line) + ": " + error->reason,
                    "Report Pro", gui::MB_OK | gui::MB_ICONINFORMATION);
    return std::nullopt;
  }
  return std::get<Form>(std::move(read));
}

bool RpDesigner::saveAs(const std::string& file) {
  // Text that does not parse is never written; checkedForm has already told the user why.
  if (!checkedForm()) return false;
  const std::string path = os::resolvePath(file);
  // The text goes to a file beside the target and is then renamed over it, so a failed write
  // leaves the previous form intact. Being in the same folder keeps the rename within one file
  // system.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    std::string text = editor_->currentText();
    // The editor's CR LF line ends are stored as plain LF.
    std::erase(text, '\r');
    out << text;
    // Flushing here brings a write error to light before the rename; the block then closes the
    // stream.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) return false;
  // Set only after the rename, so a failed save does not change which file the next save goes to.
  file_ = file;
  return true;
}

bool RpDesigner::save() {
  return file_.empty() ? saveAsAsked() : saveAs(file_);
}

bool RpDesigner::saveAsAsked() {
  gui::FileDialog dialog(this, true, reportText("Save report", "Report speichern"));
  dialog.initialFolder = folder_;
  dialog.fileName = file_.empty() ? "*.rpt" : file_;
  if (!dialog.show() || dialog.fileNames.empty()) return false;
  return saveAs(dialog.fileNames.front());
}

bool RpDesigner::open() {
  gui::FileDialog dialog(this, false, reportText("Open report", "Report \u00f6ffnen"));
  dialog.initialFolder = folder_;
  dialog.fileName = "*.rpt";
  if (!dialog.show() || dialog.fileNames.empty()) return false;
  const std::string file = dialog.fileNames.front();
  auto read = readFormFile(os::resolvePath(file));
  // A refused file returns before file_, valid_ or the editor is touched, so the user can go on
  // with the current form.
  if (auto* error = std::get_if<FormError>(&read)) {
    gui::messageBox(this, "Line " + std::to_string(error->line) + ": " + error->reason,
                    "Report Pro", gui::MB_OK | gui::MB_ICONINFORMATION);
    return false;
  }
  file_ = file;
  showForm(std::get<Form>(read));
  return valid_ = true;
}

// Previews the edited text without saving it: the report reads its form from a file, so the parsed
// form is written to a temporary one and file_ is left alone.
bool RpDesigner::testPreview() {
  auto form = checkedForm();
  if (!form) return false;
  // The process id keeps two running programs from sharing the preview file.
  const std::string temp = (std::filesystem::temp_directory_path() /
                            ("velmar-preview-" + std::to_string(::getpid()) + ".rpt"))
                               .string();
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << writeForm(*form);
  }
  bool shown = false;
  {
    // The report lives in its own block so that it is closed and gone before its form file is
    // removed. It gets the rows from rowsFor, so aliases apply here as in the field list.
    RpReport report(this, temp, folder_, rowsFor(*form));
    if (report.IsValid())
      shown = report.PrintPreview("Report", "VELPRINT.PRN", caption(), "", true);
    report.Close();
  }
  std::filesystem::remove(temp);
  if (!shown) {
    gui::messageBox(this, "Report cannot be opened!", "Report Pro",
                    gui::MB_OK | gui::MB_ICONINFORMATION);
  }
  return shown;
}

void RpDesigner::keyDown(const gui::KeyEvent& e) {
  if (e.keyCode() == gui::VK_RETURN) insertField();
}

void RpDesigner::destroy() {
  // The owner is told before the base class tears the window down, while the object passed to it
  // is still alive. A window no longer alive sends nothing.
  if (gui::Window* o = owner(); o && alive()) {
    const xbase::Value self = xbase::Value::checked(*this);
    xbase::sendIfPresent(*o, xbase::Symbol("REMOVECHILD"), {self});
  }
  gui::Window::destroy();
}

namespace {

std::shared_ptr<RpDesigner> wizard(gui::Window* owner, std::vector<TableChoice> tables,
                                   std::string folder, bool labels) {
  auto designer = gui::create<RpDesigner>(owner, std::move(tables), std::move(folder));
  if (!(labels ? designer->NewLabelRpt() : designer->NewRpt())) {
    // The qualified call bypasses RpDesigner::destroy, so the owner gets no REMOVECHILD for a
    // designer it was never given.
    designer->gui::Window::destroy();
    return nullptr;
  }
  designer->show(gui::SW_SHOWNORMAL);
  return designer;
}

}  // namespace

std::shared_ptr<RpDesigner> StandardReportWizard(gui::Window* owner,
                                                 std::vector<TableChoice> tables,
                                                 std::string folder) {
  return wizard(owner, std::move(tables), std::move(folder), false);
}

std::shared_ptr<RpDesigner> LabelReportWizard(gui::Window* owner, std::vector<TableChoice> tables,
                                              std::string folder) {
  return wizard(owner, std::move(tables), std::move(folder), true);
}

}  // namespace report
