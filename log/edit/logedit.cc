#include "log/edit/logedit.h"

#include <algorithm>
#include <optional>

#include "browse/grid_colour_command.h"
#include "browse/log_cell_edit.h"
#include "browse/search_box.h"
#include "browse/shell_child.h"
#include "browse/stored_fonts.h"
#include "browse/window_menus.h"
#include "data/ref_notes.h"
#include "framework/global_store.h"
#include "framework/grid/column_layout.h"
#include "framework/icons.h"
#include "framework/menu_helpers.h"
#include "framework/windows/form_factory.h"
#include "framework/windows/tabstandard.h"
#include "log/edit/column_find.h"
#include "log/edit/completion_windows.h"
#include "log/edit/logfile_pages.h"
#include "platform/grid/column.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/imagelist.h"
#include "platform/gui/message_box.h"
#include "platform/gui/tabcontrol.h"
#include "platform/lang/texts.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/window_pos.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr std::string_view kSection = "BrowserLogfile";
constexpr int kEntryPages[] = {7, 6};  // previous QSOs, then last QSOs
constexpr int kNotifyLogChanged = -1;
constexpr int kEditMenuId = 18827;  // the shell's "E&dit"

std::string sqsl(table::DbServer& s) {
  return s.fieldGet(Value("SQSL")).asString();
}

void enableMenu(gui::Menu* menu, const char* event, bool on) {
  if (!menu) return;
  if (const int id = framework::MENUGETID(menu, Symbol(event))) menu->enableItem(id, on);
}

}  // namespace

LOGEDIT::LOGEDIT(gui::Window* owner, int id, table::DbServer* server, Value)
    : LOGEDIT_VO(owner, id, server) {
  table::DbServer* log = this->server();
  if (log) {
    // Deleted QSOs stay visible, and can be recalled, here only.
    log->setDeletedShown(true);
    log->setOrder(Value(0.0));
    log->goBottom();
  }
  toolBar_ = browse::USEWINDOWMENU(*this, std::make_shared<browse::VEL_EDIT_MENU>());
  gui::Menu* m = menu().get();
  enableMenu(m, "DATENSATZSUCHE", true);
  enableMenu(m, "_LE_CALLBOOK", true);
  enableMenu(m, "_LE_LISTEN_PRINT", false);
  if (m) {
    m->enableAt(nullptr, 7, false);
    m->enableAt(nullptr, 8, false);
  }
  if (log) clientId_ = log->clients().add([this](int code, const Value&) { NOTIFY(code); });
  CREATETOOLBARCONTROLS();
  setSize({size().width, size().height + gui::ToolBar::kHeight});
  setMinSize(size());
  setStartPage(1);
  if (gui::TabControl* tabs = tabControl()) ADDTABPAGES(*tabs);
  showRecordCaption();
  resized();
}

LOGEDIT::~LOGEDIT() {
  if (table::DbServer* log = server(); log && clientId_) log->clients().remove(clientId_);
}

xbase::Symbol LOGEDIT::className() const {
  static const Symbol name("LOGEDIT");
  return name;
}

void LOGEDIT::ADDTABPAGES(gui::TabControl& tabs) {
  const GridAndForm pages =
      addGridAndFormPages(tabs, *this, Symbol("TABLOGFILEBROWSE"), Symbol("TABLOGFILEFORM"));
  gridPage_ = dynamic_cast<TABLOGFILEBROWSE*>(pages.grid);
  formPage_ = dynamic_cast<TABLOGFILEFORM*>(pages.form);
}

xbase::Array LOGEDIT::GETTABPAGES() const {
  xbase::Array pages;
  pages.add(gridPage_ ? Value::checked(*gridPage_) : Value());
  pages.add(formPage_ ? Value::checked(*formPage_) : Value());
  return pages;
}

// --- Caption and search box ---

