#include "qsl/qsl_window.h"

#include <algorithm>

#include "browse/grid_colour_command.h"
#include "browse/log_cell_edit.h"
#include "browse/shell_child.h"
#include "browse/stored_fonts.h"
#include "browse/table_editor.h"
#include "browse/window_menus.h"
#include "data/log_file.h"
#include "data/ref_servers.h"
#include "exchange/callbook_copy.h"
#include "exchange/qsl_states.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/grid/column_layout.h"
#include "framework/icons.h"
#include "framework/menu_helpers.h"
#include "framework/windows/tabstandard.h"
#include "platform/gui/desktop.h"
#include "platform/gui/imagelist.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/table/bulk.h"
#include "platform/table/notifications.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qsl/qsl_pages.h"
#include "radio/prefix.h"
#include "settings/settings.h"
#include "settings/window_pos.h"
#include "shell/window_placement.h"
#include "shell/winshell.h"

namespace qsl {

using xbase::Symbol;
using xbase::Value;

namespace {

gui::Window* windowOf(const Value& v) {
  return v.objectAs<gui::Window>();
}

void endWindow(Value& ref) {
  if (gui::Window* w = windowOf(ref)) {
    if (!xbase::sendIfPresent(*w, Symbol("ENDWINDOW")).isLogic()) w->destroy();
  }
  ref = Value();
}

bool blank(const std::string& text) {
  return xbase::TRIM(text).empty();
}

// The form page of the incoming window, the one whose fields the pickers fill; null otherwise.
TABQSLEINGANGFORM* formPageOf(const QslWindow& w) {
  return dynamic_cast<TABQSLEINGANGFORM*>(w.tabPage(2));
}

}  // namespace

QslWindow::QslWindow(gui::Window* owner, const gui::LayoutSpec& layout, std::string_view section)
    : DTAWINDOW(owner, &layout), section_(section) {
  setCaption(textOrCaptionOf(layout));
  setIcon(framework::VELAICON());
  toolBar_ = browse::USEWINDOWMENU(*this, std::make_shared<browse::QSL_STATUS_MENU>());
  setFormKeys(FormKeys::kEnterAndArrows);
  log_ = std::make_unique<data::LOG_FILE>(Value(false));
  // Deleted QSOs are hidden on this window's server only; the rest of the program keeps its
  // setting, whatever order QSL windows close in.
  if (log_->used()) log_->setFilter(Value("!DELETED()"));
  use(*log_);
  if (log_->used())
    clientId_ = log_->clients().add([this](int code, const Value&) { recordNotice(code); });
  // The toolbar lies above the form, so the window is that much taller than its layout.
  setSize({size().width, size().height + gui::ToolBar::kHeight});
  setMinSize(size());
  setNewRecord(false);
}

QslWindow::~QslWindow() {
  if (log_ && clientId_) log_->clients().remove(clientId_);
}

std::string QslWindow::textOrCaptionOf(const gui::LayoutSpec& layout) {
  if (layout.textId) return lang::textOr(layout.textId, layout.caption);
  return std::string(layout.caption);
}

gui::TabControl* QslWindow::tabControl() const {
  return dynamic_cast<gui::TabControl*>(layout().control(Symbol("TABCONTROL")));
}

void QslWindow::ADDTABPAGES(gui::TabControl& tabs, const xbase::Array& table) {
  pages_ = xbase::Array();
  auto* standard = dynamic_cast<framework::TABSTANDARD*>(&tabs);
  gui::Window* pageOwner = tabs.owner() ? tabs.owner() : this;
  for (const Value& row : table.items()) {
    const xbase::Array& r = row.asArray();
    const Symbol name(r.at(1).asString());
    gui::Window* page = nullptr;
    if (standard) {
      standard->appendTab(name, r.at(2).asString(), nullptr, 0);
      standard->CREATEPAGE(name, pageOwner);
      page = standard->GETPAGESYM(name);
    }
    pages_.add(page ? Value::checked(*page) : Value());
    if (r.size() >= 3 && !r.at(3).isNil()) tabs.setTabImage(name, int(r.at(3).asNumber()));
    if (r.size() >= 4 && !r.at(4).isNil()) tabs.addTipText(name, r.at(4).asString());
  }
  const int start = startPage();
  if (start < 1 || start > int(table.size()) || !standard) return;
  const Symbol first(table.at(start).asArray().at(1).asString());
  const bool alreadySelected = standard->selectedTab() == first;
  standard->SELECTTAB(first);
  if (gui::Window* page = standard->GETPAGESYM(first); page && alreadySelected)
    page->show(gui::SW_SHOW);
}

void QslWindow::addPages(const char* gridPage) {
  setStartPage(1);
  gui::TabControl* tabs = tabControl();
  if (!tabs) return;
  ADDTABPAGES(*tabs,
              xbase::Array{Value(xbase::Array{Value(gridPage), Value(browse::gridPageCaption())}),
                           Value(xbase::Array{Value("TABQSLEINGANGFORM"), Value("&2: Form")})});
  auto images = std::make_shared<gui::ImageList>(gui::Size{16, 16}, 2);
  images->add("VELBROWSE");
  images->add("VELFORM");
  tabs->setImageList(std::move(images));
  tabs->setTabImage(Symbol(gridPage), 1);
  tabs->setTabImage(Symbol("TABQSLEINGANGFORM"), 2);
}

gui::Window* QslWindow::tabPage(int n) const {
  if (n < 1 || n > int(pages_.size())) return nullptr;
  return pages_.at(n).objectAs<gui::Window>();
}

framework::BRWBBROWSER* QslWindow::pageGrid() const {
  gui::Window* page = tabPage(1);
  if (!page) return nullptr;
  const Value grid =
      xbase::hasAccess(*page, Symbol("BROWSER")) ? xbase::get(*page, Symbol("BROWSER")) : Value();
  return dynamic_cast<framework::BRWBBROWSER*>(grid.objectAs<gui::Window>());
}

void QslWindow::focusToPage() {
  gui::Window* grid = tabPage(1);
  if (grid && grid->isVisible()) {
    if (framework::BRWBBROWSER* g = pageGrid()) g->setFocus();
  } else if (gui::Window* form = tabPage(2)) {
    form->setFocus();
  }
}

bool QslWindow::menuCommand(const gui::MenuCommandEvent& e) {
  if (!std::string_view(e.name.name()).starts_with("TAB")) {
    // A command of the shared menu that this window does not run yet says so, as the shell's
    // own commands do, rather than doing nothing.
    shell::showNotImplemented(this, e.name.name());
    return true;
  }
  if (gui::TabControl* tabs = tabControl()) browse::selectPageOfCommand(*tabs, e.name);
  return true;
}

void QslWindow::resized() {
  DTAWINDOW::resized();
  if (toolBar_) browse::placeBelowToolBar(*this, *toolBar_);
}

std::string QslWindow::fieldText(const char* field) const {
  table::DbServer* s = server();
  return s && s->used() ? s->fieldGet(Value(field)).asString() : std::string();
}

void QslWindow::putField(const char* field, const std::string& letter) {
  table::DbServer* s = server();
  if (!s || !s->used()) return;
  s->fieldPut(Value(field), Value(letter));
  // A put tells no one: the form's edit and the grid's row would go on showing the old value.
  s->notify(table::kNotifyFieldChange, Value(std::string(field)));
}

void QslWindow::QSLSELECTQSO() {
  table::DbServer* s = server();
  if (!s || !s->used() || s->eof()) return;
  const MarkToggle t = toggleMark(fieldText("SQSL"), marked_);
  putField("SQSL", t.mark);
  marked_ = t.count;
  s->commit();
  writeCaption();
}

void QslWindow::QSLUNSELECTQSO() {
  table::DbServer* s = server();
  const int mark = s && s->used() ? s->fieldPos("SQSL") : 0;
  if (mark != 0) {
    passOverView(
        [mark](table::WorkArea& area) {
          table::replaceFor(
              area, [mark](table::WorkArea& a) { a.fieldPutRaw(mark, " "); },
              [mark](table::WorkArea& a) { return a.fieldGetRaw(mark) == "M"; });
        },
        true, s->recNo());
  }
  marked_ = 0;
  writeCaption();
}

void QslWindow::passOverView(const std::function<void(table::WorkArea&)>& pass, bool changed,
                             std::uint32_t backTo) {
  table::DbServer* s = server();
  if (!s || !s->used()) return;
  const std::uint32_t at = s->recNo();
  const Value order = s->orderInfo(table::DBOI_NAME);
  s->suspendNotification();
  const bool byRecord = !viewIsItsOrder();
  if (byRecord) s->setOrder(Value(0.0));
  const auto giveBack = [&] {
    if (byRecord && order.isString() && !order.asString().empty()) s->setOrder(order);
    if (changed) s->commit();
    s->goTo(changed ? backTo : at);
    s->resetNotification();
    if (changed) s->notify(table::kNotifyFileChange);
  };
  try {
    pass(s->area());
  } catch (...) {
    // A pass ended by a run-time error (a QSO that another user holds locked) gives the view
    // back in its order, heard again by its pages, with what it had changed.
    giveBack();
    throw;
  }
  giveBack();
}

void QslWindow::SAVEBROWSERSETTINGS() {
  if (gui::Window* page = tabPage(1)) xbase::sendIfPresent(*page, Symbol("SAVEBROWSERSETTINGS"));
}

void QslWindow::_BROWSERCOLOR() {
  auto* page = dynamic_cast<QslGridPage*>(tabPage(1));
  browse::showGridColourDialog(*this, section_, page ? static_cast<gui::Window&>(*page) : *this,
                               page ? page->GETFREEZE() : 0, true);
}

void QslWindow::SETBBFONT() {
  if (framework::BRWBBROWSER* g = pageGrid())
    if (std::optional<settings::FontSpec> font = browse::storeFont("FONTBBROWSER"))
      g->setCellFont(browse::guiFont(*font));
}

// --- Callbook ---

gui::Window* QslWindow::callbookWindow() const {
  return windowOf(callbook_);
}

void QslWindow::_QSL_CALLBOOK() {
  static const Symbol kCallbook("CALLBOOKCD");
  if (browse::shellChild(owner(), kCallbook) || callbookWindow()) {
    gui::messageBox(this, lang::textOr(2363, "Es is nur eine CallBook Instanz möglich"),
                    "CallBook CD", gui::MB_OK | gui::MB_ICONINFORMATION);
  } else if (xbase::isClassName(kCallbook)) {
    enableItems({"_QSL_CALLBOOK"}, false);
    enableItems({"_QSL_FINDCALLBOOK"});
    Value made = xbase::createInstance(kCallbook, {owner() ? owner()->value() : Value()});
    if (gui::Window* w = made.objectAs<gui::Window>()) {
      callbook_ = w->value();
      xbase::sendIfPresent(*w, Symbol("PUTOWNER"), {value()});
      if (owner())
        shell::applyStoredPlacement(*owner(), *w, "CallBookCD");
      else
        w->show(gui::SW_SHOWNORMAL);
    }
  }
  setFocus();
  focusToPage();
}

void QslWindow::_QSL_FINDCALLBOOK() {
  if (gui::Window* w = callbookWindow())
    xbase::sendIfPresent(*w, Symbol("CD_SRCH"), {Value(xbase::TRIM(fieldText("CALLSIGN")))});
}

void QslWindow::DELCALLBOOK() {
  callbook_ = Value();
  for (const char* name : {"PUSH_CB_SEL", "PUSH_CB_ALL"})
    if (gui::Window* b = layout().control(Symbol(name))) b->disable();
  if (menu()) {
    enableItems({"_QSL_CALLBOOK"});
    enableItems({"_QSL_FINDCALLBOOK"}, false);
  }
}

void QslWindow::PUSH_CB_ALL() {
  if (gui::Window* w = callbookWindow()) xbase::sendIfPresent(*w, Symbol("CD_FELDER_ALL"));
  focusToPage();
}

void QslWindow::PUSH_CB_SEL() {
  if (gui::Window* w = callbookWindow()) xbase::sendIfPresent(*w, Symbol("CD_FELDER_SEL"));
  focusToPage();
}

void QslWindow::ENACBPB() {
  for (const char* name : {"PUSH_CB_SEL", "PUSH_CB_ALL"})
    if (gui::Window* b = layout().control(Symbol(name))) b->enable();
}

void QslWindow::PUT_CD_FELDER_ALL(const std::string& qth, const std::string& name,
                                  const std::string& locator, const std::string& state,
                                  const std::string& county, const std::string& manager,
                                  bool overwrite, bool usa) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  lookups::copyCallbookFields(
      {qth, name, locator, state, county, manager, usa},
      {.name = d.DEF_CDNAME,
       .qth = d.DEF_CDQTH,
       .locator = d.DEF_CDLOC,
       .usState = d.DEF_CDWAS && usa,
       .manager = true},
      overwrite ? lookups::CallbookCopyMode::kOverwrite : lookups::CallbookCopyMode::kComplete,
      false,
      {[&](const char* field) { return fieldText(field); },
       [&](const char* field, const std::string& v) { putField(field, v); }});
}

