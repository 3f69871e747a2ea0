#include "log/searchedit/searchedit_pages.h"

#include <string>

#include "browse/award_columns.h"
#include "browse/grid_page_focus.h"
#include "browse/log_cell_edit.h"
#include "log/searchedit/searchedit.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/edit.h"
#include "platform/gui/form_binding.h"
#include "platform/gui/messages.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr std::string_view kSection = "BrowserSearchEdit";
// The entry window's previous-QSO and last-QSO pages, in the order they re-read the log.
constexpr int kEntryPages[] = {7, 6};

// The editor a page lies in; null outside one.
SEARCHEDIT* editorOf(const gui::Window& page) {
  return dynamic_cast<SEARCHEDIT*>(recordEditorOf(page));
}

}  // namespace

// --- TABSEARCHEDITBROWSE ---

TABSEARCHEDITBROWSE::TABSEARCHEDITBROWSE(gui::Window* owner, int id, table::DbServer* server, Value)
    : TABSEARCHEDITBROWSE_VO(owner, id, server),
      RecordGridPage(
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
  SEARCHEDIT* editor = editorOf(*this);
  if (std::optional<bool> start = editStart(event)) {
    if (*start && editor) editor->rememberCurrent();
    return Value(*start);
  }
  grid::GridEvent* e = gridEvent(event);
  if (e && e->mode == grid::kEditStored && editor) {
    // The log first, so that the views told below read the changed QSO.
    auto* column = e->column.objectAs<grid::Column>();
    if (table::DbServer* s = server())
      s->notify(table::kNotifyFieldChange,
                Value(column ? std::string(column->fieldSym().name()) : std::string()));
  }
  return browse::LOGCELLEDIT(*this, event, {editor ? editor->owner() : nullptr, kEntryPages, true});
}

std::int64_t TABSEARCHEDITBROWSE::dispatch(const gui::Message& m) {
  beforeDispatch(m);
  return TABSEARCHEDITBROWSE_VO::dispatch(m);
}

// --- TABSEARCHEDITFORM ---

TABSEARCHEDITFORM::TABSEARCHEDITFORM(gui::Window* owner, int id, table::DbServer* server, Value)
    : TABSEARCHEDITFORM_VO(owner, id, server),
      RecordFormPage(static_cast<TABSEARCHEDITFORM_VO&>(*this)) {
  SETAWARDTITLE();
}

xbase::Symbol TABSEARCHEDITFORM::className() const {
  static const Symbol name("TABSEARCHEDITFORM");
  return name;
}

void TABSEARCHEDITFORM::show(int command) {
  TABSEARCHEDITFORM_VO::show(command);
  afterShow(command);
}

void TABSEARCHEDITFORM::editFocusChange(gui::Window& edit, bool gained) {
  SEARCHEDIT* editor = editorOf(*this);
  // What the record held before the operator types is what the log holds.
  if (gained && editor) editor->rememberCurrent();
  // Stored, such a text would put the empty date over the QSO's own, or "?" in place of a
  // character, in the log as well.
  if (!gained && refuseTypedText(edit)) return;
  const bool changed = !gained && gui::controlChanged(edit);
  TABSEARCHEDITFORM_VO::editFocusChange(edit, gained);
  table::DbServer* s = server();
  if (gained || !s || !s->used()) return;
  const Symbol name = edit.nameSymbol();
  if (name == Symbol("FREQ")) {
    auto* freq = dynamic_cast<gui::Edit*>(&edit);
    const std::string typed = freq ? freq->currentText() : std::string();
    const std::string text = browse::frequencyWithPoint(typed);
    // The comma the entry form takes: the log holds the point, as after a grid edit.
    if (text != typed) {
      freq->setTextValue(text);
      s->fieldPut(Value("FREQ"), Value(text));
    }
    browse::putBandOf(*s, text, changed);
  }
  s->notify(table::kNotifyFieldChange, Value(std::string(name.name())));
}

}  // namespace logbook
