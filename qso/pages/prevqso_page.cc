/*
 * Lists the earlier QSOs under a scope key and copies fields of the chosen one into the entry
 * form. SETSCOPE picks the index order, narrows the log to the key and marks the tab; ONPF12 reads
 * the values at the cursor and sends them on with a set of flags, from the settings or from the
 * copy dialog. Values and flags are matched by position alone, so their two lists must keep the
 * same order. The order last set is remembered to spare needless changes.
 */
#include "qso/pages/prevqso_page.h"

#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "qso/entry_form.h"
#include "qso/layouts/form_factory.h"
#include "qso/page_host.h"
#include "qso/pages/copy_prevqso_dialog.h"
#include "qso/pages/page_owners.h"
#include "qso/pages/qso_cell_edit.h"
#include "settings/settings.h"

namespace qso {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr int kLastQsoPage = 6;
// The position of a field is its meaning to the receiver. An entry added or moved here needs the
// same change in automaticCopyFlags: the twelfth entry, AWARD1, pairs there with DEF_PF_AWRD1.
constexpr const char* kCopyFields[] = {
    "OP_NAME", "ORT",     "LOCATOR", "DOK",      "SPEZ",   "QSLMGR", "BEM",
    "DIG",     "IOTA",    "USSTATE", "USCOUNTY", "AWARD1", "AWARD2", "AWARD3",
    "AWARD4",  "AWARD5",  "AWARD6",  "AWARD7",   "AWARD8", "AWARD9", "AWARD10",
    "AWARD11", "AWARD12", "AWARD13", "AWARD14",  "AWARD15"};

}  // namespace

xbase::Array previousQsoValues(table::DbServer& log) {
  xbase::Array values;
  for (const char* field : kCopyFields) values.add(log.fieldGet(Value(field)));
  return values;
}

xbase::Array automaticCopyFlags() {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  // Follows kCopyFields entry by entry, though some names differ: ORT pairs with DEF_PF_QTH and
  // BEM with DEF_PF_BEM.
  const bool flags[] = {d.DEF_PF_NAME,   d.DEF_PF_QTH,     d.DEF_PF_LOC,      d.DEF_PF_DOK,
                        d.DEF_PF_SPEZ,   d.DEF_PF_QSLMGR,  d.DEF_PF_BEM,      d.DEF_PF_DIG,
                        d.DEF_PF_IOTA,   d.DEF_PF_USSTATE, d.DEF_PF_USCOUNTY, d.DEF_PF_AWRD1,
                        d.DEF_PF_AWRD2,  d.DEF_PF_AWRD3,   d.DEF_PF_AWRD4,    d.DEF_PF_AWRD5,
                        d.DEF_PF_AWRD6,  d.DEF_PF_AWRD7,   d.DEF_PF_AWRD8,    d.DEF_PF_AWRD9,
                        d.DEF_PF_AWRD10, d.DEF_PF_AWRD11,  d.DEF_PF_AWRD12,   d.DEF_PF_AWRD13,
                        d.DEF_PF_AWRD14, d.DEF_PF_AWRD15};
  xbase::Array result;
  for (bool on : flags) result.add(Value(on));
  return result;
}

TABQSOPREVQSO::TABQSOPREVQSO(gui::Window* owner, int id, table::DbServer* server, Value extra)
    : QSOPREVQSO_VO(owner, id, server, std::move(extra)), shared_(*this, "BrowserPrevQso", 1875) {
  table::DbServer* log = this->server();
  if (!log) return;
  log->setOrder(Value("log1"));
  // Records the starting order, so the first SETSCOPE changes it just when the settings ask for
  // log11.
  order_ = "log1";
  shared_.buildGrid(*log, "BBROWSERMENU");
  if (framework::BRWBBROWSER* g = grid()) {
    g->addKeyCommand(gui::VK_F12, *this, Symbol("ONPF12"));
    SETAWARDTITLE();
  }
}

Symbol TABQSOPREVQSO::className() const {
  static const Symbol name("TABQSOPREVQSO");
  return name;
}

