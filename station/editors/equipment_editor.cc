/*
 * Runs an editor window from opening to close: the constructor sets up tool bar, server and pages,
 * the commands add records or mark them deleted, and queryClose saves, closes and packs. deleted_
 * carries a confirmed delete forward to the pack, and closed_ keeps the closing work to a single
 * run. The pack needs the table for itself, so the window's server is closed before packAtClose
 * opens the table again. A cell stored in the grid is reported upwards, through the editor to an
 * entry window under the same owner.
 */
#include "station/editors/equipment_editor.h"

#include <optional>

#include "browse/grid_colour_command.h"
#include "browse/grid_page_focus.h"
#include "browse/log_cell_edit.h"
#include "browse/shell_child.h"
#include "browse/stored_fonts.h"
#include "browse/table_editor.h"
#include "browse/window_menus.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/edit.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/gui/tabcontrol.h"
#include "platform/lang/texts.h"
#include "platform/table/notifications.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"

namespace station::editors {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr int kQuestionTitle = 2253;
constexpr int kDeleteQuestion = 1897;
constexpr int kNewQuestion = 1898;
constexpr int kTableBusy = 3884;

// Whether the table holds records marked deleted, this window's or those an earlier editor could
// not pack.
bool holdsDeleted(table::DbServer& s) {
  // Records count from 1, so an empty table makes no pass and gives false. The scan moves the
  // record pointer and leaves it there; queryClose can accept that because it closes the server
  // straight afterwards.
  for (std::uint32_t n = 1, last = s.lastRec(); n <= last; ++n) {
    s.goTo(n);
    if (s.deleted()) return true;
  }
  return false;
}

bool ask(gui::Window* owner, int textNumber) {
  return gui::messageBox(owner, lang::text(textNumber), lang::text(kQuestionTitle),
                         gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
}

}  // namespace

EquipmentEditor::EquipmentEditor(gui::Window* owner, const EditorKind& kind,
                                 table::DbServer* server)
    : EquipmentEditorLayout(owner, kind, server) {
  toolBar_ = browse::USEWINDOWMENU(*this, std::make_shared<browse::QSO_UPDATE_MENU>());
  if (table::DbServer* s = this->server()) {
    // Only this window hides deleted records: the program-wide setting stays as it is.
    s->setDeletedShown(false);
    // Comes after the hiding, so that the window does not start on a deleted record.
    s->goTop();
  }
  // The window grows by the height of the tool bar, and the minimum size is taken afterwards so
  // that it includes the bar.
  setSize({size().width, size().height + gui::ToolBar::kHeight});
  setMinSize(size());
  setNewRecord(false);
  setStartPage(1);
  if (gui::TabControl* tabs = tabControl()) ADDTABPAGES(*tabs);
  resized();
}

EquipmentEditor::~EquipmentEditor() = default;

xbase::Symbol EquipmentEditor::className() const {
  return Symbol(kind().windowClass);
}

void EquipmentEditor::ADDTABPAGES(gui::TabControl& tabs) {
  const auto [grid, form] =
      browse::addGridAndFormPages(tabs, tabs.owner() ? *tabs.owner() : *this,
                                  Symbol(kind().browsePage), Symbol(kind().formPage));
  // The tab control owns the pages. A page of an unexpected class gives null here, which is why
  // the users of both pointers test them first.
  gridPage_ = dynamic_cast<EquipmentBrowsePage*>(grid);
  formPage_ = dynamic_cast<EquipmentFormPage*>(form);
}

void EquipmentEditor::resized() {
  EquipmentEditorLayout::resized();
  if (toolBar_) browse::placeBelowToolBar(*this, *toolBar_);
}

bool EquipmentEditor::menuCommand(const gui::MenuCommandEvent& e) {
  if (gui::TabControl* tabs = tabControl()) browse::pagedWindowCommand(*tabs, e.name);
  return true;
}

void EquipmentEditor::focusGrid() const {
  // A hidden grid page leaves the focus alone: after PUSH_NEW has moved to the form, the caret
  // stays in ID.
  if (gridPage_ && gridPage_->isVisible())
    if (framework::BRWBBROWSER* g = gridPage_->browser()) g->setFocus();
}

void EquipmentEditor::PUSH_NEW() {
  table::DbServer* s = server();
  // The question is put only for a kind with askBeforeNew, the station editor; the other two
  // append at once.
  if (s && (!kind().askBeforeNew || ask(this, kNewQuestion))) {
    browse::appendBlankRecord(tabControl(), *s);
    if (formPage_) formPage_->focusId();
  }
  focusGrid();
}

void EquipmentEditor::PUSH_DELETE() {
  // A declined question or a failed delete leaves deleted_ as it was, so neither leads to a pack
  // by itself.
  if (ask(this, kDeleteQuestion) && deleteRecord()) {
    deleted_ = true;
    if (table::DbServer* s = server()) s->notify(table::kNotifyFileChange);
  }
  focusGrid();
}

void EquipmentEditor::_BROWSERCOLOR() {
  if (gridPage_)
    browse::showGridColourDialog(*this, kind().section, *gridPage_, gridPage_->GETFREEZE(), false);
}

void EquipmentEditor::SETBBFONT() {
  // When no font comes back, the grid keeps the one it has.
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->browser() : nullptr)
    if (std::optional<settings::FontSpec> font = browse::storeFont("FONTBBROWSER"))
      g->setCellFont(browse::guiFont(*font));
}

