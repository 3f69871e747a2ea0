/*
 * Carries out the commands of a record editor window by passing them between its two pages, its
 * server and four side windows. The pages are set by addPages; until then the page pointers are
 * null and the methods that use them skip that part. Side windows are remembered as handles,
 * looked up at each use and cleared when a window reports its close or endSideWindows runs. They
 * are driven by symbol messages and answer through the public methods here, which write into the
 * current record or change buttons and menu items. A replace-all run sets a flag that blocks the
 * other find and replace calls.
 */
#include "log/edit_common/record_editor.h"

#include <array>
#include <optional>

#include "browse/grid_colour_command.h"
#include "browse/stored_fonts.h"
#include "browse/table_editor.h"
#include "browse/window_menus.h"
#include "data/ref_notes.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/menu_helpers.h"
#include "framework/windows/dtawindow.h"
#include "log/edit_common/completion_windows.h"
#include "log/edit_common/record_pages.h"
#include "log/export/edit_mark.h"
#include "platform/grid/column.h"
#include "platform/gui/desktop.h"
#include "platform/gui/tabcontrol.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr const char* kCallbookButtons[] = {"PUSH_CB_SEL", "PUSH_CB_ALL"};

}  // namespace

RecordEditor::RecordEditor(framework::DTAWINDOW& window, const Setup& setup)
    : window_(window), setup_(setup) {}

// Climbs the owner chain starting above `page`, so a window that is itself an editor finds an
// outer one, not itself. The cast crosses from the window to the mixin beside it in the same
// object; the nearest editor wins.
RecordEditor* recordEditorOf(const gui::Window& page) {
  for (gui::Window* w = page.owner(); w; w = w->owner())
    if (auto* editor = dynamic_cast<RecordEditor*>(w)) return editor;
  return nullptr;
}

// --- Pages and toolbar ---

void RecordEditor::useEditMenu() {
  toolBar_ = browse::USEWINDOWMENU(window_, std::make_shared<browse::VEL_EDIT_MENU>());
}

void RecordEditor::growForToolBar() {
  window_.setSize({window_.size().width, window_.size().height + gui::ToolBar::kHeight});
  // Reads the size just set, so the least size includes the toolbar; the other order would leave
  // the least size short by the toolbar's height.
  window_.setMinSize(window_.size());
}

void RecordEditor::placeToolBar() {
  if (toolBar_) browse::placeBelowToolBar(window_, *toolBar_);
}

// Reports the command as handled in either case, also when the window has no tab control to pass
// it to.
bool RecordEditor::pageCommand(const gui::MenuCommandEvent& e) {
  if (gui::TabControl* tabs = window_.tabControl()) browse::pagedWindowCommand(*tabs, e.name);
  return true;
}

void RecordEditor::addPages(gui::TabControl& tabs, Symbol gridClass, Symbol formClass) {
  // The pages belong to the tab control's owner (the window itself when it has none).
  gui::Window* pageOwner = tabs.owner() ? tabs.owner() : &window_;
  const auto [grid, form] = browse::addGridAndFormPages(tabs, *pageOwner, gridClass, formClass);
  // A page whose class does not derive from the expected page type leaves the pointer null, and
  // the editor then acts as if that page were not there.
  gridPage_ = dynamic_cast<RecordGridPage*>(grid);
  formPage_ = dynamic_cast<RecordFormPage*>(form);
}

framework::BRWBBROWSER* RecordEditor::grid() const {
  return gridPage_ ? gridPage_->recordGrid() : nullptr;
}

// Holds two entries in fixed order, grid first and form second; a missing page leaves an empty
// value in its place, so the positions do not shift.
xbase::Array RecordEditor::GETTABPAGES() const {
  xbase::Array pages;
  pages.add(gridPage_ ? Value::checked(gridPage_->pageWindow()) : Value());
  pages.add(formPage_ ? Value::checked(formPage_->pageWindow()) : Value());
  return pages;
}

// Both pages are stored whichever one is visible, the grid's open cell before the form.
void RecordEditor::storeOpenEdits() {
  if (framework::BRWBBROWSER* g = grid()) g->storeOpenEdit();
  if (formPage_) formPage_->pageWindow().commit();
}

