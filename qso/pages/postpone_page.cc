/*
 * Shows the postponed QSOs in a grid and moves one back into the entry form on F12. The table is
 * found before the base class is built, by asking the owners for a page host, so page and entry
 * window work on the same one. ONPF12 hands over the values, then deletes and packs, and lastly
 * updates the shell and the tab icon. CELLEDIT checks typed values and places the caret when an
 * editor opens.
 */
#include "qso/pages/postpone_page.h"

#include "browse/log_cell_edit.h"
#include "data/table_server.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/qso_writer.h"
#include "qso/entry_form.h"
#include "qso/layouts/form_factory.h"
#include "qso/page_host.h"
#include "qso/pages/page_owners.h"
#include "qso/pages/qso_cell_edit.h"
#include "qso/qso_page_helpers.h"
#include "settings/settings.h"

namespace qso {

using xbase::Symbol;
using xbase::Value;

namespace {

// The entry window's postponed-QSO table, which the page binds instead of a server of its own.
table::DbServer* postponedTable(gui::Window* owner, table::DbServer* given) {
  // A table passed in wins. Otherwise the nearest page host up the owner chain decides, even if it
  // returns null.
  if (given) return given;
  for (gui::Window* w = owner; w; w = w->owner())
    if (const PageHost* host = pageHostOf(w)) return host->GETPOSTPONEDB();
  return nullptr;
}

}  // namespace

TABQSOPOSTPONE::TABQSOPOSTPONE(gui::Window* owner, int id, table::DbServer* server, Value extra)
    : QSOPOSTPONE_VO(owner, id, postponedTable(owner, server), std::move(extra)),
      shared_(*this, "BrowserPostponeQso", 1881) {
  table::DbServer* table = this->server();
  // Without an open table the page still exists but has no grid, which is why later code tests
  // grid() and server() before use.
  if (!table || !table->used()) return;
  shared_.buildGrid(*table, "BBROWSERPOSTPONEMENU");
  if (framework::BRWBBROWSER* g = grid()) {
    g->addKeyCommand(gui::VK_F12, *this, Symbol("ONPF12"));
    SETAWARDTITLE();
  }
}

Symbol TABQSOPOSTPONE::className() const {
  static const Symbol name("TABQSOPOSTPONE");
  return name;
}

std::uint32_t TABQSOPOSTPONE::recordCount() const {
  table::DbServer* table = server();
  // lastRec also counts records marked deleted until a pack removes them.
  return table && table->used() ? table->lastRec() : 0;
}

void TABQSOPOSTPONE::ONPF12() {
  auto* table = dynamic_cast<data::TableServer*>(server());
  // An empty table has nothing to take back: blank values would only wipe the form.
  if (!table || !table->used() || table->eof() || recordCount() == 0) return;
  gui::Window* entryWindow = entryWindowOf(*this);
  PageHost* entry = pageHostOf(entryWindow);
  if (!entry) return;
  // The question comes up just when the callsign field holds more than blanks. "No" is the default
  // button, so a stray Enter keeps what is in the form.
  if (!xbase::TRIM(entry->CALL_VAR()).empty() &&
      gui::messageBox(this, lang::text(1890), lang::text(1889),
                      gui::MB_YESNO | gui::MB_ICONQUESTION | gui::MB_DEFBUTTON2) != gui::IDYES)
    return;
  // The values must be taken out while the record is still current; after the delete and pack the
  // cursor no longer stands for this QSO.
  entry->PUTPOSTPONEDQSODATA(postponedQsoList(*table));
  table->deleteRecord();
  // Removes the deleted record for good, which recordCount below depends on: with one QSO in the
  // table, it would otherwise still return 1 and the tab icon would stay.
  table->pack();
  if (gui::Window* shell = shellOf(*this)) callIfPresent(shell, "SETCALLINTOTOP");
  if (EntryForm* form = entryFormOf(entryWindow); form && recordCount() == 0)
    form->SETTABICON("TABQSOPOSTPONE", 0);
}

// Answers false just to keep the editor open after a refused value; every other event, including
// one that is no grid event, gets true.
Value TABQSOPOSTPONE::CELLEDIT(const Value& event) {
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  // A value the postponed QSO's field cannot hold keeps the editor open, as on the log's pages.
  if (e && e->mode == grid::kEditTakeOver) {
    auto* editor = e->editControl.objectAs<grid::EditControl>();
    auto* column = e->column.objectAs<grid::Column>();
    if (editor && column && server() &&
        browse::refuseCellText(*this, *server(), column->fieldSym(), editor->text()))
      return Value(false);
  }
  if (e && e->mode == grid::kEditShown)
    if (auto* editor = e->editControl.objectAs<grid::EditControl>()) {
      // The grid takes the focus before the caret is placed in the editor. An empty mode setting
      // counts as "3".
      if (framework::BRWBBROWSER* g = grid()) g->setFocus();
      const std::string& mode = settings::definitions().DEF_BRW_SEL_MODE;
      placeEditorCaret(*editor, mode.empty() ? "3" : mode);
    }
  return Value(true);
}

void TABQSOPOSTPONE::destroy() {
  // Must run before the base class's destroy, while the grid and the table can still be reached.
  shared_.endPage(server());
  QSOPOSTPONE_VO::destroy();
}

void defineTabQsoPostpone() {
  auto def = xbase::defineClass<TABQSOPOSTPONE>("TABQSOPOSTPONE");
  def.inherits("QSOPOSTPONE_VO").factory(formFactory<TABQSOPOSTPONE>());
  def.access("QSOPOSTPONEBROWSER", [](TABQSOPOSTPONE& p) -> gui::Window* { return p.grid(); })
      .access("BROWSER", [](TABQSOPOSTPONE& p) -> gui::Window* { return p.grid(); })
      .access("GETFREEZE", [](TABQSOPOSTPONE& p) { return p.GETFREEZE(); })
      .access("SERVER", [](TABQSOPOSTPONE& p) -> xbase::Object* { return p.server(); })
      .method("SAVEBROWSERSETTINGS", &TABQSOPOSTPONE::SAVEBROWSERSETTINGS)
      .method("ONPF12", &TABQSOPOSTPONE::ONPF12)
      .method("SETAWARDTITLE", &TABQSOPOSTPONE::SETAWARDTITLE)
      .method("CELLEDIT", [](TABQSOPOSTPONE& p, Value e) { return p.CELLEDIT(e); });
}

}  // namespace qso