// --- US counties ---

void QslWindow::_SHOWCOUNTIES() {
  if (!windowOf(counties_)) makeCountyPicker();
  // A state of blanks is no state: the picker would show nothing.
  const std::string state = fieldText("USSTATE");
  if (blank(state)) {
    gui::messageBeep(gui::MB_ICONEXCLAMATION);
    return;
  }
  if (gui::Window* w = windowOf(counties_)) {
    xbase::sendIfPresent(*w, Symbol("SETSTATEFILTER"), {Value(state)});
    xbase::sendIfPresent(*w, Symbol("HIDESLE"));
    w->show(gui::SW_SHOWNORMAL);
    xbase::sendIfPresent(*w, Symbol("FOCUSTOBROWSER"));
  }
}

void QslWindow::makeCountyPicker() {
  static const Symbol kPicker("SHOWUSCOUNTIES");
  if (!xbase::isClassName(kPicker)) return;
  Value made = xbase::createInstance(kPicker, {owner() ? owner()->value() : Value()});
  if (gui::Window* w = made.objectAs<gui::Window>()) {
    counties_ = w->value();
    if (xbase::hasAssign(*w, Symbol("SETCALLINPUT")))
      xbase::set(*w, Symbol("SETCALLINPUT"), value());
  }
}

void QslWindow::_SHOWALLCOUNTIES() {
  if (!windowOf(counties_)) makeCountyPicker();
  if (gui::Window* w = windowOf(counties_)) {
    xbase::sendIfPresent(*w, Symbol("CLEARSTATEFILTER"));
    xbase::sendIfPresent(*w, Symbol("SHOWSLE"));
    w->show(gui::SW_SHOWNORMAL);
  }
}