void LOGEDIT::setRecordCaption(std::uint32_t record, const std::optional<std::string>& state) {
  std::string caption =
      lang::textOr(1136, "LogEdit") + std::string(10, ' ') + "Record: " + std::to_string(record);
  if (state) caption += " -> " + *state;
  setCaption(caption);
}

void LOGEDIT::showRecordCaption() {
  if (table::DbServer* log = server())
    setRecordCaption(log->recNo(), log->deleted() ? std::optional(lang::text(2229)) : std::nullopt);
}

void LOGEDIT::CREATETOOLBARCONTROLS() {
  if (!toolBar_) return;
  const browse::ToolbarSearch search = browse::addToolbarSearch(*toolBar_, 300, 2227, -1);
  label_ = search.label;
  search_ = search.box;
  // The editor opens in record order, where there is nothing to search.
  DISSLE();
}

void LOGEDIT::ENASLE() {
  if (!search_ || !label_) return;
  search_->enable();
  search_->show(gui::SW_SHOWNA);
  label_->show(gui::SW_SHOWNA);
}

void LOGEDIT::DISSLE() {
  if (!search_ || !label_) return;
  search_->disable();
  search_->show(gui::SW_HIDE);
  label_->show(gui::SW_HIDE);
}

void LOGEDIT::CLEARSLE() {
  if (search_) search_->setText("");
}

void LOGEDIT::DATENSATZSUCHE() {
  if (search_) search_->setFocus();
}

void LOGEDIT::editChange(gui::Window& edit) {
  LOGEDIT_VO::editChange(edit);
  if (&edit != search_ || edit.nameSymbol() != Symbol("SLESUCHE")) return;
  table::DbServer* log = server();
  if (!log) return;
  log->suspendNotification();
  const std::uint32_t before = log->recNo();
  const bool found = log->seek(Value(search_->currentText()), false);
  if (!found) log->goTo(before);
  log->resetNotification();
  if (!found) {
    browse::setShellMessage(owner(), lang::text(1895));
    return;
  }
  browse::setShellMessage(owner(), ".");
  log->notify(table::kNotifyRecordChange);
}

void LOGEDIT::resized() {
  LOGEDIT_VO::resized();
  if (toolBar_) browse::placeBelowToolBar(*this, *toolBar_);
}

// --- Notifications and commands ---

void LOGEDIT::NOTIFY(int code) {
  if (code == table::kNotifyRecordChange || code == table::kNotifyGoTop ||
      code == table::kNotifyGoBottom) {
    if (!gridPage_) return;
    showRecordCaption();
    if (gui::Window* callbook = sideWindow(callbook_)) {
      xbase::sendIfPresent(*callbook, Symbol("CLR_CD_FIELDS"));
      for (const char* button : {"PUSH_CB_SEL", "PUSH_CB_ALL"})
        if (gui::Window* b = control(button)) b->disable();
    }
  } else if (code == kNotifyLogChanged) {
    if (gui::Window* entry = browse::shellChild(owner(), Symbol("CALLINPUT")))
      for (int n : kEntryPages)
        browse::showLogChange(browse::serverOf(browse::tabPageOf(entry, n)));
  }
}

bool LOGEDIT::menuCommand(const gui::MenuCommandEvent& e) {
  if (gui::TabControl* tabs = tabControl()) browse::pagedWindowCommand(*tabs, e.name);
  return true;
}

void LOGEDIT::_BROWSERCOLOR() {
  if (gridPage_)
    browse::showGridColourDialog(*this, kSection, *gridPage_, gridPage_->GETFREEZE(), true);
}

void LOGEDIT::SETBBFONT() {
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->LOGFILEBROWSER() : nullptr)
    if (std::optional<settings::FontSpec> font = browse::storeFont("FONTBBROWSER"))
      g->setCellFont(browse::guiFont(*font));
}

// --- Marks, delete, notes ---