void RecordEditor::focusGrid() {
  if (gridPage_ && gridPage_->pageWindow().isVisible())
    if (framework::BRWBBROWSER* g = grid()) g->setFocus();
}

// The window itself takes the focus first, then the control inside it; the other way round the
// window would take it away from the control. The form gets it whenever the grid page is not
// visible.
void RecordEditor::focusCurrentPage() {
  window_.setFocus();
  if (gridPage_ && gridPage_->pageWindow().isVisible()) {
    if (framework::BRWBBROWSER* g = grid()) g->setFocus();
  } else if (formPage_) {
    formPage_->pageWindow().setFocus();
  }
}

// The one way from a stored handle to a window. Callers must test for null at each use, as the
// handle may never have been set.
gui::Window* RecordEditor::sideWindow(gui::Handle h) const {
  return h == gui::kNoHandle ? nullptr : gui::findWindow(h);
}

void RecordEditor::enableMenuItem(const char* event, bool on) {
  gui::Menu* menu = window_.menu().get();
  if (!menu) return;
  // An id of 0 means the menu has no item for this event, and nothing is changed.
  if (const int id = framework::MENUGETID(menu, Symbol(event))) menu->enableItem(id, on);
}

gui::Window* RecordEditor::button(const char* name) const {
  return window_.layout().control(Symbol(name));
}

// --- Grid colours and font ---

void RecordEditor::_BROWSERCOLOR() {
  if (gridPage_)
    browse::showGridColourDialog(window_, setup_.gridSection, gridPage_->pageWindow(),
                                 gridPage_->GETFREEZE(), true);
}

void RecordEditor::SETBBFONT() {
  if (framework::BRWBBROWSER* g = grid())
    if (std::optional<settings::FontSpec> font = browse::storeFont("FONTBBROWSER"))
      g->setCellFont(browse::guiFont(*font));
}

// --- Notes ---

void RecordEditor::PUSH_NOTIZ() {
  const Symbol notesClass(setup_.notesClass);
  table::DbServer* records = window_.server();
  // Leaves before anything is made or greyed, so a second call while a notes window is open
  // changes nothing.
  if (!records || !xbase::isClassName(notesClass) || sideWindow(notes_)) return;
  // The note is read first: one its memo file cannot give ends here, before an editor exists
  // that would stay unseen with the command grey.
  const std::string call = records->fieldGet(Value("CALLSIGN")).asString();
  const std::string note = setup_.fillNotes ? data::readQsoNote(call) : std::string();
  gui::Window* shell = window_.owner();
  auto* notes = xbase::createInstance(notesClass, {shell ? Value::checked(*shell) : Value()})
                    .objectAs<gui::Window>();
  if (!notes) return;
  if (gui::Window* b = button("PUSH_NOTIZ")) b->disable();
  enableMenuItem("_LE_NOTIZ", false);
  // The handle is kept before the window is filled and shown, so a repeated command already finds
  // it and stops above.
  notes_ = notes->handle();
  // Saving is switched on only for a callsign that is not blank, since the note is read and shown
  // by callsign.
  if (setup_.fillNotes) setup_.fillNotes(*notes, note, call, !xbase::TRIM(call).empty());
  notes->show(gui::SW_SHOWNORMAL);
}

// Undoes what PUSH_NOTIZ did: without the cleared handle and the enabled button and item, no
// further notes window could be opened from here.
void RecordEditor::DELLENOTIZ() {
  notes_ = gui::kNoHandle;
  if (gui::Window* b = button("PUSH_NOTIZ")) b->enable();
  enableMenuItem("_LE_NOTIZ", true);
}

// --- Find and replace ---

