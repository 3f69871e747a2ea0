/*
 * Runs the log editor window: a grid page and a form page over one log, with a search box in the
 * toolbar. Moves in the log come back through a client registered with the server, and NOTIFY then
 * updates the caption and drops callbook data. Marking writes "#" into SQSL and keeps the earlier
 * values in two parallel lists, which unmarking or closing uses to put them back. Commands that
 * move or change the record first store what is still being typed. Closing has a fixed order,
 * because the log outlives the editor's claims on it.
 */
#include "log/edit/logedit.h"

#include <algorithm>
#include <optional>

#include "browse/log_cell_edit.h"
#include "browse/note_editor.h"
#include "browse/search_box.h"
#include "browse/shell_child.h"
#include "browse/window_menus.h"
#include "framework/global_store.h"
#include "framework/grid/column_layout.h"
#include "framework/icons.h"
#include "framework/windows/form_factory.h"
#include "framework/windows/tabstandard.h"
#include "log/edit/logfile_pages.h"
#include "log/edit_common/record_editor_classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/imagelist.h"
#include "platform/gui/message_box.h"
#include "platform/gui/tabcontrol.h"
#include "platform/lang/texts.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/window_pos.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr int kEntryPages[] = {7, 6};  // previous QSOs, then last QSOs
// Sent by queryClose through the log and picked up by NOTIFY, which passes the change on to the
// QSO entry window.
constexpr int kNotifyLogChanged = -1;
constexpr int kEditMenuId = 18827;  // the shell's "E&dit"

std::string sqsl(table::DbServer& s) {
  return s.fieldGet(Value("SQSL")).asString();
}

const RecordEditor::Setup kSetup{.gridSection = "BrowserLogfile",
                                 .notesClass = "LE_NOTIZ",
                                 .fillNotes = fillNotesWindow<browse::LE_NOTIZ>,
                                 .callbookItemFollows = true};

}  // namespace

LOGEDIT::LOGEDIT(gui::Window* owner, int id, table::DbServer* server, Value)
    : LOGEDIT_VO(owner, id, server), RecordEditor(*this, kSetup) {
  // Written with this-> because the parameter of the same name hides the method.
  table::DbServer* log = this->server();
  if (log) {
    // Deleted QSOs stay visible, and can be recalled, here only.
    log->setDeletedShown(true);
    // Order 0 is plain record order, so the bottom is the record with the highest number.
    log->setOrder(Value(0.0));
    log->goBottom();
  }
  useEditMenu();
  enableMenuItem("DATENSATZSUCHE", true);
  enableMenuItem("_LE_CALLBOOK", true);
  enableMenuItem("_LE_LISTEN_PRINT", false);
  if (gui::Menu* m = menu().get()) {
    m->enableAt(nullptr, 7, false);
    m->enableAt(nullptr, 8, false);
  }
  // Registered after the first positioning, so that move does not reach NOTIFY before the pages
  // exist. The callback holds this and must be removed before the window goes.
  if (log) clientId_ = log->clients().add([this](int code, const Value&) { NOTIFY(code); });
  CREATETOOLBARCONTROLS();
  growForToolBar();
  setStartPage(1);
  if (gui::TabControl* tabs = tabControl())
    addPages(*tabs, Symbol("TABLOGFILEBROWSE"), Symbol("TABLOGFILEFORM"));
  showRecordCaption();
  resized();
}

LOGEDIT::~LOGEDIT() {
  // The id is 0 when queryClose has already removed the client.
  if (table::DbServer* log = server(); log && clientId_) log->clients().remove(clientId_);
}

xbase::Symbol LOGEDIT::className() const {
  static const Symbol name("LOGEDIT");
  return name;
}

TABLOGFILEBROWSE* LOGEDIT::gridPage() const {
  return dynamic_cast<TABLOGFILEBROWSE*>(recordGridPage());
}

TABLOGFILEFORM* LOGEDIT::formPage() const {
  return dynamic_cast<TABLOGFILEFORM*>(recordFormPage());
}

// --- Caption and search box ---

void LOGEDIT::setRecordCaption(std::uint32_t record, const std::optional<std::string>& state) {
  // Gives for instance "LogEdit", ten blanks and "Record: 12", followed by " -> " and the state
  // when there is one.
  std::string caption =
      lang::textOr(1136, "LogEdit") + std::string(10, ' ') + "Record: " + std::to_string(record);
  if (state) caption += " -> " + *state;
  setCaption(caption);
}

void LOGEDIT::showRecordCaption() {
  if (table::DbServer* log = server())
    setRecordCaption(log->recNo(), log->deleted() ? std::optional(lang::text(2229)) : std::nullopt);
}