void LOGEDIT::_LE_MARK() {
  table::DbServer* log = server();
  if (!log || !log->used()) return;
  const std::uint32_t record = log->recNo();
  if (!log->rlock(record)) return;
  if (sqsl(*log) == "#") {
    auto it = std::find(marked_.begin(), marked_.end(), record);
    if (it != marked_.end()) {
      const std::size_t n = std::size_t(it - marked_.begin());
      log->fieldPut(Value("SQSL"), Value(previousMarks_[n]));
      marked_.erase(it);
      previousMarks_.erase(previousMarks_.begin() + std::ptrdiff_t(n));
    } else {
      log->fieldPut(Value("SQSL"), Value(" "));
    }
  } else {
    marked_.push_back(record);
    previousMarks_.push_back(sqsl(*log));
    log->fieldPut(Value("SQSL"), Value("#"));
  }
  log->commit();
  log->unlock(record);
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->LOGFILEBROWSER() : nullptr)
    g->refreshCurrent();
}

void LOGEDIT::restoreMarks() {
  table::DbServer* log = server();
  if (!log || !log->used()) return;
  for (std::size_t i = 0; i < marked_.size(); ++i) {
    log->goTo(marked_[i]);
    log->fieldPut(Value("SQSL"), Value(previousMarks_[i]));
  }
  marked_.clear();
  previousMarks_.clear();
}

void LOGEDIT::_LE_UNMARK() {
  table::DbServer* log = server();
  if (!log) return;
  log->suspendNotification();
  restoreMarks();
  log->goBottom();
  log->commit();
  log->resetNotification();
  log->notify(table::kNotifyRecordChange);
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->LOGFILEBROWSER() : nullptr) {
    g->goToRecord(log->recNo());
    g->refresh();
  }
}

void LOGEDIT::_LE_LISTEN_FILE() {
  static const Symbol kDialog("EDIT_MARK");
  table::DbServer* log = server();
  if (!log || !xbase::isClassName(kDialog)) return;
  log->suspendNotification();
  Value made = xbase::createInstance(kDialog, {Value::checked(*this)});
  if (auto* dialog = made.objectAs<gui::Window>()) {
    if (xbase::hasAssign(*dialog, Symbol("SET_SERVER")))
      xbase::set(*dialog, Symbol("SET_SERVER"), Value::checked(*log));
    xbase::sendIfPresent(*dialog, Symbol("SET_EMODE"), {Value("E")});
    xbase::sendIfPresent(*dialog, Symbol(marked_.empty() ? "DIS_MARK_CB" : "EN_MARK_CB"));
    xbase::sendIfPresent(*dialog, Symbol("DIS_SORT_CB"));
    dialog->show(gui::SW_SHOWNORMAL);
  }
  log->resetNotification();
}

void LOGEDIT::PUSH_DELETE() {
  table::DbServer* log = server();
  if (!log || !log->used()) return;
  const bool recall = log->deleted();
  const bool done = recall ? log->recall() : log->deleteRecord();
  if (!done) return;
  log->commit();
  setRecordCaption(log->recNo(), lang::text(recall ? 2228 : 2229));
  // The status bar counts the QSOs that are not deleted.
  const Symbol count("GIQSOS");
  const double before =
      framework::GETGLOBAL(count).isNumber() ? framework::GETGLOBAL(count).asNumber() : 0;
  framework::SETGLOBAL(count,
                       Value(std::clamp(before + (recall ? 1 : -1), 0.0, double(log->lastRec()))));
  if (gui::Window* shell = owner()) xbase::sendIfPresent(*shell, Symbol("SHOW_SB"));
  if (formPage_) formPage_->SETFOCUS2CALL();
  if (gridPage_ && gridPage_->isVisible())
    if (framework::BRWBBROWSER* g = gridPage_->LOGFILEBROWSER()) {
      g->refreshCurrent();
      g->setFocus();
    }
}

gui::Window* LOGEDIT::sideWindow(gui::Handle h) const {
  return h == gui::kNoHandle ? nullptr : gui::findWindow(h);
}