void RecordEditor::_FINDREPLACE() {
  static const Symbol kFar("FAR");
  std::string caption, field;
  if (framework::BRWBBROWSER* g = grid())
    if (grid::Column* c = g->currentColumn() > 0 ? g->getOpenColumn(g->currentColumn()) : nullptr) {
      caption = c->caption;
      field = std::string(c->fieldSym().name());
    }
  // The old window goes before the class check and the new window, so that at most one find window
  // is remembered, and none when making the new one fails.
  if (gui::Window* old = sideWindow(findReplace_)) xbase::sendIfPresent(*old, Symbol("ENDWINDOW"));
  findReplace_ = gui::kNoHandle;
  if (!xbase::isClassName(kFar)) return;
  gui::Window* shell = window_.owner();
  auto* far = xbase::createInstance(kFar, {shell ? Value::checked(*shell) : Value()})
                  .objectAs<gui::Window>();
  if (!far) return;
  findReplace_ = far->handle();
  // The caller is set before the window is shown, so it knows whom to call back by the time the
  // operator can press a button.
  xbase::send(*far, Symbol("SETCALLER"), {Value(window_.className())});
  far->show(gui::SW_SHOWNORMAL);
  xbase::send(*far, Symbol("SETCAPTION"), {Value(caption), Value(field)});
}

void RecordEditor::UPDATEFARCAPTION(const std::string& caption, const std::string& field) {
  gui::Window* far = sideWindow(findReplace_);
  if (!far) return;
  xbase::send(*far, Symbol("SETCAPTION"), {Value(caption), Value(field)});
  xbase::send(*far, Symbol("CLEARERROR"));
}

bool RecordEditor::SRCHLOG(const std::string& text, const std::string& direction, bool matchCase,
                           bool prefix) {
  return !replacing_ && columnFind().walk({text, matchCase, prefix}, 1, direction);
}

// The previous match is the "next" one taken with a step of -1: from record 5 of the current order
// the walk begins at record 4.
bool RecordEditor::SRCHLOGR(const std::string& text, bool matchCase, bool prefix) {
  return !replacing_ && columnFind().walk({text, matchCase, prefix}, -1, "N");
}

bool RecordEditor::REPLLOG(const std::string& text, const std::string& with, bool matchCase,
                           bool prefix) {
  return !replacing_ && columnFind().replaceOne({text, matchCase, prefix}, with);
}

bool RecordEditor::REPLALLLOG(const std::string& text, const std::string& with, bool matchCase,
                              bool prefix) {
  // Checked before the guard below is made; a nested call that got further would clear the flag at
  // its own end while the outer run is still going.
  if (replacing_) return false;
  // Holds the flag for the length of the run. The destructor clears it on every way out, an
  // exception included; a flag left set would block all later find and replace calls.
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(replacing_);
  return columnFind().replaceAll({text, matchCase, prefix}, with);
}

// --- Callbook and counties ---

void RecordEditor::callbookItems(bool open) {
  gui::Menu* menu = window_.menu().get();
  // With callbookItemFollows the two items are opposites: opening the window greys _LE_CALLBOOK
  // and enables _LE_FINDCALLBOOK, closing it reverses both. Otherwise only the second one changes.
  if (setup_.callbookItemFollows) {
    const std::array<Symbol, 1> show{Symbol("_LE_CALLBOOK")};
    framework::MENUENABLEALL(menu, !open, show);
  }
  const std::array<Symbol, 1> find{Symbol("_LE_FINDCALLBOOK")};
  framework::MENUENABLEALL(menu, open, find);
}

void RecordEditor::enableCallbookButtons(bool on) {
  for (const char* name : kCallbookButtons)
    if (gui::Window* b = button(name)) b->enable(on);
}

void RecordEditor::_LE_CALLBOOK() {
  // Menu items and handle change only when a window was really opened; the focus returns to the
  // editor in both cases.
  if (gui::Window* callbook = openCallbookFor(window_)) {
    callbookItems(true);
    callbook_ = callbook->handle();
  }
  focusCurrentPage();
}

void RecordEditor::_LE_FINDCALLBOOK() {
  gui::Window* callbook = sideWindow(callbook_);
  table::DbServer* records = window_.server();
  if (!callbook || !records || settings::definitions().DEF_CD_NOT_USED) return;
  // The field's blank padding is cut off, so the callbook is asked for the bare callsign.
  const std::string call = xbase::TRIM(records->fieldGet(Value("CALLSIGN")).asString());
  xbase::sendIfPresent(*callbook, Symbol("CD_SRCH"), {Value(call)});
}

