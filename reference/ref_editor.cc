/*
 * Runs a table editor window with a grid page and a form page, both described by one EditorMember:
 * layouts, texts, fields and a function that opens the table. The window opens or receives the
 * server, then adds the pages, which find that server by walking up their owners, so the server
 * must be in use first. Window, grid and form share its record position: a search, a new record or
 * a deletion moves the server, and notifications bring the views along. What was typed is checked
 * and written before the record or the page changes. Closing writes, closes and, after a deletion,
 * packs the table, in that order.
 */
#include "reference/ref_editor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "browse/grid_colour_command.h"
#include "browse/grid_page_focus.h"
#include "browse/log_cell_edit.h"
#include "browse/search_box.h"
#include "browse/shell_child.h"
#include "browse/stored_fonts.h"
#include "browse/table_editor.h"
#include "browse/window_menus.h"
#include "framework/icons.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/form_binding.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/gui/tabcontrol.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "reference/entry_check.h"
#include "settings/settings.h"
#include "settings/window_pos.h"

namespace reference {

using xbase::Symbol;
using xbase::Value;

namespace {

// Builds class names from the member's word: "TAB", "ZEIGER" and "BROWSE" give TABZEIGERBROWSE.
Symbol named(const EditorMember& m, const char* before, const char* after) {
  return Symbol(std::string(before) + std::string(m.word) + after);
}

// Width of a toolbar label: its text without "&", in the window's font, less 5 pixels.
int labelWidth(const std::string& text) {
  std::string plain = text;
  std::erase(plain, '&');
  // A text that measures 40 pixels gives 35, and one of 3 pixels gives 0 rather than a negative
  // width.
  return std::max(0, gui::measureText(gui::Font(), plain).width - 5);
}

}  // namespace

// Starts with the owner itself and goes outwards. The first data window met decides, even when it
// has no server yet; null means that there was none.
table::DbServer* formServer(gui::Window* owner) {
  for (gui::Window* w = owner; w; w = w->owner())
    if (auto* form = dynamic_cast<framework::DTAABSTRACT*>(w)) return form->server();
  return nullptr;
}

// --- Window layout ---

RefEditorVo::RefEditorVo(const EditorMember& member, gui::Window* owner, table::DbServer* server)
    : DTAWINDOW(owner, member.window), member_(member) {
  setCaption(layout().caption());
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(named(member, "", "UPDATE_VO"), layout().caption()));
  setIcon(framework::VELAICON());
  // Concerns the outer window; the form page turns these keys on for itself in any case.
  if (member.windowKeys) setFormKeys(FormKeys::kEnterAndArrows);
  if (!server) {
    // Without a server from the caller the window opens its own, shared, and holds it in
    // ownTable_. A server passed in stays the caller's to keep alive.
    ownTable_ = member.openServer(true);
    server = ownTable_.get();
  }
  use(*server);
}

RefEditorVo::~RefEditorVo() = default;

Symbol RefEditorVo::className() const {
  return named(member_, "", "UPDATE_VO");
}

gui::TabControl* RefEditorVo::tabControl() const {
  // Null when the layout has no page control; the callers check for that.
  return dynamic_cast<gui::TabControl*>(control("TABCONTROL"));
}

// --- Window ---

RefEditor::RefEditor(const EditorMember& member, gui::Window* owner, table::DbServer* server)
    : RefEditorVo(member, owner, server) {
  toolBar_ = browse::USEWINDOWMENU(*this, std::make_shared<browse::QSO_UPDATE_MENU>());
  if (table::DbServer* s = this->server()) {
    // Only this window hides deleted records: the others keep the program's setting.
    s->setDeletedShown(false);
    // Done after the filter is set, so that the editor starts on a record that is shown, not on a
    // deleted one.
    s->goTop();
  }
  CREATETOOLBARCONTROLS();
  // The window grows by the height of the toolbar, so the controls below it keep their room. The
  // minimum size is taken after that and includes the toolbar.
  setSize({size().width, size().height + gui::ToolBar::kHeight});
  setMinSize(size());
  setStartPage(1);
  // The pages look for their server while they are constructed, so this must follow the base
  // class's use() of the table.
  if (gui::TabControl* tabs = tabControl()) ADDTABPAGES(*tabs);
  resized();
}