void QslWindow::CLEARUSCOUNTY() {
  counties_ = Value();
  setFocus();
  if (TABQSLEINGANGFORM* form = formPageOf(*this)) form->FOCUSTOUSCOUNTY();
}

void QslWindow::PUTSPECIAL(const std::string& text) {
  putField("SPEZ", text);
  setFocus();
  if (TABQSLEINGANGFORM* form = formPageOf(*this)) form->FOCUSTOSPEZ();
}

void QslWindow::PUTUSSTATE(const std::string& text) {
  putField("USSTATE", text);
  setFocus();
  if (TABQSLEINGANGFORM* form = formPageOf(*this)) form->FOCUSTOUSSTATE();
}

void QslWindow::PUTUSCOUNTY(const std::string& text) {
  putField("USCOUNTY", text);
  setFocus();
  if (TABQSLEINGANGFORM* form = formPageOf(*this)) form->FOCUSTOUSCOUNTY();
}

// --- Moves ---

void QslWindow::beforeMove() {
  if (TABQSLEINGANGFORM* form = formPageOf(*this)) browse::storeFocusedField(*form);
  if (framework::BRWBBROWSER* g = pageGrid()) g->storeOpenEdit();
}

// --- Route DXCC ---

// Opened at the first label run rather than with the window, which most often prints none.
RouteDxcc& QslWindow::route() {
  if (!route_) route_ = std::make_unique<RouteDxcc>();
  return *route_;
}