void TABQSOPREVQSO::SETSCOPE(const std::string& key) {
  // Kept even when the log is closed, so scope() returns the last key asked for, shown or not.
  scope_ = key;
  table::DbServer* log = server();
  if (!log || !log->used()) return;
  // Read at every call, so a changed setting takes effect with the next scope.
  const std::string order = settings::definitions().DEF_PREVQSO ? "log11" : "log1";
  // Holds back the grid while order, scope and position change one after another; the single
  // file-change notice at the end lets it redraw once from the final state.
  log->suspendNotification();
  // order_ changes only if setOrder succeeds, so a failed change is tried again at the next call.
  if (order != order_ && log->setOrder(Value(order))) order_ = order;
  // The scope applies to the active order and so has to follow setOrder. The same key serves as
  // lower and upper bound.
  log->setScope(Value(key), Value(key));
  log->goTop();
  // Standing at the end right after goTop means that no record lies in the scope.
  const bool any = !log->eof();
  log->resetNotification();
  if (EntryForm* form = entryFormOf(entryWindowOf(*this)))
    form->SETTABICON("TABQSOPREVQSO", any ? 1 : 0);
  log->notify(table::kNotifyFileChange);
}

void TABQSOPREVQSO::ONPF12() {
  table::DbServer* log = server();
  // An empty list has nothing to copy: handing on blank values would wipe the operator's fields.
  if (!log || !log->used() || log->eof()) return;
  gui::Window* entryWindow = entryWindowOf(*this);
  PageHost* entry = pageHostOf(entryWindow);
  if (!entry) return;
  // Read before the dialog opens, so the values are those of the record under the cursor when F12
  // was pressed.
  const xbase::Array values = previousQsoValues(*log);
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  // Fetched before the form is filled, since the automatic path passes this field's value to
  // SELTABCI once the copying is done.
  gui::Window* lastField = entry->GETCUREDITFIELD();
  if (d.DEF_PF_COPY_AUTO) {
    // Both paths hand over the flags ahead of the values, in the same order as the values that
    // follow.
    entry->FILL_PFCOPY(automaticCopyFlags(), true, d.DEF_PF_COPY_SEL);
    entry->PUTPREVIOUSQSODATA(values);
    entry->SELTABCI(lastField ? lastField->value() : Value());
    return;
  }
  // The modal run destroys the dialog; its answers are read afterwards.
  const std::shared_ptr<COPY_PREVQSO> dialog = gui::create<COPY_PREVQSO>(entryWindow->owner());
  dialog->CENTER();
  dialog->show(gui::SW_SHOWNORMAL);
  // Any other result leaves the entry form untouched, as neither flags nor values have been sent
  // yet.
  if (dialog->result() != 1) return;
  entry->FILL_PFCOPY(dialog->GETFIELDS(), true, dialog->GETCOPYSEL());
  entry->PUTPREVIOUSQSODATA(values);
}

Value TABQSOPREVQSO::CELLEDIT(const Value& event) {
  return QSOCELLEDIT(*this, event, kLastQsoPage);
}

void TABQSOPREVQSO::destroy() {
  // Saves the settings and closes the log while the grid still exists; the base class's destroy
  // has to come after it.
  shared_.endPage(server());
  QSOPREVQSO_VO::destroy();
}

void defineTabQsoPrevQso() {
  auto def = xbase::defineClass<TABQSOPREVQSO>("TABQSOPREVQSO");
  def.inherits("QSOPREVQSO_VO").factory(formFactory<TABQSOPREVQSO>());
  def.access("PREVQSOBROWSER", [](TABQSOPREVQSO& p) -> gui::Window* { return p.grid(); })
      .access("BROWSER", [](TABQSOPREVQSO& p) -> gui::Window* { return p.grid(); })
      .access("GETFREEZE", [](TABQSOPREVQSO& p) { return p.GETFREEZE(); })
      .access("SERVER", [](TABQSOPREVQSO& p) -> xbase::Object* { return p.server(); })
      .method("SAVEBROWSERSETTINGS", &TABQSOPREVQSO::SAVEBROWSERSETTINGS)
      .method("SETSCOPE", &TABQSOPREVQSO::SETSCOPE)
      .method("ONPF12", &TABQSOPREVQSO::ONPF12)
      .method("SETAWARDTITLE", &TABQSOPREVQSO::SETAWARDTITLE)
      .method("CELLEDIT", [](TABQSOPREVQSO& p, Value e) { return p.CELLEDIT(e); });
}

}  // namespace qso