RefEditor::~RefEditor() = default;

Symbol RefEditor::className() const {
  return named(member_, "", "UPDATE");
}

void RefEditor::ADDTABPAGES(gui::TabControl& tabs) {
  const auto [grid, form] =
      browse::addGridAndFormPages(tabs, tabs.owner() ? *tabs.owner() : *this,
                                  named(member_, "TAB", "BROWSE"), named(member_, "TAB", "FORM"));
  // A page of another class leaves the pointer null, which is why the methods below test both
  // pages before use.
  gridPage_ = dynamic_cast<RefBrowse*>(grid);
  formPage_ = dynamic_cast<RefForm*>(form);
}

void RefEditor::CREATETOOLBARCONTROLS() {
  // search_ doubles as the mark that the controls exist, so a second call adds nothing.
  if (!toolBar_ || search_) return;
  const std::string text = lang::text(member_.searchLabel);
  const int width = labelWidth(text);
  auto label = gui::create<gui::FixedText>(toolBar_.get(), -1, text);
  label->setRect({member_.searchX, 0, width, 21});
  label->show(gui::SW_SHOWNA);
  // The box starts where the label ends: with searchX 150 and a label of 35 pixels it stands at
  // 185. It turns typing into upper case, to match keys stored that way.
  auto box = gui::create<browse::SUCHE_SINGLELINEEDIT>(
      toolBar_.get(), 2201, gui::Rect{member_.searchX + width, 4, member_.searchWidth, 21},
      gui::WS_CHILD | gui::WS_TABSTOP | gui::ES_AUTOHSCROLL | gui::ES_UPPERCASE);
  box->setNameSymbol(Symbol("SLESUCHE"));
  box->setCaption("sleSuche");
  box->setText("");
  box->show(gui::SW_SHOWNA);
  search_ = box.get();
}

void RefEditor::resized() {
  RefEditorVo::resized();
  if (toolBar_) browse::placeBelowToolBar(*this, *toolBar_);
}

// Searches as the operator types: each change in the search box seeks keyPrefix_ plus the text.
// With the prefix "DL" and "B3" typed, the key is "DLB3".
void RefEditor::editChange(gui::Window& edit) {
  RefEditorVo::editChange(edit);
  if (&edit != search_) return;
  table::DbServer* s = server();
  if (!s) return;
  // Grid and form must not follow the seek while its outcome is open, or a miss would make them
  // jump and come back.
  s->suspendNotification();
  const std::uint32_t before = s->recNo();
  const bool found = s->seek(Value(keyPrefix_ + search_->currentText()), false);
  // A failed seek moves the record pointer, so the old record is restored.
  if (!found) s->goTo(before);
  s->resetNotification();
  browse::setShellMessage(owner(), found ? std::string(".") : lang::text(1895));
  // One notification for the finished move; after a miss the record is the same and the views need
  // none.
  if (found) s->notify(table::kNotifyRecordChange);
}

void RefEditor::DATENSATZSUCHE() {
  if (search_) search_->setFocus();
}

bool RefEditor::menuCommand(const gui::MenuCommandEvent& e) {
  // The command's name decides what the pages do. The event counts as handled even without a page
  // control.
  if (gui::TabControl* tabs = tabControl()) browse::pagedWindowCommand(*tabs, e.name);
  return true;
}