void LOGEDIT::PUSH_NOTIZ() {
  static const Symbol kNotes("LE_NOTIZ");
  table::DbServer* log = server();
  if (!log || !xbase::isClassName(kNotes)) return;
  if (gui::Window* b = control("PUSH_NOTIZ")) b->disable();
  enableMenu(menu().get(), "_LE_NOTIZ", false);
  auto* notes = xbase::createInstance(kNotes, {owner() ? Value::checked(*owner()) : Value()})
                    .objectAs<gui::Window>();
  if (!notes) return;
  notes_ = notes->handle();
  const std::string call = log->fieldGet(Value("CALLSIGN")).asString();
  xbase::send(*notes, Symbol("SET_TEXT"), {Value(data::readQsoNote(call)), Value(call)});
  xbase::send(*notes, Symbol(xbase::TRIM(call).empty() ? "SET_PB_OFF" : "SET_PB_ON"));
  notes->show(gui::SW_SHOWNORMAL);
}

void LOGEDIT::DELLENOTIZ() {
  notes_ = gui::kNoHandle;
  if (gui::Window* b = control("PUSH_NOTIZ")) b->enable();
  enableMenu(menu().get(), "_LE_NOTIZ", true);
}

// --- Find and replace ---

void LOGEDIT::_FINDREPLACE() {
  static const Symbol kFar("FAR");
  std::string caption, field;
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->LOGFILEBROWSER() : nullptr)
    if (grid::Column* c = g->currentColumn() > 0 ? g->getOpenColumn(g->currentColumn()) : nullptr) {
      caption = c->caption;
      field = std::string(c->fieldSym().name());
    }
  if (gui::Window* old = sideWindow(findReplace_)) xbase::sendIfPresent(*old, Symbol("ENDWINDOW"));
  findReplace_ = gui::kNoHandle;
  if (!xbase::isClassName(kFar)) return;
  auto* far = xbase::createInstance(kFar, {owner() ? Value::checked(*owner()) : Value()})
                  .objectAs<gui::Window>();
  if (!far) return;
  findReplace_ = far->handle();
  xbase::send(*far, Symbol("SETCALLER"), {Value(Symbol("LOGEDIT"))});
  far->show(gui::SW_SHOWNORMAL);
  xbase::send(*far, Symbol("SETCAPTION"), {Value(caption), Value(field)});
}

void LOGEDIT::UPDATEFARCAPTION(const std::string& caption, const std::string& field) {
  gui::Window* far = sideWindow(findReplace_);
  if (!far) return;
  xbase::send(*far, Symbol("SETCAPTION"), {Value(caption), Value(field)});
  xbase::send(*far, Symbol("CLEARERROR"));
}

ColumnFind LOGEDIT::columnFind() {
  return ColumnFind({.window = this,
                     .server = server(),
                     .grid = gridPage_ ? gridPage_->LOGFILEBROWSER() : nullptr,
                     .title = lang::textOr(1136, "LogEdit"),
                     .refused = {"BAND"}});
}

bool LOGEDIT::SRCHLOG(const std::string& text, const std::string& direction, bool matchCase,
                      bool prefix) {
  return columnFind().walk({text, matchCase, prefix}, 1, direction);
}

bool LOGEDIT::SRCHLOGR(const std::string& text, bool matchCase, bool prefix) {
  return columnFind().walk({text, matchCase, prefix}, -1, "N");
}

bool LOGEDIT::REPLLOG(const std::string& text, const std::string& with, bool matchCase,
                      bool prefix) {
  return columnFind().replaceOne({text, matchCase, prefix}, with);
}

bool LOGEDIT::REPLALLLOG(const std::string& text, const std::string& with, bool matchCase,
                         bool prefix) {
  return columnFind().replaceAll({text, matchCase, prefix}, with);
}

// --- Close ---

