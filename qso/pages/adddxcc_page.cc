/*
 * Shows the entities of one prefix group in a grid and hands the chosen one to the entry window.
 * SET_SCOPE narrows the table to the group's key, and the cursor's place in that table is the
 * selection. Enter and a double click both end in ONPF12ORENTER, which reads the current record
 * and passes its values on before it brings page 1 forward.
 */
#include "qso/pages/adddxcc_page.h"

#include <array>
#include <vector>

#include "data/ref_servers.h"
#include "framework/grid/grid_build.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"
#include "qso/page_host.h"
#include "qso/pages/page_owners.h"
#include "qso/qso_page_helpers.h"

namespace qso {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr std::array<int, 8> kWidths = {315, 60, 60, 50, 50, 50, 60, 60};

// The values travel as a plain array without names, so the order here is what tells them apart:
// LAND is the first element, BREITE the ninth.
constexpr const char* kHandedOn[] = {"LAND", "ZN",  "CN",     "ZEIT",  "ITU",
                                     "DXCC", "WAE", "LAENGE", "BREITE"};

}  // namespace

xbase::Array additionalEntityValues(table::DbServer& list) {
  xbase::Array values;
  for (const char* field : kHandedOn) values.add(list.fieldGet(Value(field)));
  return values;
}

TABQSOADDDXCC::TABQSOADDDXCC(gui::Window* owner, int id, table::DbServer* server, Value extra)
    : QSOADDDXCC_VO(owner, id, server, std::move(extra)) {
  framework::BRWBBROWSER* g = grid();
  table::DbServer* list = this->server();
  // A special-prefix table that did not open leaves the grid without columns.
  if (!g || !list || !framework::buildEntityGrid(*g, *list, kWidths, *this)) return;
  g->addKeyCommand(gui::VK_RETURN, *this, Symbol("ONPF12ORENTER"));
}

Symbol TABQSOADDDXCC::className() const {
  static const Symbol name("TABQSOADDDXCC");
  return name;
}

void TABQSOADDDXCC::SET_SCOPE(const std::string& key) {
  table::DbServer* list = server();
  if (!list) return;
  if (auto* entities = dynamic_cast<data::LA1_ADDDXCC*>(list)) {
    entities->SETSCOPE(Value(key));
  } else {
    // Lower and upper bound are the same key, which leaves just the records of this one group.
    list->setScope(Value(key), Value(key));
  }
  // The old record may lie outside the new scope, and ONPF12ORENTER hands on whatever record the
  // cursor stands on.
  list->goTop();
}

void TABQSOADDDXCC::ONPF12ORENTER() {
  table::DbServer* list = server();
  if (!list || !list->used() || list->eof()) return;
  if (PageHost* host = pageHostOf(entryWindowOf(*this))) {
    host->SETQSOADDVAL(Value(additionalEntityValues(*list)));
    host->SELTAB();
  }
}

void TABQSOADDDXCC::CELLDOUBLECLICK(const Value&) {
  ONPF12ORENTER();
}

void TABQSOADDDXCC::destroy() {
  // The grid lets go of the table before it is closed, as it draws its rows from it.
  if (framework::BRWBBROWSER* g = grid()) g->release();
  if (table::DbServer* list = server()) list->close();
  QSOADDDXCC_VO::destroy();
}

void defineTabQsoAddDxcc() {
  auto def = xbase::defineClass<TABQSOADDDXCC>("TABQSOADDDXCC");
  def.inherits("QSOADDDXCC_VO").factory(formFactory<TABQSOADDDXCC>());
  def.access("BROWSER", [](TABQSOADDDXCC& p) -> gui::Window* { return p.grid(); })
      .access("SERVER", [](TABQSOADDDXCC& p) -> xbase::Object* { return p.server(); })
      .method("SET_SCOPE", &TABQSOADDDXCC::SET_SCOPE)
      .method("ONPF12ORENTER", &TABQSOADDDXCC::ONPF12ORENTER)
      .method("CELLDOUBLECLICK", [](TABQSOADDDXCC& p, Value e) { p.CELLDOUBLECLICK(e); });
}

}  // namespace qso