bool RefEditor::ask(int textNumber) {
  return gui::messageBox(this, lang::text(textNumber), lang::text(member_.questionTitle),
                         gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
}

void RefEditor::PUSH_NEW() {
  writeTyped();  // the record typed on keeps what was typed, the blank one follows
  table::DbServer* s = server();
  // The question comes up only if there is a server and the member wants it; a No leaves the table
  // as it is.
  if (s && (!member_.askBeforeNew || ask(1898))) {
    browse::appendBlankRecord(tabControl(), *s);
    if (formPage_) formPage_->focusFirstField();
  }
  // Runs after a No as well, since the question took the focus away from the grid.
  if (gridPage_ && gridPage_->isVisible())
    if (framework::BRWBBROWSER* g = gridPage_->browser()) g->setFocus();
}

void RefEditor::PUSH_DELETE() {
  // The record is deleted only after a Yes, and the steps below need the deletion to have worked.
  if (ask(1897) && deleteRecord()) {
    // Remembered until the window closes, where it makes queryClose pack the table.
    deleted_ = true;
    if (table::DbServer* s = server()) {
      // Off the hidden record, to the one the grid now shows in its place: the next, or the
      // last when it was the last, so that the form and the next edit or delete act on it.
      s->suspendNotification();
      // With records 1 to 5, deleting 3 moves to 4. Deleting 5 runs past the end, and goBottom()
      // then finds 4, because deleted records are hidden.
      s->skip(1);
      if (s->eof()) s->goBottom();
      s->resetNotification();
      // A file change rather than a record change, as the set of rows has changed too.
      s->notify(table::kNotifyFileChange);
    }
  }
  if (gridPage_ && gridPage_->isVisible())
    if (framework::BRWBBROWSER* g = gridPage_->browser()) g->setFocus();
}

// Saves open input from both pages: first the grid's open cell, then the form's current edit. The
// result of acceptEntry isn't needed, as a refused entry has been replaced by then.
void RefEditor::writeTyped() {
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->browser() : nullptr) g->storeOpenEdit();
  if (!formPage_ || !formPage_->server()) return;
  if (gui::Window* edit = formPage_->currentControl()) formPage_->acceptEntry(*edit);
  formPage_->commit();
}

void RefEditor::_BROWSERCOLOR() {
  if (gridPage_)
    browse::showGridColourDialog(*this, member_.section, *gridPage_, gridPage_->GETFREEZE(), false);
}

void RefEditor::SETBBFONT() {
  // An empty result from storeFont leaves the grid's font unchanged.
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->browser() : nullptr)
    if (std::optional<settings::FontSpec> font = browse::storeFont("FONTBBROWSER"))
      g->setCellFont(browse::guiFont(*font));
}

void RefEditor::packAtClose() {
  // Packing rewrites the file without its deleted records and so needs exclusive use. The window's
  // own server must be closed before this call, or it would block the opening itself.
  std::unique_ptr<table::DbServer> table = member_.openServer(false);
  // Not in use means that the exclusive opening failed. The records stay marked as deleted and the
  // editor still closes.
  if (!table->used()) {
    gui::messageBox(this,
                    lang::pick("Die Tabelle ist in einem anderen Fenster geöffnet. Gelöschte "
                               "Datensätze werden beim nächsten Packen entfernt.",
                               "The table is open in another window. Deleted records will be "
                               "removed by a later pack."),
                    "VELMAR", gui::MB_OK | gui::MB_ICONINFORMATION);
    return;
  }
  table->pack();
  table->close();
}

bool RefEditor::queryClose() {
  // The work below is done once. The flag is set first, so a further close request, even one that
  // arrives during a message box, finds the table handled and goes straight to the base class.
  if (closed_) return RefEditorVo::queryClose();
  closed_ = true;
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->browser() : nullptr) g->storeOpenEdit();
  // Saved while the grid still has its columns, before it is released.
  if (gridPage_) gridPage_->SAVEBROWSERSETTINGS();
  writeTyped();
  if (table::DbServer* s = server(); s && s->used()) {
    s->commit();
    // The grid lets go of the table before the table is closed under it.
    if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->browser() : nullptr) g->release();
    s->close();
  }
  // Possible only now that the shared server is closed.
  if (deleted_) packAtClose();
  // An optional hook of the member; it runs with the table closed and any pack attempted.
  if (member_.afterClose) member_.afterClose(*this);
  settings::SAVEWINCOORD(*this, member_.positionKey);
  return RefEditorVo::queryClose();
}

// --- Grid page ---

RefBrowseVo::RefBrowseVo(const EditorMember& member, gui::Window* owner, table::DbServer* server)
    : TABWINDOW(owner, member.browse), member_(member) {
  if (framework::BRWBBROWSER* g = browser()) {
    g->editable = true;
    g->setStyle(g->style() | gui::WS_BORDER);
  }
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(named(member, "TAB", "BROWSE_VO"), ""));
  // A server given by the caller wins; otherwise the page shares that of the window around it.
  // With neither, the page stays without data.
  if (table::DbServer* s = server ? server : formServer(owner)) use(*s);
}