void LOGEDIT::endSideWindows() {
  for (gui::Handle* h : {&notes_, &findReplace_, &callbook_, &counties_}) {
    if (gui::Window* w = sideWindow(*h)) xbase::sendIfPresent(*w, Symbol("ENDWINDOW"));
    *h = gui::kNoHandle;
  }
}

bool LOGEDIT::queryClose() {
  if (closed_) return LOGEDIT_VO::queryClose();
  closed_ = true;
  table::DbServer* log = server();
  if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->LOGFILEBROWSER() : nullptr)
    g->storeOpenEdit();
  if (formPage_) formPage_->commit();
  if (log && log->used()) {
    log->suspendNotification();
    restoreMarks();
    log->resetNotification();
  }
  endSideWindows();
  if (gridPage_) gridPage_->SAVEBROWSERSETTINGS();
  if (gui::Window* shell = owner(); shell && shell->menu()) shell->menu()->enableItem(kEditMenuId);
  if (log && log->used()) {
    log->notify(kNotifyLogChanged);
    log->clients().remove(clientId_);
    clientId_ = 0;
    log->commit();
    if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->LOGFILEBROWSER() : nullptr) g->release();
    log->setDeletedShown(std::nullopt);
  }
  settings::SAVEWINCOORD(*this, "LogEdit");
  return LOGEDIT_VO::queryClose();
}

// --- Names ---

namespace {

xbase::Object* serverObject(gui::DataWindow& w) {
  return w.server();
}

}  // namespace