void QslWindow::DXCCQSLMGR(table::DbServer& work, bool manager) {
  route().fill(work, manager);
}

void QslWindow::FND_PREFIX(table::DbServer& work, const std::string& callsign) {
  route().findPrefix(work, callsign);
}

bool QslWindow::DBL_DXCC(table::DbServer& work, const std::string& reference) {
  return route().countryValid(work, reference);
}

// --- Menu and closing ---

void QslWindow::enableItems(std::initializer_list<const char*> events, bool on) {
  gui::Menu* m = menu().get();
  if (!m) return;
  for (const char* e : events) m->enableItem(framework::MENUGETID(m, Symbol(e)), on);
}

void QslWindow::closeAll() {
  if (closed_) return;
  closed_ = true;
  if (framework::BRWBBROWSER* g = pageGrid()) g->storeOpenEdit();
  SAVEBROWSERSETTINGS();
  if (gui::Window* form = tabPage(2)) xbase::sendIfPresent(*form, Symbol("COMMIT"));
  endWindow(callbook_);
  endWindow(counties_);
  if (route_) route_->close();
  if (framework::BRWBBROWSER* g = pageGrid()) g->release();
  if (log_ && clientId_) log_->clients().remove(clientId_);
  clientId_ = 0;
  if (log_ && log_->used()) {
    log_->commit();
    log_->close();
  }
}

bool QslWindow::queryClose() {
  closeAll();
  settings::SAVEWINCOORD(*this, placementKey());
  // The window always closes; the base hides it at once.
  DTAWINDOW::queryClose();
  return true;
}

}  // namespace qsl
