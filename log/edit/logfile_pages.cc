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
#include "platform/gui/form_binding.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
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

}  // namespace

// --- TABLOGFILEBROWSE ---

TABLOGFILEBROWSE::TABLOGFILEBROWSE(gui::Window* owner, int id, table::DbServer* server, Value)
    : TABLOGFILEBROWSE_VO(owner, id, server),
      RecordGridPage(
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
  return dynamic_cast<LOGEDIT*>(recordEditor());
}

Value TABLOGFILEBROWSE::CELLEDIT(const Value& event) {
  if (std::optional<bool> start = editStart(event)) return Value(*start);
  LOGEDIT* w = editor();
  gui::Window* shell = w ? w->owner() : nullptr;
  return browse::LOGCELLEDIT(*this, event, {shell, kEntryPages, false});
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

void TABLOGFILEBROWSE::sortByCallsign(bool on) {
  LOGEDIT* w = editor();
  table::DbServer* s = server();
  if (!s) return;
  if (on && w) w->CLEARSLE();
  // An index file without the callsign order (one another program wrote, or none at all): the
  // log stays in record order, and the captions and the search box go on saying so.
  if (!s->setOrder(on ? Value("log1") : Value(0.0))) {
    gui::messageBox(this,
                    lang::pick("Der Index des Logs hat keine Ordnung nach Rufzeichen; das Log "
                               "bleibt in der Reihenfolge der Sätze.",
                               "The log's index has no callsign order; the log stays in record "
                               "order."),
                    lang::textOr(1136, "LogEdit"), gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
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
  beforeDispatch(m);
  return TABLOGFILEBROWSE_VO::dispatch(m);
}

// --- TABLOGFILEFORM ---

TABLOGFILEFORM::TABLOGFILEFORM(gui::Window* owner, int id, table::DbServer* server, Value)
    : TABLOGFILEFORM_VO(owner, id, server), RecordFormPage(static_cast<TABLOGFILEFORM_VO&>(*this)) {
  SETAWARDTITLE();
}

xbase::Symbol TABLOGFILEFORM::className() const {
  static const Symbol name("TABLOGFILEFORM");
  return name;
}

void TABLOGFILEFORM::show(int command) {
  TABLOGFILEFORM_VO::show(command);
  afterShow(command);
}

void TABLOGFILEFORM::editFocusChange(gui::Window& edit, bool gained) {
  const Symbol name = edit.nameSymbol();
  const bool freq = name == Symbol("FREQ");
  if (!gained) {
    // Stored, such a text would put the empty date over the QSO's own, or "?" in place of a
    // character; the field shows the QSO's value again and writes nothing.
    refuseTypedText(edit);
    // The comma the entry form takes: the log holds the point, as after a grid edit.
    if (auto* f = dynamic_cast<gui::Edit*>(&edit); freq && f) {
      const std::string typed = f->currentText();
      if (const std::string text = browse::frequencyWithPoint(typed); text != typed) {
        f->setText(text);
        f->setValueChanged(true);
      }
    }
  }
  const bool typed = freq && !gained && gui::controlChanged(edit);
  TABLOGFILEFORM_VO::editFocusChange(edit, gained);
  if (gained) return;
  if (!freq && name != Symbol("MODE") && name != Symbol("EQSL") && name != Symbol("DXCC")) return;
  auto text = [this](const char* field) {
    auto* c = dynamic_cast<gui::Edit*>(control(field));
    return c ? c->currentText() : std::string();
  };
  table::DbServer* s = server();
  if (freq && s) browse::putBandOf(*s, text("FREQ"), typed);
  // A QSO logged by band alone (or its frequency in kHz) counts on the band it keeps.
  int band = radio::velBands().GETBAND(xbase::TRIM(text("FREQ")));
  if (!band && s) band = browse::bandOfQso(*s);
  shell::UPDATEPACKETDXCC(text("DXCC"), text("EQSL"), text("MODE"), band);
}

}  // namespace logbook