void RecordEditor::ENACBPB() {
  enableCallbookButtons(true);
}

void RecordEditor::PUSH_CB_ALL() {
  if (gui::Window* callbook = sideWindow(callbook_))
    xbase::sendIfPresent(*callbook, Symbol("CD_FELDER_ALL"));
  focusCurrentPage();
}

void RecordEditor::PUSH_CB_SEL() {
  if (gui::Window* callbook = sideWindow(callbook_))
    xbase::sendIfPresent(*callbook, Symbol("CD_FELDER_SEL"));
  focusCurrentPage();
}

// Forgets the window and turns its buttons and menu items back to the state without one.
void RecordEditor::DELCALLBOOK() {
  callbook_ = gui::kNoHandle;
  enableCallbookButtons(false);
  if (window_.menu()) callbookItems(false);
}

// The window stays open and remembered; only its fields are cleared and the two transfer buttons
// greyed until ENACBPB enables them again.
void RecordEditor::clearCallbookData() {
  if (gui::Window* callbook = sideWindow(callbook_)) {
    xbase::sendIfPresent(*callbook, Symbol("CLR_CD_FIELDS"));
    enableCallbookButtons(false);
  }
}

// Reuses the open picker, so a new state only changes the filter of the window already there. A
// failed creation stores nothing, and the next call tries again.
gui::Window* RecordEditor::countyPicker() {
  if (gui::Window* picker = sideWindow(counties_)) return picker;
  gui::Window* picker = makeCountyPicker(window_);
  if (picker) counties_ = picker->handle();
  return picker;
}

void RecordEditor::_SHOWCOUNTIES() {
  gui::Window* picker = countyPicker();
  table::DbServer* records = window_.server();
  if (!picker || !records) return;
  // With a blank state a picker made just now stays unshown but remembered, and the next call
  // takes it up again.
  if (!showCountiesOfState(*picker, records->fieldGet(Value("USSTATE")).asString())) focusGrid();
}

void RecordEditor::_SHOWALLCOUNTIES() {
  if (gui::Window* picker = countyPicker()) showAllCounties(*picker);
}

// The value is written before the focus moves to the form, so the operator lands on a field whose
// record already has the choice.
void RecordEditor::PUTUSSTATE(const std::string& state) {
  putRecordField("USSTATE", state);
  window_.setFocus();
  if (formPage_) formPage_->FOCUSTOUSSTATE();
}

void RecordEditor::PUTUSCOUNTY(const std::string& county) {
  putRecordField("USCOUNTY", county);
  window_.setFocus();
  if (formPage_) formPage_->FOCUSTOUSCOUNTY();
}

// --- Export and close ---

bool RecordEditor::openExportDialog(const char* mode, bool marked) {
  static const Symbol kDialog("EDIT_MARK");
  table::DbServer* records = window_.server();
  if (!records || !xbase::isClassName(kDialog)) return false;
  // Notifications of the server are held back while the dialog is made and set up, and every path
  // from here must reach resetNotification below.
  records->suspendNotification();
  Value made = xbase::createInstance(kDialog, {Value::checked(window_)});
  if (auto* dialog = made.objectAs<EDIT_MARK>()) {
    dialog->SET_SERVER(records);
    dialog->SET_EMODE(mode);
    marked ? dialog->EN_MARK_CB() : dialog->DIS_MARK_CB();
    dialog->DIS_SORT_CB();
    dialog->show(gui::SW_SHOWNORMAL);
  }
  records->resetNotification();
  return true;
}

void RecordEditor::endSideWindows() {
  // Goes through pointers to the members, so each handle itself is reset. It is cleared even when
  // its window is gone already; a close that calls back and clears it first does no harm.
  for (gui::Handle* h : {&notes_, &findReplace_, &callbook_, &counties_}) {
    if (gui::Window* w = sideWindow(*h)) xbase::sendIfPresent(*w, Symbol("ENDWINDOW"));
    *h = gui::kNoHandle;
  }
}

}  // namespace logbook