void LOGEDIT::CREATETOOLBARCONTROLS() {
  // Without a toolbar the box and label stay null, which the search methods below check for.
  if (!toolBar()) return;
  const browse::ToolbarSearch search = browse::addToolbarSearch(*toolBar(), 300, 2227, -1);
  label_ = search.label;
  search_ = search.box;
  // The editor opens in record order, where there is nothing to search.
  DISSLE();
}

void LOGEDIT::ENASLE() {
  if (!search_ || !label_) return;
  search_->enable();
  // SW_SHOWNA shows the control without activating it, so the focus stays where it was.
  search_->show(gui::SW_SHOWNA);
  label_->show(gui::SW_SHOWNA);
}

void LOGEDIT::DISSLE() {
  if (!search_ || !label_) return;
  search_->disable();
  search_->show(gui::SW_HIDE);
  label_->show(gui::SW_HIDE);
}

void LOGEDIT::CLEARSLE() {
  if (search_) search_->setText("");
}

void LOGEDIT::DATENSATZSUCHE() {
  if (search_) search_->setFocus();
}

// Searches again after each change in the search box. Notifications are held back meanwhile, so
// the pages do not follow a seek that fails; a hit is announced once at the end.
void LOGEDIT::editChange(gui::Window& edit) {
  LOGEDIT_VO::editChange(edit);
  if (&edit != search_ || edit.nameSymbol() != Symbol("SLESUCHE")) return;
  table::DbServer* log = server();
  if (!log) return;
  log->suspendNotification();
  const std::uint32_t before = log->recNo();
  const bool found = log->seek(Value(search_->currentText()), false);
  // A failed seek leaves the log off the record shown, so the old position is restored before
  // notifications resume.
  if (!found) log->goTo(before);
  log->resetNotification();
  if (!found) {
    browse::setShellMessage(owner(), lang::text(1895));
    return;
  }
  // Replaces the message that an earlier miss may have left in the shell.
  browse::setShellMessage(owner(), ".");
  log->notify(table::kNotifyRecordChange);
}

void LOGEDIT::resized() {
  LOGEDIT_VO::resized();
  placeToolBar();
}

// --- Notifications and commands ---

void LOGEDIT::NOTIFY(int code) {
  if (code == table::kNotifyRecordChange || code == table::kNotifyGoTop ||
      code == table::kNotifyGoBottom) {
    // The caption waits for the grid page; the constructor sets it once the pages are added.
    if (!recordGridPage()) return;
    showRecordCaption();
    // The data looked up belonged to the record just left.
    clearCallbookData();
  } else if (code == kNotifyLogChanged) {
    // The entry window may be closed, in which case there is nothing to update.
    if (gui::Window* entry = browse::shellChild(owner(), Symbol("CALLINPUT")))
      for (int n : kEntryPages)
        browse::showLogChange(browse::serverOf(browse::tabPageOf(entry, n)));
  }
}

bool LOGEDIT::menuCommand(const gui::MenuCommandEvent& e) {
  return pageCommand(e);
}

void LOGEDIT::storePageEdits() {
  if (TABLOGFILEFORM* form = formPage()) form->storeTypedField();
  storeOpenEdits();
}

// --- Marks, delete, notes ---

void LOGEDIT::_LE_MARK() {
  // Switches the mark on the current record. SQSL "J" becomes "#" with "J" remembered, and a
  // second call puts "J" back. A "#" this window did not set has no remembered value and turns
  // into a blank. A record locked elsewhere is left alone.
  table::DbServer* log = server();
  if (!log || !log->used()) return;
  const std::uint32_t record = log->recNo();
  if (!log->rlock(record)) return;
  if (sqsl(*log) == "#") {
    auto it = std::find(marked_.begin(), marked_.end(), record);
    if (it != marked_.end()) {
      // The index is taken before the erase below makes the iterator invalid; both lists lose the
      // same position and stay parallel.
      const std::size_t n = std::size_t(it - marked_.begin());
      log->fieldPut(Value("SQSL"), Value(previousMarks_[n]));
      marked_.erase(it);
      previousMarks_.erase(previousMarks_.begin() + std::ptrdiff_t(n));
    } else {
      log->fieldPut(Value("SQSL"), Value(" "));
    }
  } else {
    marked_.push_back(record);
    // Read before "#" overwrites the field, or the earlier value would be lost.
    previousMarks_.push_back(sqsl(*log));
    log->fieldPut(Value("SQSL"), Value("#"));
  }
  log->commit();
  log->unlock(record);
  if (framework::BRWBBROWSER* g = grid()) g->refreshCurrent();
}