Symbol RefBrowseVo::className() const {
  return named(member_, "TAB", "BROWSE_VO");
}

// The control's name is the word plus "BROWSER", so "SPREFIX" finds SPREFIXBROWSER. Null if the
// layout lacks it.
framework::BRWBBROWSER* RefBrowseVo::browser() const {
  return dynamic_cast<framework::BRWBBROWSER*>(
      layout().control(Symbol(std::string(member_.word) + "BROWSER")));
}

// The grid helper receives a function instead of a pointer, so it looks the control up at each
// use.
RefBrowse::RefBrowse(const EditorMember& member, gui::Window* owner, table::DbServer* server)
    : RefBrowseVo(member, owner, server),
      grid_(
          *this, [this] { return browser(); }, member.section, member.questionTitle) {
  if (table::DbServer* s = this->server())
    grid_.buildGrid(*s, "BBROWSERMENU", member.captions, member.fallbackFields);
  // After buildGrid, because sortBy needs the columns to exist.
  if (!member.sortColumns.empty()) sortBy(0);
}

// Switches to the order of the sort column at this index and marks its caption. Returns false,
// with nothing changed, when grid, server or a sort column is absent.
bool RefBrowse::sortBy(std::size_t index) {
  framework::BRWBBROWSER* g = browser();
  table::DbServer* s = server();
  if (!g || !s) return false;
  // Checked for the whole list before the order changes, since the loop below uses each column
  // found without a test.
  for (const SortColumn& c : member_.sortColumns)
    if (!g->findColumn(Symbol(c.field))) return false;
  const std::string bag = os::programFolder() + std::string(member_.sortIndex);
  s->setOrder(Value(std::string(member_.sortColumns[index].order)), bag);
  const gui::Color red = gui::predefinedColor(gui::COLORRED);
  const gui::Color blue = gui::predefinedColor(gui::COLORBLUE);
  // With two sort columns and index 1, the first caption turns blue and the second red.
  for (std::size_t i = 0; i < member_.sortColumns.size(); ++i)
    g->findColumn(Symbol(member_.sortColumns[i].field))->captionForeground =
        i == index ? red : blue;
  g->invalidate();
  return true;
}

void RefBrowse::CAPTIONDOUBLECLICK(const Value& event) {
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  auto* column = e ? e->column.objectAs<grid::Column>() : nullptr;
  if (!column) return;
  // A double click on a column outside the member's list falls through and changes nothing.
  for (std::size_t i = 0; i < member_.sortColumns.size(); ++i)
    if (column->fieldSym() == Symbol(member_.sortColumns[i].field)) {
      if (sortBy(i))
        if (framework::BRWBBROWSER* g = browser()) {
          // The order has changed but not the record, so the grid is led back to the same one at
          // its new place. The server exists here, or sortBy would have returned false.
          g->goToRecord(server()->recNo());
          g->refresh();
        }
      return;
    }
}

Symbol RefBrowse::className() const {
  return named(member_, "TAB", "BROWSE");
}

// Called at several stages of a cell edit, told apart by the event's mode. False comes back for a
// refused entry at take-over; otherwise the answer is true.
Value RefBrowse::CELLEDIT(const Value& event) {
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  auto* editor = e ? e->editControl.objectAs<grid::EditControl>() : nullptr;
  if (!editor) return Value(true);
  if (e->mode == grid::kEditCreated) {
    // The cell takes what the form's edit of the field takes: "!" gives upper case, so a key
    // typed in the grid is found by the look-ups that seek it in upper case.
    auto* column = e->column.objectAs<grid::Column>();
    // A picture that the editor already has is kept.
    if (table::DbServer* s = server(); s && column && editor->picture.empty())
      editor->picture = browse::cellPicture(*s, column->fieldSym().name());
  } else if (e->mode == grid::kEditShown) {
    if (framework::BRWBBROWSER* g = browser()) g->setFocus();
    browse::placeEditorCaret(*editor, settings::definitions().DEF_BRW_SEL_MODE);
  } else if (e->mode == grid::kEditTakeOver) {
    auto* column = e->column.objectAs<grid::Column>();
    // The same check as the form's acceptEntry, so both pages refuse the same entries.
    if (table::DbServer* s = server(); s && column)
      if (std::optional<std::string> refused =
              refusedEntry(*s, column->fieldSym().name(), editor->text())) {
        showRefusedEntry(this, *refused);
        return Value(false);
      }
  }
  return Value(true);
}

