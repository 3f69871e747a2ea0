#include "qso/pages/lastqso_page.h"

#include "data/log_file.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"
#include "qso/pages/qso_cell_edit.h"

namespace qso {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr int kPrevQsoPage = 7;
const Symbol kDatum("DATUM");
const Symbol kCallsign("CALLSIGN");

}  // namespace

TABQSOLASTQSO::TABQSOLASTQSO(gui::Window* owner, int id, table::DbServer* server, Value extra)
    : QSOLASTQSO_VO(owner, id, server, std::move(extra)), shared_(*this, "BrowserLastQso", 1877) {
  table::DbServer* log = this->server();
  if (!log) return;
  log->setOrder(Value(0));
  log->goBottom();
  shared_.buildGrid(*log, "BBROWSERMENU");
  markOrder(false);
  SETAWARDTITLE();
}

Symbol TABQSOLASTQSO::className() const {
  static const Symbol name("TABQSOLASTQSO");
  return name;
}

void TABQSOLASTQSO::markOrder(bool byCallsign) {
  byCallsign_ = byCallsign;
  framework::BRWBBROWSER* g = grid();
  if (!g) return;
  const gui::Color red = gui::predefinedColor(gui::COLORRED);
  const gui::Color blue = gui::predefinedColor(gui::COLORBLUE);
  if (grid::Column* c = g->findColumn(kDatum)) c->captionForeground = byCallsign ? blue : red;
  if (grid::Column* c = g->findColumn(kCallsign)) c->captionForeground = byCallsign ? red : blue;
  g->invalidate();
}

void TABQSOLASTQSO::CAPTIONDOUBLECLICK(const Value& event) {
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  auto* column = e ? e->column.objectAs<grid::Column>() : nullptr;
  table::DbServer* log = server();
  if (!column || !log) return;
  if (column->fieldSym() == kCallsign) {
    if (log->setOrder(Value("log1"))) markOrder(true);
  } else if (column->fieldSym() == kDatum) {
    if (log->setOrder(Value(0))) markOrder(false);
  }
}

Value TABQSOLASTQSO::CELLEDIT(const Value& event) {
  return QSOCELLEDIT(*this, event, kPrevQsoPage);
}

void TABQSOLASTQSO::destroy() {
  shared_.endPage(server());
  QSOLASTQSO_VO::destroy();
}

void defineTabQsoLastQso() {
  auto def = xbase::defineClass<TABQSOLASTQSO>("TABQSOLASTQSO");
  def.inherits("QSOLASTQSO_VO").factory(formFactory<TABQSOLASTQSO>());
  def.access("LASTQSOBROWSER", [](TABQSOLASTQSO& p) -> gui::Window* { return p.grid(); })
      .access("BROWSER", [](TABQSOLASTQSO& p) -> gui::Window* { return p.grid(); })
      .access("GETFREEZE", [](TABQSOLASTQSO& p) { return p.GETFREEZE(); })
      .access("SERVER", [](TABQSOLASTQSO& p) -> xbase::Object* { return p.server(); })
      .method("SAVEBROWSERSETTINGS", &TABQSOLASTQSO::SAVEBROWSERSETTINGS)
      .method("SETAWARDTITLE", &TABQSOLASTQSO::SETAWARDTITLE)
      .method("CAPTIONDOUBLECLICK", [](TABQSOLASTQSO& p, Value e) { p.CAPTIONDOUBLECLICK(e); })
      .method("CELLEDIT", [](TABQSOLASTQSO& p, Value e) { return p.CELLEDIT(e); });
}

}  // namespace qso