// Puts the earlier SQSL values back and returns the records it could not lock. It moves the log
// and leaves it on the last record visited, so callers suspend notifications first.
std::vector<LOGEDIT::KeptMark> LOGEDIT::restoreMarks() {
  table::DbServer* log = server();
  if (!log || !log->used()) return {};
  std::vector<KeptMark> kept;
  for (std::size_t i = 0; i < marked_.size(); ++i) {
    const std::uint32_t record = marked_[i];
    log->goTo(record);
    if (!log->rlock(record)) {
      kept.push_back({record, previousMarks_[i]});
      continue;
    }
    log->fieldPut(Value("SQSL"), Value(previousMarks_[i]));
    log->commit();
    log->unlock(record);
  }
  marked_.clear();
  previousMarks_.clear();
  // The locked ones stay on the lists, so a later call can try them again.
  for (const KeptMark& k : kept) {
    marked_.push_back(k.record);
    previousMarks_.push_back(k.previous);
  }
  return kept;
}

// Lists the records as, for example, record 12 (SQSL "J"), record 40 (SQSL "R"), so that the user
// can still set the values by hand.
void LOGEDIT::tellKeptMarks(const std::vector<KeptMark>& kept, bool closing) {
  if (kept.empty()) return;
  std::string records;
  for (const KeptMark& k : kept)
    records += (records.empty() ? "" : ", ") + lang::pick("Satz ", "record ") +
               std::to_string(k.record) + " (SQSL \"" + xbase::TRIM(k.previous) + "\")";
  const std::string text =
      lang::pick(
          "Ein anderer Benutzer hält diese QSOs gesperrt; sie behalten die Markierung "
          "\"#\": ",
          "Another user holds these QSOs locked; they keep the mark \"#\": ") +
      records +
      (closing ? lang::pick(". Der frühere Wert ist in Klammern.",
                            ". The earlier value is in brackets.")
               : lang::pick(". \"UnmarkQSO\" oder das Schließen versucht es wieder.",
                            ". \"UnmarkQSO\" or closing the editor tries again."));
  gui::messageBox(this, text, lang::textOr(1136, "LogEdit"), gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

void LOGEDIT::_LE_UNMARK() {
  // Done first, because restoring the marks moves the log away from the record being edited.
  storePageEdits();
  table::DbServer* log = server();
  if (!log) return;
  log->suspendNotification();
  const std::vector<KeptMark> kept = restoreMarks();
  log->goBottom();
  log->commit();
  log->resetNotification();
  log->notify(table::kNotifyRecordChange);
  if (framework::BRWBBROWSER* g = grid()) {
    g->goToRecord(log->recNo());
    g->refresh();
  }
  // Comes last, when the log and the grid already agree again.
  tellKeptMarks(kept, false);
}

void LOGEDIT::_LE_LISTEN_FILE() {
  storePageEdits();
  // The second argument tells the dialog whether this window has marked any QSOs.
  openExportDialog("E", !marked_.empty());
}

void LOGEDIT::PUSH_DELETE() {
  storePageEdits();
  table::DbServer* log = server();
  if (!log || !log->used()) return;
  // Read before the change: the same button deletes a record or recalls a deleted one, and the
  // caption and the count below depend on which it was.
  const bool recall = log->deleted();
  const bool done = recall ? log->recall() : log->deleteRecord();
  if (!done) return;
  log->commit();
  setRecordCaption(log->recNo(), lang::text(recall ? 2228 : 2229));
  // The status bar counts the QSOs that are not deleted.
  const Symbol count("GIQSOS");
  // A count that is missing or not a number is taken as 0; the clamp then keeps a deletion from
  // giving -1 and a recall from exceeding the record count.
  const double before =
      framework::GETGLOBAL(count).isNumber() ? framework::GETGLOBAL(count).asNumber() : 0;
  framework::SETGLOBAL(count,
                       Value(std::clamp(before + (recall ? 1 : -1), 0.0, double(log->lastRec()))));
  if (gui::Window* shell = owner()) xbase::sendIfPresent(*shell, Symbol("SHOW_SB"));
  if (TABLOGFILEFORM* form = formPage()) form->SETFOCUS2CALL();
  if (TABLOGFILEBROWSE* page = gridPage(); page && page->isVisible())
    if (framework::BRWBBROWSER* g = page->LOGFILEBROWSER()) {
      g->refreshCurrent();
      g->setFocus();
    }
}

// --- Find and replace ---

ColumnFind LOGEDIT::columnFind() {
  return ColumnFind({.window = this,
                     .server = server(),
                     .grid = grid(),
                     .title = lang::textOr(1136, "LogEdit"),
                     .refused = {"BAND"}});
}

// --- Close ---

bool LOGEDIT::queryClose() {
  // The run still walks this window's log; it closes once the run is done.
  if (replacing()) return false;
  // A repeated call goes straight to the base class, so marks, client and settings are not handled
  // twice.
  if (closed_) return LOGEDIT_VO::queryClose();
  closed_ = true;
  table::DbServer* log = server();
  // A field still being typed in reaches the log; a text the log must not take does not.
  storePageEdits();
  if (log && log->used()) {
    // restoreMarks walks the marked records, and the pages should not follow it.
    log->suspendNotification();
    const std::vector<KeptMark> kept = restoreMarks();
    log->resetNotification();
    tellKeptMarks(kept, true);
    // There is no later try after the close. The box has shown the values that could not be put
    // back.
    marked_.clear();
    previousMarks_.clear();
  }
  endSideWindows();
  if (RecordGridPage* page = recordGridPage()) page->SAVEBROWSERSETTINGS();
  if (gui::Window* shell = owner(); shell && shell->menu()) shell->menu()->enableItem(kEditMenuId);
  if (log && log->used()) {
    // Sent while this window is still a client, since its own NOTIFY is what informs the entry
    // window.
    log->notify(kNotifyLogChanged);
    log->clients().remove(clientId_);
    // Tells the destructor that the client is already removed.
    clientId_ = 0;
    log->commit();
    // The grid lets go before the log's handling of deleted records changes under it.
    if (framework::BRWBBROWSER* g = grid()) g->release();
    // Drops the setting the constructor made, so deleted QSOs stay visible only as long as the
    // editor is open.
    log->setDeletedShown(std::nullopt);
  }
  settings::SAVEWINCOORD(*this, "LogEdit");
  return LOGEDIT_VO::queryClose();
}

// --- Names ---

void defineLogEditClasses() {
  using xbase::defineClass;
  // The base classes get their names first, as the classes below inherit from them by name.
  defineClass<LOGEDIT_VO>("LOGEDIT_VO").inherits("DTAWINDOW");
  defineClass<TABLOGFILEBROWSE_VO>("TABLOGFILEBROWSE_VO").inherits("TABWINDOW");
  defineClass<TABLOGFILEFORM_VO>("TABLOGFILEFORM_VO").inherits("TABWINDOW");
  using W = LOGEDIT;
  // Kept in a variable because defineRecordEditorNames adds the names shared by the record editors
  // to the same definition.
  auto def = defineClass<W>("LOGEDIT");
  def.inherits("LOGEDIT_VO")
      .factory(framework::formFactory<W>())
      .method("_LE_LISTEN_FILE", &W::_LE_LISTEN_FILE)
      .method("_LE_UNMARK", &W::_LE_UNMARK)
      .method("PUSH_DELETE", &W::PUSH_DELETE)
      .method("CREATETOOLBARCONTROLS", &W::CREATETOOLBARCONTROLS)
      .method("ENASLE", &W::ENASLE)
      .method("DISSLE", &W::DISSLE)
      .method("DATENSATZSUCHE", &W::DATENSATZSUCHE)
      .method("CLEARSLE", &W::CLEARSLE)
      .method("PUT_CD_FELDER_ALL",
              [](W& w, std::string qth, std::string name, std::string locator, std::string state,
                 std::string county, std::string manager, bool overwrite, bool us) {
                // The wrapper takes its strings by value, so callers by name need no variables of
                // matching type.
                w.PUT_CD_FELDER_ALL(qth, name, locator, state, county, manager, overwrite, us);
              })
      .method("CLEARUSCOUNTY", &W::CLEARUSCOUNTY);
  defineRecordEditorNames(def);
  using B = TABLOGFILEBROWSE;
  auto browseDef = defineClass<B>("TABLOGFILEBROWSE");
  browseDef.inherits("TABLOGFILEBROWSE_VO")
      .factory(framework::formFactory<B>())
      .method("CAPTIONDOUBLECLICK", [](B& p, Value e) { p.CAPTIONDOUBLECLICK(e); });
  defineRecordGridPageNames(browseDef, "LOGBROWSER");
  using F = TABLOGFILEFORM;
  auto formDef = defineClass<F>("TABLOGFILEFORM");
  formDef.inherits("TABLOGFILEFORM_VO")
      .factory(framework::formFactory<F>())
      .method("SETFOCUS2CALL", &F::SETFOCUS2CALL);
  defineRecordFormPageNames(formDef);
}

}  // namespace logbook