std::int64_t RefBrowse::dispatch(const gui::Message& m) {
  // Before the base class handles the paint message, which it still receives.
  if (m.msg == gui::WM_PAINT) browse::focusGridOnRepaint(*this, browser());
  return RefBrowseVo::dispatch(m);
}

void RefBrowse::show(int command) {
  RefBrowseVo::show(command);
  if (member_.gridTakesFocus && command != gui::SW_HIDE) setFocus();
}

// --- Form page ---

RefFormVo::RefFormVo(const EditorMember& member, gui::Window* owner, table::DbServer* server)
    : TABWINDOW(owner, member.form), member_(member) {
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(named(member, "TAB", "FORM_VO"), ""));
  // Set for every member, whatever its windowKeys says.
  setFormKeys(FormKeys::kEnterAndArrows);
  if (table::DbServer* s = server ? server : formServer(owner)) use(*s);
  // Binding gives each edit its field's width; the layout's limits stay in force.
  for (const gui::ControlSpec& spec : member.form->controls)
    if (spec.textLimit > 0)
      if (auto* edit = dynamic_cast<gui::Edit*>(layout().control(Symbol(spec.name))))
        edit->setTextLimit(spec.textLimit);
}

Symbol RefFormVo::className() const {
  return named(member_, "TAB", "FORM_VO");
}

RefForm::RefForm(const EditorMember& member, gui::Window* owner, table::DbServer* server)
    : RefFormVo(member, owner, server) {}

Symbol RefForm::className() const {
  return named(member_, "TAB", "FORM");
}

void RefForm::show(int command) {
  // A page that is already hidden has nothing to save, so a repeated hide writes nothing.
  if (command == gui::SW_HIDE && isVisible()) {
    // Hiding shows the record afresh, which would drop what was typed and not yet written: the
    // edit still holding the focus when the operator switches to the grid page.
    if (gui::Window* edit = currentControl()) acceptEntry(*edit);
    if (server()) commit();
  }
  RefFormVo::show(command);
  if (command != gui::SW_HIDE) focusFirstField();
}

// Checks a changed edit against the table. True means that nothing stands against leaving it,
// which includes a control that is no edit, is linked to another server or was not changed.
bool RefForm::acceptEntry(gui::Window& control) {
  auto* edit = dynamic_cast<gui::Edit*>(&control);
  table::DbServer* s = server();
  if (!edit || !s || gui::linkedServerOf(*edit) != s || !gui::controlChanged(*edit)) return true;
  const std::optional<std::string> refused =
      refusedEntry(*s, s->fieldName(edit->linkedField()), edit->currentText());
  if (!refused) return true;
  // The field's value goes back into the edit before the message appears. The message takes the
  // focus, and that can lead here again through editFocusChange; the edit should then no longer
  // count as changed.
  gui::readControl(*edit);
  showRefusedEntry(this, *refused);
  return false;
}

void RefForm::editFocusChange(gui::Window& edit, bool gained) {
  // Checked before the base class deals with the loss of focus, so a refused text is gone by then.
  if (!gained) acceptEntry(edit);
  RefFormVo::editFocusChange(edit, gained);
}

void RefForm::focusFirstField() {
  gui::Window* first = control(std::string(member_.firstField).c_str());
  // No such control in the layout means that the focus stays where it is.
  if (!first) return;
  first->setFocus();
  // The field may have had the focus while a new record replaced its text.
  if (auto* edit = dynamic_cast<gui::Edit*>(first)) edit->setSelection({0, 0});
}

}  // namespace reference