void defineLogEditClasses() {
  using xbase::defineClass;
  defineClass<LOGEDIT_VO>("LOGEDIT_VO").inherits("DTAWINDOW");
  defineClass<TABLOGFILEBROWSE_VO>("TABLOGFILEBROWSE_VO").inherits("TABWINDOW");
  defineClass<TABLOGFILEFORM_VO>("TABLOGFILEFORM_VO").inherits("TABWINDOW");
  using W = LOGEDIT;
  defineClass<W>("LOGEDIT")
      .inherits("LOGEDIT_VO")
      .factory(framework::formFactory<W>())
      .access("SERVER", [](W& w) { return serverObject(w); })
      .access("TABCONTROL", [](W& w) -> gui::Window* { return w.tabControl(); })
      .access("GETTABPAGES", [](W& w) { return Value(w.GETTABPAGES()); })
      .method("_BROWSERCOLOR", &W::_BROWSERCOLOR)
      .method("_LE_LISTEN_FILE", &W::_LE_LISTEN_FILE)
      .method("_LE_MARK", &W::_LE_MARK)
      .method("_LE_NOTIZ", &W::_LE_NOTIZ)
      .method("_LE_UNMARK", &W::_LE_UNMARK)
      .method("DELLENOTIZ", &W::DELLENOTIZ)
      .method("PUSH_DELETE", &W::PUSH_DELETE)
      .method("PUSH_NOTIZ", &W::PUSH_NOTIZ)
      .method("CREATETOOLBARCONTROLS", &W::CREATETOOLBARCONTROLS)
      .method("ENASLE", &W::ENASLE)
      .method("DISSLE", &W::DISSLE)
      .method("DATENSATZSUCHE", &W::DATENSATZSUCHE)
      .method("CLEARSLE", &W::CLEARSLE)
      .method("SETBBFONT", &W::SETBBFONT)
      .method("_FINDREPLACE", &W::_FINDREPLACE)
      .method("_LE_CALLBOOK", &W::_LE_CALLBOOK)
      .method("_LE_FINDCALLBOOK", &W::_LE_FINDCALLBOOK)
      .method("ENACBPB", &W::ENACBPB)
      .method("PUSH_CB_ALL", &W::PUSH_CB_ALL)
      .method("PUSH_CB_SEL", &W::PUSH_CB_SEL)
      .method("PUT_CD_FELDER_ALL",
              [](W& w, std::string qth, std::string name, std::string locator, std::string state,
                 std::string county, std::string manager, bool overwrite, bool us) {
                w.PUT_CD_FELDER_ALL(qth, name, locator, state, county, manager, overwrite, us);
              })
      .method("DELCALLBOOK", &W::DELCALLBOOK)
      .method("_SHOWCOUNTIES", &W::_SHOWCOUNTIES)
      .method("_SHOWALLCOUNTIES", &W::_SHOWALLCOUNTIES)
      .method("PUTUSSTATE", [](W& w, std::string state) { w.PUTUSSTATE(state); })
      .method("PUTUSCOUNTY", [](W& w, std::string county) { w.PUTUSCOUNTY(county); })
      .method("CLEARUSCOUNTY", &W::CLEARUSCOUNTY)
      .method("UPDATEFARCAPTION", [](W& w, std::string caption,
                                     std::string field) { w.UPDATEFARCAPTION(caption, field); })
      .method("SRCHLOG", [](W& w, std::string text, std::string direction, bool matchCase,
                            bool prefix) { return w.SRCHLOG(text, direction, matchCase, prefix); })
      .method("SRCHLOGR", [](W& w, std::string text, bool matchCase,
                             bool prefix) { return w.SRCHLOGR(text, matchCase, prefix); })
      .method("REPLLOG", [](W& w, std::string text, std::string with, bool matchCase,
                            bool prefix) { return w.REPLLOG(text, with, matchCase, prefix); })
      .method("REPLALLLOG",
              [](W& w, std::string text, std::string with, bool matchCase, bool prefix) {
                return w.REPLALLLOG(text, with, matchCase, prefix);
              });
  using B = TABLOGFILEBROWSE;
  auto browseDef = defineClass<B>("TABLOGFILEBROWSE");
  browseDef.inherits("TABLOGFILEBROWSE_VO")
      .factory(framework::formFactory<B>())
      .access("SERVER", [](B& p) { return serverObject(p); })
      .access("LOGBROWSER", [](B& p) -> gui::Window* { return p.LOGFILEBROWSER(); })
      .access("BROWSER", [](B& p) -> gui::Window* { return p.LOGFILEBROWSER(); })
      .access("GETFREEZE", [](B& p) { return p.GETFREEZE(); })
      .method("SAVEBROWSERSETTINGS", &B::SAVEBROWSERSETTINGS)
      .method("SETAWARDTITLE", &B::SETAWARDTITLE)
      .method("CELLSELECT", &B::CELLSELECT)
      .method("CAPTIONCLICK", [](B& p, Value e) { p.CAPTIONCLICK(e); })
      .method("CAPTIONDOUBLECLICK", [](B& p, Value e) { p.CAPTIONDOUBLECLICK(e); })
      .method("CELLEDIT", [](B& p, Value e) { return p.CELLEDIT(e); });
  for (const char* command : {"_BROWSERCOLOR", "_SHOWCOUNTIES", "_SHOWALLCOUNTIES"})
    browseDef.method(command, [command](B& p) { forwardToEditor(p, Symbol(command)); });
  using F = TABLOGFILEFORM;
  auto formDef = defineClass<F>("TABLOGFILEFORM");
  for (const char* command : {"_SHOWCOUNTIES", "_SHOWALLCOUNTIES"})
    formDef.method(command, [command](F& p) { forwardToEditor(p, Symbol(command)); });
  formDef.inherits("TABLOGFILEFORM_VO")
      .factory(framework::formFactory<F>())
      .access("SERVER", [](F& p) { return serverObject(p); })
      .method("SETAWARDTITLE", &F::SETAWARDTITLE)
      .method("SETFOCUS2CALL", &F::SETFOCUS2CALL)
      .method("FOCUSTOUSSTATE", &F::FOCUSTOUSSTATE)
      .method("FOCUSTOUSCOUNTY", &F::FOCUSTOUSCOUNTY);
}

}  // namespace logbook