void EquipmentEditor::packAtClose() {
  // false opens the table unshared, as a pack needs. The window's own server must be closed by
  // now, or it would itself stand in the way.
  std::unique_ptr<table::DbServer> alone = kind().open(false);
  // The notice appears only for deletes made in this window; marks left by an earlier editor are
  // passed over silently and tried again at a later close.
  if (!alone || !alone->used()) {
    // A picker or another editor holds the table: the marks stay, hidden from the editors.
    if (deleted_)
      gui::messageBox(this, lang::text(kTableBusy), lang::text(kQuestionTitle),
                      gui::MB_OK | gui::MB_ICONINFORMATION);
    return;
  }
  alone->pack();
  alone->close();
  deleted_ = false;
}

bool EquipmentEditor::queryClose() {
  // Set before the work starts, closed_ sends a further call straight to the base class, so
  // nothing is stored or packed twice.
  if (closed_) return EquipmentEditorLayout::queryClose();
  closed_ = true;
  // Pending input goes first: the open cell and the form must reach the server before it commits
  // and closes.
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->browser() : nullptr) g->storeOpenEdit();
  if (gridPage_) gridPage_->SAVEBROWSERSETTINGS();
  if (formPage_) formPage_->commit();
  bool pack = deleted_;
  if (table::DbServer* s = server(); s && s->used()) {
    s->commit();
    // The scan is skipped when this window has deleted something, as the pack is then already due.
    pack = pack || holdsDeleted(*s);
    // The grid lets go of the server before the close, so that it does not go on using a closed
    // table.
    if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->browser() : nullptr) g->release();
    s->close();
  }
  if (pack) packAtClose();
  return EquipmentEditorLayout::queryClose();
}

// --- Pages ---

EquipmentBrowsePage::EquipmentBrowsePage(gui::Window* owner, const EditorKind& kind,
                                         table::DbServer* server)
    : EquipmentBrowseLayout(owner, kind, server),
      grid_(
          *this, [this] { return browser(); }, kind.section, kQuestionTitle) {
  // The base constructor has already bound a server, its own argument or that of the surrounding
  // window; without one the grid stays unbuilt.
  if (table::DbServer* s = this->server())
    grid_.buildGrid(*s, "BBROWSERMENU", {}, kind.fallbackFields);
}

xbase::Symbol EquipmentBrowsePage::className() const {
  return Symbol(kind().browsePage);
}

Value EquipmentBrowsePage::CELLEDIT(const Value& event) {
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  // A value that is no grid event is answered with TRUE like the handled ones.
  if (!e) return Value(true);
  if (e->mode == grid::kEditShown) {
    if (auto* editor = e->editControl.objectAs<grid::EditControl>()) {
      if (framework::BRWBBROWSER* g = browser()) g->setFocus();
      const std::string& mode = settings::definitions().DEF_BRW_SEL_MODE;
      browse::placeEditorCaret(*editor, mode.empty() ? "3" : mode);
    }
  } else if (e->mode == grid::kEditStored) {
    // The commit precedes the message below, so the cell is written before the entry window reads
    // its list again.
    if (table::DbServer* s = server()) s->commit();
    // Climbs from the tab control to the editor, whose owner is where CALLINPUT is looked for. If
    // no editor is found, the search gets null.
    gui::Window* window = owner();
    while (window && !dynamic_cast<EquipmentEditor*>(window)) window = window->owner();
    if (gui::Window* entry =
            browse::shellChild(window ? window->owner() : nullptr, Symbol("CALLINPUT")))
      if (xbase::Object* page = browse::tabPageOf(entry, 1))
        xbase::sendIfPresent(*page, Symbol(kind().reload));
  }
  return Value(true);
}

std::int64_t EquipmentBrowsePage::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_PAINT) browse::focusGridOnRepaint(*this, browser());
  return EquipmentBrowseLayout::dispatch(m);
}

EquipmentFormPage::EquipmentFormPage(gui::Window* owner, const EditorKind& kind,
                                     table::DbServer* server)
    : EquipmentFormLayout(owner, kind, server) {}

xbase::Symbol EquipmentFormPage::className() const {
  return Symbol(kind().formPage);
}

void EquipmentFormPage::show(int command) {
  EquipmentFormLayout::show(command);
  // The focus moves once the base class has shown the page, and not at all when the command hides
  // it.
  if (command != gui::SW_HIDE) focusId();
}

void EquipmentFormPage::focusId() {
  gui::Window* id = control("ID");
  if (!id) return;
  id->setFocus();
  // The field may have had the focus while a new record replaced its text.
  if (auto* edit = dynamic_cast<gui::Edit*>(id)) edit->setSelection({0, 0});
}

}  // namespace station::editors
