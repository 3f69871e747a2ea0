#include "log/edit/logfile_pages.h"

#include <string>
#include <vector>

#include "browse/award_columns.h"
#include "browse/grid_page_focus.h"
#include "browse/log_cell_edit.h"
#include "framework/award_titles.h"
#include "log/edit/logedit.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/edit.h"
#include "platform/gui/messages.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "shell/packet_dxcc.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr std::string_view kSection = "BrowserLogfile";
// The entry window's previous-QSO and last-QSO pages, in the order they re-read the log.
constexpr int kEntryPages[] = {7, 6};

grid::GridEvent* gridEvent(const Value& event) {
  return event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
}

LOGEDIT* editorOf(const gui::Window& page) {
  for (gui::Window* w = page.owner(); w; w = w->owner())
    if (auto* editor = dynamic_cast<LOGEDIT*>(w)) return editor;
  return nullptr;
}

}  // namespace

// --- TABLOGFILEBROWSE ---

TABLOGFILEBROWSE::TABLOGFILEBROWSE(gui::Window* owner, int id, table::DbServer* server, Value)
    : TABLOGFILEBROWSE_VO(owner, id, server),
      grid_(
          *this, [this] { return LOGFILEBROWSER(); }, kSection, 1136) {
  if (table::DbServer* s = this->server()) grid_.buildGrid(*s, "BBROWSERCOUNTYMENU");
  grid_.SETAWARDTITLE();
  if (framework::BRWBBROWSER* g = LOGFILEBROWSER()) {
    // Rows the operator selects stay marked while the focus is in the form or a side window.
    g->inactiveSelection = true;
    colourSortCaptions(false);
    g->invalidate();
  }
}

xbase::Symbol TABLOGFILEBROWSE::className() const {
  static const Symbol name("TABLOGFILEBROWSE");
  return name;
}

LOGEDIT* TABLOGFILEBROWSE::editor() const {
  return editorOf(*this);
}

Value TABLOGFILEBROWSE::CELLEDIT(const Value& event) {
  grid::GridEvent* e = gridEvent(event);
  if (e && e->mode == grid::kEditStart) {
    auto* column = e->column.objectAs<grid::Column>();
    framework::BRWBBROWSER* g = LOGFILEBROWSER();
    if (column && g && g->positionOf(*column) == 1) {
      if (LOGEDIT* w = editor()) w->_LE_MARK();
      return Value(false);
    }
    return Value(true);
  }
  LOGEDIT* w = editor();
  gui::Window* shell = w ? w->owner() : nullptr;
  return browse::LOGCELLEDIT(*this, event, {shell, kEntryPages, false});
}

void TABLOGFILEBROWSE::CELLSELECT() {
  LOGEDIT* w = editor();
  framework::BRWBBROWSER* g = LOGFILEBROWSER();
  if (!w || !g) return;
  grid::Column* column = g->currentColumn() > 0 ? g->getOpenColumn(g->currentColumn()) : nullptr;
  w->UPDATEFARCAPTION(column ? column->caption : std::string(),
                      column ? std::string(column->fieldSym().name()) : std::string());
}

void TABLOGFILEBROWSE::CAPTIONCLICK(const Value& event) {
  grid::GridEvent* e = gridEvent(event);
  auto* column = e ? e->column.objectAs<grid::Column>() : nullptr;
  if (LOGEDIT* w = editor(); w && column)
    w->UPDATEFARCAPTION(column->caption, std::string(column->fieldSym().name()));
}

void TABLOGFILEBROWSE::CAPTIONDOUBLECLICK(const Value& event) {
  grid::GridEvent* e = gridEvent(event);
  auto* column = e ? e->column.objectAs<grid::Column>() : nullptr;
  if (column && column->fieldSym() == Symbol("CALLSIGN"))
    sortByCallsign(true);
  else if (column && column->fieldSym() == Symbol("DATUM"))
    sortByCallsign(false);
  if (LOGEDIT* w = editor()) w->setRecordCaption(server() ? server()->recNo() : 0, {});
}

void forwardToEditor(gui::Window& page, Symbol command) {
  if (LOGEDIT* w = editorOf(page)) xbase::sendIfPresent(*w, command);
}

void TABLOGFILEBROWSE::sortByCallsign(bool on) {
  LOGEDIT* w = editor();
  table::DbServer* s = server();
  if (!s) return;
  if (on && w) w->CLEARSLE();
  s->setOrder(on ? Value("log1") : Value(0.0));
  colourSortCaptions(on);
  if (w) on ? w->ENASLE() : w->DISSLE();
  if (framework::BRWBBROWSER* g = LOGFILEBROWSER()) {
    g->goToRecord(s->recNo());
    g->refresh();
  }
}

void TABLOGFILEBROWSE::colourSortCaptions(bool byCallsign) {
  if (framework::BRWBBROWSER* g = LOGFILEBROWSER()) browse::colourOrderCaptions(*g, byCallsign);
}

std::int64_t TABLOGFILEBROWSE::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_PAINT) browse::focusGridOnRepaint(*this, LOGFILEBROWSER());
  return TABLOGFILEBROWSE_VO::dispatch(m);
}

// --- TABLOGFILEFORM ---

TABLOGFILEFORM::TABLOGFILEFORM(gui::Window* owner, int id, table::DbServer* server, Value)
    : TABLOGFILEFORM_VO(owner, id, server) {
  SETAWARDTITLE();
}

xbase::Symbol TABLOGFILEFORM::className() const {
  static const Symbol name("TABLOGFILEFORM");
  return name;
}

void TABLOGFILEFORM::SETAWARDTITLE() {
  browse::setAwardLabelTitles(layout());
}

void TABLOGFILEFORM::focusTo(const char* name) {
  if (gui::Window* c = control(name)) c->setFocus();
}

void TABLOGFILEFORM::SETFOCUS2CALL() {
  focusTo("CALLSIGN");
}
void TABLOGFILEFORM::FOCUSTOUSSTATE() {
  focusTo("USSTATE");
}
void TABLOGFILEFORM::FOCUSTOUSCOUNTY() {
  focusTo("USCOUNTY");
}

void TABLOGFILEFORM::show(int command) {
  TABLOGFILEFORM_VO::show(command);
  if (command == gui::SW_HIDE) return;
  layout().align(surface().size());
  focusTo("PREFIX");
}

void TABLOGFILEFORM::editFocusChange(gui::Window& edit, bool gained) {
  TABLOGFILEFORM_VO::editFocusChange(edit, gained);
  if (gained) return;
  const Symbol name = edit.nameSymbol();
  const bool freq = name == Symbol("FREQ");
  if (!freq && name != Symbol("MODE") && name != Symbol("EQSL") && name != Symbol("DXCC")) return;
  auto text = [this](const char* field) {
    auto* c = dynamic_cast<gui::Edit*>(control(field));
    return c ? c->currentText() : std::string();
  };
  const int band = radio::velBands().GETBAND(xbase::TRIM(text("FREQ")));
  if (table::DbServer* s = server(); freq && s && s->used())
    s->fieldPut(Value("BAND"), Value(double(band)));
  shell::UPDATEPACKETDXCC(text("DXCC"), text("EQSL"), text("MODE"), band);
}

}  // namespace logbook
