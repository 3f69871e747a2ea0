#include "log/searchedit/searchedit_pages.h"

#include <string>

#include "browse/award_columns.h"
#include "browse/grid_page_focus.h"
#include "browse/log_cell_edit.h"
#include "log/searchedit/searchedit.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/edit.h"
#include "platform/gui/messages.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr std::string_view kSection = "BrowserSearchEdit";
// The entry window's previous-QSO and last-QSO pages, in the order they re-read the log.
constexpr int kEntryPages[] = {7, 6};

grid::GridEvent* gridEvent(const Value& event) {
  return event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
}

}  // namespace

SEARCHEDIT* searchEditorOf(const gui::Window& page) {
  for (gui::Window* w = page.owner(); w; w = w->owner())
    if (auto* editor = dynamic_cast<SEARCHEDIT*>(w)) return editor;
  return nullptr;
}

// --- TABSEARCHEDITBROWSE ---

TABSEARCHEDITBROWSE::TABSEARCHEDITBROWSE(gui::Window* owner, int id, table::DbServer* server, Value)
    : TABSEARCHEDITBROWSE_VO(owner, id, server),
      grid_(
          *this, [this] { return SEARCHEDITBROWSER(); }, kSection, 1240) {
  if (table::DbServer* s = this->server()) grid_.buildGrid(*s, "BBROWSERCOUNTYMENU");
  grid_.SETAWARDTITLE();
  if (framework::BRWBBROWSER* g = SEARCHEDITBROWSER()) g->invalidate();
}

xbase::Symbol TABSEARCHEDITBROWSE::className() const {
  static const Symbol name("TABSEARCHEDITBROWSE");
  return name;
}

Value TABSEARCHEDITBROWSE::CELLEDIT(const Value& event) {
  grid::GridEvent* e = gridEvent(event);
  SEARCHEDIT* editor = searchEditorOf(*this);
  if (e && e->mode == grid::kEditStart) {
    auto* column = e->column.objectAs<grid::Column>();
    framework::BRWBBROWSER* g = SEARCHEDITBROWSER();
    if (column && g && g->positionOf(*column) == 1) {
      if (editor) editor->_LE_MARK();
      return Value(false);
    }
    if (editor) editor->rememberCurrent();
    return Value(true);
  }
  if (e && e->mode == grid::kEditStored && editor) {
    // The log first, so that the views told below read the changed QSO.
    auto* column = e->column.objectAs<grid::Column>();
    if (table::DbServer* s = server())
      s->notify(table::kNotifyFieldChange,
                Value(column ? std::string(column->fieldSym().name()) : std::string()));
  }
  return browse::LOGCELLEDIT(*this, event, {editor ? editor->owner() : nullptr, kEntryPages, true});
}

void TABSEARCHEDITBROWSE::CELLSELECT() {
  SEARCHEDIT* w = searchEditorOf(*this);
  framework::BRWBBROWSER* g = SEARCHEDITBROWSER();
  if (!w || !g) return;
  grid::Column* column = g->currentColumn() > 0 ? g->getOpenColumn(g->currentColumn()) : nullptr;
  w->UPDATEFARCAPTION(column ? column->caption : std::string(),
                      column ? std::string(column->fieldSym().name()) : std::string());
}

void TABSEARCHEDITBROWSE::CAPTIONCLICK(const Value& event) {
  grid::GridEvent* e = gridEvent(event);
  auto* column = e ? e->column.objectAs<grid::Column>() : nullptr;
  if (SEARCHEDIT* w = searchEditorOf(*this); w && column)
    w->UPDATEFARCAPTION(column->caption, std::string(column->fieldSym().name()));
}

std::int64_t TABSEARCHEDITBROWSE::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_PAINT) browse::focusGridOnRepaint(*this, SEARCHEDITBROWSER());
  return TABSEARCHEDITBROWSE_VO::dispatch(m);
}

// --- TABSEARCHEDITFORM ---

TABSEARCHEDITFORM::TABSEARCHEDITFORM(gui::Window* owner, int id, table::DbServer* server, Value)
    : TABSEARCHEDITFORM_VO(owner, id, server) {
  SETAWARDTITLE();
}

xbase::Symbol TABSEARCHEDITFORM::className() const {
  static const Symbol name("TABSEARCHEDITFORM");
  return name;
}

void TABSEARCHEDITFORM::SETAWARDTITLE() {
  browse::setAwardLabelTitles(layout());
}

void TABSEARCHEDITFORM::focusTo(const char* name) {
  if (gui::Window* c = control(name)) c->setFocus();
}

void TABSEARCHEDITFORM::show(int command) {
  TABSEARCHEDITFORM_VO::show(command);
  if (command == gui::SW_HIDE) return;
  layout().align(surface().size());
  focusTo("PREFIX");
}

void TABSEARCHEDITFORM::editFocusChange(gui::Window& edit, bool gained) {
  SEARCHEDIT* editor = searchEditorOf(*this);
  // What the record held before the operator types is what the log holds.
  if (gained && editor) editor->rememberCurrent();
  TABSEARCHEDITFORM_VO::editFocusChange(edit, gained);
  table::DbServer* s = server();
  if (gained || !s || !s->used()) return;
  const Symbol name = edit.nameSymbol();
  if (name == Symbol("FREQ")) {
    auto* freq = dynamic_cast<gui::Edit*>(&edit);
    const int band = radio::velBands().GETBAND(xbase::TRIM(freq ? freq->currentText() : ""));
    s->fieldPut(Value("BAND"), Value(double(band)));
  }
  s->notify(table::kNotifyFieldChange, Value(std::string(name.name())));
}

}  // namespace logbook
