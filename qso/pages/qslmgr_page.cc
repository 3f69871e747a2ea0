/*
 * Shows the entry window's QSL managers in a grid and hands the one under the cursor to the form.
 * The constructor finds the table, attaches it, has the shared grid page build the columns and
 * then binds both keys to ONPF12ORENTER by symbol, the name under which the class definition at
 * the end registers it. The table belongs to the entry window, so closing the page releases only
 * the grid.
 */
#include "qso/pages/qslmgr_page.h"

#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"
#include "qso/page_host.h"
#include "qso/pages/page_owners.h"

namespace qso {

using xbase::Symbol;
using xbase::Value;

namespace {

// Every column keeps the caption of its layout.
const framework::CaptionNumber kCaptions[] = {
    {Symbol("MANAGER"), 0}, {Symbol("HINWEIS"), 0}, {Symbol("DATUM"), 0}, {Symbol("ADR1"), 0},
    {Symbol("ADR2"), 0},    {Symbol("ADR3"), 0},    {Symbol("ADR4"), 0},  {Symbol("ADR5"), 0},
};
constexpr const char* kFallback[] = {"MANAGER", "HINWEIS", "DATUM", "ADR1",
                                     "ADR2",    "ADR3",    "ADR4",  "ADR5"};

// Null when the entry window is no page host or has no manager table; the page then stays without
// a grid.
table::DbServer* managerTable(gui::Window* entry) {
  const PageHost* host = pageHostOf(entry);
  return host ? host->GETVELQSLMGRDB() : nullptr;
}

}  // namespace

TABQSOQSLMGR::TABQSOQSLMGR(gui::Window* owner, int id, table::DbServer* server, Value extra)
    : QSOQSLMGR_VO(owner, id, server, std::move(extra)), shared_(*this, "BrowserVelQslMgr", 1878) {
  table::DbServer* managers = server ? server : managerTable(entryWindowOf(*this));
  if (!managers) return;
  // A server passed in has already gone to the base class; only the window's own table still needs
  // attaching.
  if (!server) use(*managers);
  shared_.buildGrid(*managers, "BBROWSERMENU", kCaptions, kFallback);
  framework::BRWBBROWSER* g = grid();
  if (!g) return;
  g->addKeyCommand(gui::VK_F12, *this, Symbol("ONPF12ORENTER"));
  g->addKeyCommand(gui::VK_RETURN, *this, Symbol("ONPF12ORENTER"));
}

Symbol TABQSOQSLMGR::className() const {
  static const Symbol name("TABQSOQSLMGR");
  return name;
}

// With no usable record the text stays empty and is still put into the form, which blanks the
// field. The used() test comes first, so eof() is asked only of an open table.
void TABQSOQSLMGR::ONPF12ORENTER() {
  table::DbServer* managers = server();
  std::string manager;
  if (managers && managers->used() && !managers->eof())
    manager = managers->fieldGet(Value("MANAGER")).asString();
  if (PageHost* host = pageHostOf(entryWindowOf(*this))) host->PUTQSLMGR(manager);
}

// FALSE only for the start of an edit; other phases, and values that are no grid event, give TRUE.
Value TABQSOQSLMGR::CELLEDIT(const Value& event) {
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  return Value(!(e && e->mode == grid::kEditStart));
}

void TABQSOQSLMGR::destroy() {
  // The table is the entry window's: only the grid lets go of it.
  shared_.endPage(nullptr);
  QSOQSLMGR_VO::destroy();
}

void defineTabQsoQslMgr() {
  auto def = xbase::defineClass<TABQSOQSLMGR>("TABQSOQSLMGR");
  def.inherits("QSOQSLMGR_VO").factory(formFactory<TABQSOQSLMGR>());
  // The explicit return types hand grid and server to the registry as base class pointers.
  def.access("BROWSER", [](TABQSOQSLMGR& p) -> gui::Window* { return p.grid(); })
      .access("GETFREEZE", [](TABQSOQSLMGR& p) { return p.GETFREEZE(); })
      .access("SERVER", [](TABQSOQSLMGR& p) -> xbase::Object* { return p.server(); })
      .method("SAVEBROWSERSETTINGS", &TABQSOQSLMGR::SAVEBROWSERSETTINGS)
      .method("ONPF12ORENTER", &TABQSOQSLMGR::ONPF12ORENTER)
      .method("CELLEDIT", [](TABQSOQSLMGR& p, Value e) { return p.CELLEDIT(e); });
}

}  // namespace qso
