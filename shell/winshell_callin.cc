// Opening the QSO entry window: the postponed QSOs of an earlier run, the menu's QSO-entry state,
// the stored placement and the CAT link.
#include "data/log_copies.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/append_from.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/field_descriptor.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"
#include "shell/window_placement.h"
#include "shell/winshell.h"
#include "shell/winshell_cat.h"

namespace shell {

namespace {

using xbase::Symbol;
using xbase::Value;

// Appends the postponed QSOs to the log, held exclusively, and commits; the new record count
// goes to GIQSOS. False when the log cannot be had or written, with nothing committed.
bool appendToLog(const std::string& postponed) {
  table::WorkArea log;
  xbase::Error error;
  if (!log.tryUse(data::logTablePath(), "LF", table::OpenOptions{.shared = false}, &error))
    return false;
  const std::uint32_t before = log.lastRec();
  if (!table::appendFrom(log, postponed, {}, nullptr, &error)) return false;
  // A QSO's number in the log is its record there, as for every QSO saved; the one it had in the
  // postponed table means nothing in the log.
  if (const int number = log.fieldPos("QSONBR"); number > 0)
    for (std::uint32_t recno = before + 1; recno <= log.lastRec(); ++recno) {
      log.goTo(recno);
      log.fieldPut(number, Value(double(recno)));
    }
  if (!log.commit()) return false;
  framework::SETGLOBAL(Symbol("GIQSOS"), Value(double(log.lastRec())));
  log.close();
  return true;
}

void createPostponedTable(const std::string& path) {
  table::createTable(path, table::structureOf(data::postponeFileDefinition()));
}

// An empty postponed-QSO table that another program or an older version made with other fields
// is made anew in the log's record layout, so that a QSO postponed in the window keeps every
// field and moves into the log field for field. A table that still holds QSOs is left alone.
void renewOldPostponedTable(const std::string& path) {
  const std::vector<table::FieldSpec> layout = table::structureOf(data::postponeFileDefinition());
  {
    table::WorkArea runde;
    if (!runde.tryUse(path, "RUNDE", table::OpenOptions{.shared = false}, nullptr) ||
        runde.lastRec() != 0)
      return;
    bool same = runde.fcount() == static_cast<int>(layout.size());
    for (int i = 1; same && i <= runde.fcount(); ++i) {
      const table::FieldDescriptor* f = runde.fieldInfo(i);
      const table::FieldSpec& want = layout[static_cast<std::size_t>(i - 1)];
      same = f->name == want.name && f->type == want.type &&
             static_cast<int>(f->width) == want.width && f->decimals == want.decimals;
    }
    if (same) return;
  }
  createPostponedTable(path);
}

// A postponed-QSO table no engine can read (a power cut while it was written) is kept under a
// free name of its own for whoever wants to recover it, and an empty one takes its place, so QSO
// entry works again. False, with the user told, when none can take its place.
bool replaceDamagedPostponedTable(WINSHELL& shell, const std::string& path,
                                  const std::string& why) {
  std::string kept;
  for (int n = 1; n < 100 && kept.empty(); ++n) {
    std::string name = os::programFolder() + "ROUNDQSO.BAD" + (n == 1 ? "" : std::to_string(n));
    if (!os::fileExists(name) && os::moveFile(path, name) == 0) kept = name;
  }
  if (!kept.empty()) createPostponedTable(path);
  const bool replaced = !kept.empty() && os::fileExists(path);
  gui::messageBox(
      &shell,
      replaced
          ? lang::pick("Die Tabelle der aufgeschobenen QSOs " + path +
                           " ist beschädigt und nicht lesbar (" + why + "). Sie bleibt als " +
                           kept + " erhalten; eine neue, leere Tabelle tritt an ihre Stelle.",
                       "The table of postponed QSOs " + path + " is damaged and cannot be read (" +
                           why + "). It is kept as " + kept +
                           "; a new empty table takes its place.")
          : lang::pick("Die Tabelle der aufgeschobenen QSOs " + path +
                           " ist beschädigt und nicht lesbar (" + why +
                           ") und kann nicht ersetzt werden.",
                       "The table of postponed QSOs " + path + " is damaged and cannot be read (" +
                           why + "), and it cannot be replaced."),
      lang::pick("Aufgeschobene QSOs", "Postpone QSOs"), gui::MB_OK | gui::MB_ICONEXCLAMATION);
  return replaced;
}

// What an earlier run postponed goes into the log or away before the QSO entry window opens,
// so that the window starts with an empty postponed-QSO table. False when the table cannot be
// had (the user has been told): the window does not open.
bool settlePostponedQsos(WINSHELL& shell) {
  const std::string path = os::programFolder() + "ROUNDQSO.DBF";
  if (!os::fileExists(path)) {
    createPostponedTable(path);
    return true;
  }
  std::uint32_t count;
  {
    table::WorkArea runde;
    xbase::Error error;
    if (!runde.tryUse(path, "RUNDE", table::OpenOptions{.shared = false}, &error)) {
      if (error.kind == xbase::ErrorKind::kCorrupt)
        return replaceDamagedPostponedTable(shell, path, error.description);
      gui::messageBox(&shell,
                      lang::pick("Die Tabelle der aufgeschobenen QSOs " + path +
                                     " kann nicht geöffnet werden: " + error.description,
                                 "The table of postponed QSOs " + path +
                                     " cannot be opened: " + error.description),
                      lang::pick("Aufgeschobene QSOs", "Postpone QSOs"),
                      gui::MB_OK | gui::MB_ICONEXCLAMATION);
      return false;
    }
    count = runde.lastRec();
  }
  if (count == 0) {
    renewOldPostponedTable(path);
    return true;
  }
  const std::string title = lang::pick("Aufgeschobene QSOs", "Postpone QSOs");
  int answer = gui::messageBox(&shell,
                               lang::pick("Aufgeschobene QSOs in der Logdatei speichern?",
                                          "Save postponed QSOs to the logfile?"),
                               title, gui::MB_YESNO | gui::MB_ICONQUESTION | gui::MB_DEFBUTTON2);
  if (answer == gui::IDYES) {
    // Emptied only once they are safely in the log; a log another window holds keeps them.
    if (!appendToLog(path)) {
      gui::messageBox(
          &shell,
          lang::pick("Die Logdatei ist in einem anderen Fenster geöffnet. Die aufgeschobenen "
                     "QSOs bleiben erhalten.",
                     "The log file is open in another window. The postponed QSOs are kept."),
          title, gui::MB_OK | gui::MB_ICONEXCLAMATION);
      return true;
    }
    shell.SHOW_SB();
  }
  data::ROUNDQSOZAP();
  renewOldPostponedTable(path);
  return true;
}

// The window reads frequency and mode at once from whichever link runs. The settings pick the
// link as the other CAT requests do; one that did not start is left alone.
void attachToCat(WINSHELL& shell, gui::Window& window) {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  Value held;  // keeps the link alive for the calls
  bool kenwoodAutoInfo = false;
  switch (selectedCatKind()) {
    case CatKind::kTrxManager:
      held = shell.OTRXMAN();
      break;
    case CatKind::kHamRadioDeluxe:
      held = shell.OHRD();
      break;
    case CatKind::kRigctld:
      held = shell.ORIGCTLD();
      break;
    case CatKind::kSerial:
      if (!def.DEF_COMRIG) break;
      held = shell.OCAT();
      kenwoodAutoInfo = !def.DEF_CPNY.empty() && def.DEF_CPNY[0] == 'K' && def.DEF_RVALUE;
      break;
  }
  CatLink* link = catLinkOf(held);
  if (!link) return;
  link->putCallInput(&window);
  if (kenwoodAutoInfo) link->switchKenwoodAutoInfo(true);
  xbase::sendIfPresent(window, Symbol("QSOREADCAT"));
}

}  // namespace

void WINSHELL::CALLIN() {
  const Symbol event("_CALLIN"), className("CALLINPUT");
  if (!xbase::isClassName(className)) {
    showNotImplemented(event);
    return;
  }
  // The menu's QSO-entry state; put back when no window comes of it.
  auto entryState = [&](bool open) {
    enableEvent(event, !open);
    enableEvent(Symbol("_REFRESHPACKETDXCC"), !open && !ISPACKETACTIVE());
    for (int tab = 1; tab <= 11; ++tab) enableEvent(Symbol("TAB" + std::to_string(tab)), open);
    enableEvent(Symbol("_SWITCHFASTINPUT"), open);
  };
  entryState(true);

  std::shared_ptr<gui::Window> window;
  try {
    if (settlePostponedQsos(*this)) window = OPENCLASS(event, className);
  } catch (...) {
    // A table that cannot be read raised its error: the menu is left as before.
    entryState(false);
    throw;
  }
  if (!window) {
    entryState(false);
    return;
  }
  setCallInput(window.get());
  setCallInActive(true);
  if (!storedPlacement("CallInput").empty()) {
    double tab = xbase::VAL(storedPlacement("CallInputTab"));
    xbase::sendIfPresent(*window, Symbol("SELFIRSTTAB"), {Value(tab)});
  }
  attachToCat(*this, *window);
  applyStoredPlacement(*this, *window, "CallInput");
}

void WINSHELL::SETCALLINTOTOP() {
  gui::Window* entry = GETCHILD(Symbol("CALLINPUT"));
  if (!entry) return;
  entry->setFocus();
  xbase::sendIfPresent(*entry, Symbol("SELTAB"));
}

void defineCallInMembers(xbase::ClassDef<WINSHELL>& def) {
  using W = WINSHELL;
  def.method("_CALLIN", &W::CALLIN)
      .method("SETCALLINTOTOP", &W::SETCALLINTOTOP)
      .method("DISPATCH", [](W& s, std::uint32_t msg, std::uint64_t wParam, std::int64_t lParam) {
        return double(s.dispatch(gui::Message{msg, wParam, lParam}));
      });
}

}  // namespace shell
