/*
 * Runs the editor window for a search result and carries each change on to the log. The result
 * server sends its notifications to NOTIFY, which remembers a record when it becomes current and
 * hands field changes, deletions and whole-file changes to the write-back methods; these go
 * through link_, which compares the record with its remembered values and writes the difference.
 * Single edits commit and report at once, while bulk changes run with notifications suspended,
 * collect their outcomes and end with one commit. A record must be remembered before it is
 * changed, and typed input must be stored before a command moves through the result. Closing
 * writes what is still pending before the link and the server go.
 */
#include "log/searchedit/searchedit.h"

#include <algorithm>
#include <vector>

#include "browse/log_cell_edit.h"
#include "browse/shell_child.h"
#include "browse/window_menus.h"
#include "data/log_location.h"
#include "exchange/route_dxcc.h"
#include "framework/global_store.h"
#include "framework/window_helpers.h"
#include "framework/windows/tabstandard.h"
#include "log/search/logsearch.h"
#include "log/searchedit/searchedit_pages.h"
#include "log/searchedit/senotiz.h"
#include "platform/gui/desktop.h"
#include "platform/gui/imagelist.h"
#include "platform/gui/message_box.h"
#include "platform/gui/tabcontrol.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/report/rp_report.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/window_pos.h"
#include "shell/packet_dxcc.h"
#include "shell/winshell_reports.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

namespace {

// The fields a whole-file change carries into the log. Changes to other fields of the same records
// are not part of that write; they wait for the next full write of the record or for writePending
// at the close.
constexpr std::string_view kQslFields[] = {"GQSL", "SQSL"};
constexpr std::string_view kMarkField[] = {"SQSL"};
constexpr std::string_view kLotwField[] = {"LOTW_STATE"};

// The items the editor enables whatever the menu gave them.
constexpr const char* kEnabledItems[] = {"_LE_LISTEN_PRINT",
                                         "_GRAPHIC",
                                         "_LE_STRAHLEN",
                                         "_LE_STRAHLENWORLD",
                                         "_LE_STRAHLENEU",
                                         "_LE_STRAHLENDL",
                                         "_LE_KREISE",
                                         "_LE_KREISEWORLD",
                                         "_LE_KREISEEU",
                                         "_LE_KREISEDL",
                                         "_LE_EUROLOC",
                                         "_LE_EUROSTRAHLEN",
                                         "_LE_CALLBOOK",
                                         "_QSL_DRUCK_ALL",
                                         "_QSL_MULTI_DRUCK_ALL",
                                         "_QSL_DRUCK_MARKED",
                                         "_QSL_MULTI_DRUCK_MARKED",
                                         "_QSL_DRUCKAUSWAHL"};

std::string title() {
  return lang::textOr(2250, "VELMAR");
}

const RecordEditor::Setup kSetup{.gridSection = "BrowserSearchEdit",
                                 .notesClass = "SENOTIZ",
                                 .fillNotes = fillNotesWindow<SENOTIZ>};

}  // namespace

// Sets the window up in an order that matters: the result is positioned first, then the
// notification client is added, then the log link is opened, and the pages come last. The first
// goTop happens before the client exists, so NOTIFY does not see it; that is why rememberCurrent
// and showCaption are called by hand at the end. Without that call an edit of the first record
// would have no remembered values to be compared with.
SEARCHEDIT::SEARCHEDIT(gui::Window* owner, int id, table::DbServer* server, Value)
    : SEARCHEDIT_VO(owner, id, server), RecordEditor(*this, kSetup) {
  useEditMenu();
  growForToolBar();
  table::DbServer* result = this->server();
  if (result) {
    // Deleted results stay visible: they are toggled back here.
    result->setDeletedShown(true);
    // Taken once, so the caption's total stays the count at opening. lastRec counts deleted
    // records too, which fits a grid that shows them.
    nRecordCount_ = result->lastRec();
    result->goTop();
    // The client captures this window, so it has to be removed before the window or the server
    // goes. An id of 0 stands for no client.
    clientId_ = result->clients().add([this](int code, const Value&) { NOTIFY(code); });
  }
  for (const char* item : kEnabledItems) enableMenuItem(item, true);
  enableMenuItem("DATENSATZSUCHE", false);
  enableMenuItem("_LE_FINDCALLBOOK", false);
  route_ = std::make_unique<qsl::RouteDxcc>();
  link_.open(data::logTablePath(), data::logIndexPath());
  // The small map pictures on a small screen, with the point column that belongs to them (the
  // shell's start leaves the one of the large pictures).
  if (framework::GETSCREENX() < 1024) {
    framework::SETGLOBAL(Symbol("MAPSSIZESMALL"), Value(true));
    framework::SETGLOBAL(Symbol("MAPSBMPMODE"), Value(1.0));
  }
  setStartPage(1);
  if (gui::TabControl* tabs = tabControl())
    addPages(*tabs, Symbol("TABSEARCHEDITBROWSE"), Symbol("TABSEARCHEDITFORM"));
  rememberCurrent();
  showCaption();
  resized();
}

// Covers a window destroyed without queryClose having run to its end. After a full close clientId_
// is already 0 and nothing is removed a second time.
SEARCHEDIT::~SEARCHEDIT() {
  if (table::DbServer* result = server(); result && clientId_) result->clients().remove(clientId_);
}

xbase::Symbol SEARCHEDIT::className() const {
  static const Symbol name("SEARCHEDIT");
  return name;
}

// Null when there is no grid page or it is of another class, so callers have to test the result.
TABSEARCHEDITBROWSE* SEARCHEDIT::gridPage() const {
  return dynamic_cast<TABSEARCHEDITBROWSE*>(recordGridPage());
}

TABSEARCHEDITFORM* SEARCHEDIT::formPage() const {
  return dynamic_cast<TABSEARCHEDITFORM*>(recordFormPage());
}

std::string SEARCHEDIT::recordCaption() const {
  table::DbServer* result = server();
  return lang::textOr(1240, "SearchEdit") + std::string(10, ' ') +
         "Record: " + std::to_string(result ? result->recNo() : 0) + " of " +
         std::to_string(nRecordCount_);
}

void SEARCHEDIT::showCaption() {
  setCaption(recordCaption());
}

void SEARCHEDIT::resized() {
  SEARCHEDIT_VO::resized();
  placeToolBar();
}

// --- Notifications and commands ---

void SEARCHEDIT::NOTIFY(int code) {
  switch (code) {
    case table::kNotifyRecordChange:
    case table::kNotifyGoTop:
    case table::kNotifyGoBottom:
      rememberCurrent();
      showCaption();
      clearCallbookData();
      break;
    case table::kNotifyFieldChange:
      UPDATELOGFILE();
      break;
    case table::kNotifyDelete:
      DELRECLOGFILE();
      break;
    case table::kNotifyFileChange:
      UPDATELOGFILEALL();
      break;
    default:
      break;
  }
}

bool SEARCHEDIT::menuCommand(const gui::MenuCommandEvent& e) {
  return pageCommand(e);
}

// Has to run while the edited record is still current, and before a command tests or walks the
// result; otherwise the command would work with the values from before the typing.
void SEARCHEDIT::storePageEdits() {
  if (TABSEARCHEDITFORM* form = formPage()) form->storeTypedField();
  storeOpenEdits();
}

// Keeps the handle instead of the pointer, because the button belongs to another window that may
// be gone by the time this one closes. queryClose looks the handle up again and tests what it
// gets.
void SEARCHEDIT::SETSPB(gui::Window* button) {
  startButton_ = button ? button->handle() : gui::kNoHandle;
}

// --- Write-back ---

void SEARCHEDIT::rememberCurrent() {
  if (table::DbServer* result = server()) link_.remember(*result);
}

// Shows a box for kMoved and kLocked; the other outcomes, kClosed among them, pass silently.
// movedReported_ stays set, so a second moved record falls through both branches without a
// message, while each lock is told again.
void SEARCHEDIT::report(WriteBack outcome) {
  if (outcome == WriteBack::kMoved && !movedReported_) {
    movedReported_ = true;
    gui::messageBox(this,
                    lang::pick("Das Log wurde seit der Suche sortiert, gepackt oder "
                               "zusammengeführt. Änderungen an QSOs, die nicht mehr an ihrer "
                               "Stelle stehen, werden nicht ins Log geschrieben.",
                               "The log was sorted, packed or merged since the search. Changes "
                               "of QSOs that no longer stand in their place are not written to "
                               "the log."),
                    title(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
  } else if (outcome == WriteBack::kLocked) {
    gui::messageBox(this,
                    lang::pick("Das QSO ist in einem anderen Fenster gesperrt; die Änderung wird "
                               "mit der nächsten oder beim Schließen ins Log geschrieben.",
                               "The QSO is locked in another window; the change goes to the log "
                               "with the next one or when this window closes."),
                    title(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
  }
}

// The path for a single change: it commits the log at once and reports straight away. Bulk code
// calls link_.write with false instead and leaves commit and report to its end. Without a result
// the answer is kClosed.
WriteBack SEARCHEDIT::writeBack(std::span<const std::string_view> fields) {
  table::DbServer* result = server();
  if (!result) return WriteBack::kClosed;
  const WriteBack outcome = link_.write(*result, fields, true);
  report(outcome);
  return outcome;
}

void SEARCHEDIT::UPDATELOGFILE() {
  // kUnchanged also stops here: the packet-DXCC status is brought up to date when the log record
  // really took new values.
  if (writeBack(writeBackFields()) == WriteBack::kWritten) updatePacketDxcc();
}

// Reads the current result record, so the caller must have it positioned on the QSO that was
// written.
void SEARCHEDIT::updatePacketDxcc() {
  table::DbServer* result = server();
  if (!result) return;
  auto text = [result](const char* f) { return result->fieldGet(Value(f)).asString(); };
  shell::UPDATEPACKETDXCC(text("DXCC"), text("EQSL"), text("MODE"), browse::bandOfQso(*result));
}

// Visits the remembered records instead of the whole table. With 5000 results and 3 of them
// remembered, the loop makes 3 writes and one commit.
void SEARCHEDIT::UPDATELOGFILEALL() {
  table::DbServer* result = server();
  if (!result || !result->used()) return;
  // Every change of a result record remembers it first: the others hold what their log records
  // held when they were copied.
  const std::uint32_t before = result->recNo();
  // Without this, each goTo would come back through NOTIFY and redraw the caption and clear the
  // callbook data for records the user never went to.
  result->suspendNotification();
  for (std::uint32_t record : link_.rememberedRecords()) {
    result->goTo(record);
    bulkOutcome(link_.write(*result, kQslFields, false));
  }
  endBulk();
  // The return move comes before notifications are turned on again, so to the rest of the window
  // the position never changed.
  result->goTo(before);
  result->resetNotification();
}

// The last chance for changes a lock kept out of the log. It offers all fields of the remembered
// records, where the link drops the unchanged ones, and gathers the outcomes so that each kind of
// failure is told once after the loop.
void SEARCHEDIT::writePending() {
  table::DbServer* result = server();
  if (!result || !result->used()) return;
  const std::uint32_t before = result->recNo();
  std::vector<std::uint32_t> records = link_.rememberedRecords();
  // The search relies on rememberedRecords being ascending. With records 3 and 8 remembered and 5
  // current, 5 is appended and the list becomes 3, 8, 5; the order no longer matters from here on.
  // At end of file there is no current record to add.
  if (!result->eof() && !std::binary_search(records.begin(), records.end(), before))
    records.push_back(before);
  bool moved = false, locked = false, currentWritten = false;
  result->suspendNotification();
  for (std::uint32_t record : records) {
    result->goTo(record);
    const WriteBack outcome = link_.write(*result, writeBackFields(), false);
    moved = moved || outcome == WriteBack::kMoved;
    locked = locked || outcome == WriteBack::kLocked;
    currentWritten = currentWritten || (record == before && outcome == WriteBack::kWritten);
  }
  link_.commit();
  result->goTo(before);
  result->resetNotification();
  // Waits until the result is back on its old record, because updatePacketDxcc reads the current
  // one.
  if (currentWritten) updatePacketDxcc();
  if (moved) report(WriteBack::kMoved);
  // Does not use report here: its text for a lock promises a later write, and after the close
  // there is none.
  if (locked)
    gui::messageBox(this,
                    lang::pick("QSOs, die ein anderes Fenster gesperrt hält, behalten im Log ihre "
                               "bisherigen Werte; die Änderungen daran stehen nur im Suchergebnis.",
                               "QSOs that another window holds locked keep their values in the "
                               "log; the changes made to them are only in the search result."),
                    title(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

// The flags only ever turn on during a run. Outcomes of written, locked, written leave bulkLocked_
// set, and the user sees one box instead of one per record.
void SEARCHEDIT::bulkOutcome(WriteBack outcome) {
  bulkMoved_ = bulkMoved_ || outcome == WriteBack::kMoved;
  bulkLocked_ = bulkLocked_ || outcome == WriteBack::kLocked;
}

// Commits first, so the log is written out before a message box waits for an answer. The flags are
// cleared last, or the next bulk change would report the failures of this one.
void SEARCHEDIT::endBulk() {
  link_.commit();
  if (bulkMoved_) report(WriteBack::kMoved);
  if (bulkLocked_) report(WriteBack::kLocked);
  bulkMoved_ = bulkLocked_ = false;
}

void SEARCHEDIT::UPDATELOGFILELOTW() {
  writeBack(kLotwField);
}

void SEARCHEDIT::DELRECLOGFILE() {
  if (table::DbServer* result = server()) report(link_.setDeleted(*result, true));
}

void SEARCHEDIT::RECALLRECLOGFILE() {
  if (table::DbServer* result = server()) report(link_.setDeleted(*result, false));
}

// The two directions reach the log by different ways: a deletion through the kNotifyDelete notice,
// which NOTIFY answers with DELRECLOGFILE, and a recall by a direct call, since NOTIFY has no case
// for it. Calling DELRECLOGFILE here as well would mark the log record twice.
void SEARCHEDIT::PUSH_DELETE() {
  storePageEdits();
  table::DbServer* result = server();
  if (!result || !result->used() || result->eof()) return;
  int message = 2229;
  if (result->deleted()) {
    result->recall();
    message = 2228;
    RECALLRECLOGFILE();
  } else {
    result->deleteRecord();
    result->notify(table::kNotifyDelete);
  }
  result->commit();
  gui::messageBox(this, lang::text(message), title(), gui::MB_OK | gui::MB_ICONINFORMATION);
  if (framework::BRWBBROWSER* g = grid()) g->refreshCurrent();
  focusGrid();
}

// Toggles each record by itself and does not bring them to one common state: if record 1 is
// deleted and record 2 is not, afterwards record 1 is recalled and record 2 deleted.
void SEARCHEDIT::PUSH_DELETE_ALL() {
  storePageEdits();
  table::DbServer* result = server();
  if (!result || !result->used()) return;
  const std::string question =
      std::to_string(result->lastRec()) +
      lang::pick(" QSOs löschen oder wiederherstellen, im Ergebnis und im Log?",
                 " QSOs will be deleted or recalled, in the result and in the log. Go on?");
  if (gui::messageBox(this, question, title(), gui::MB_YESNO | gui::MB_ICONQUESTION) != gui::IDYES)
    return;
  result->suspendNotification();
  // Reaches deleted records too, because the constructor turned their display on. With them hidden
  // the walk would skip exactly those that are to be recalled.
  for (result->goTop(); !result->eof(); result->skip(1)) {
    if (result->deleted()) {
      result->recall();
      RECALLRECLOGFILE();
    } else {
      result->deleteRecord();
      // Called directly, as suspended notifications keep the delete notice from NOTIFY.
      DELETERECLOGFILE();
    }
  }
  endWalk(*result);
}

// Ends a walk that suspended notifications. The order counts: the result is committed and
// notifications are on again before kNotifyFileChange goes out, since that notice has to reach
// NOTIFY, where UPDATELOGFILEALL writes the QSL fields and commits the log.
void SEARCHEDIT::endWalk(table::DbServer& result) {
  nMarkCount_ = 0;
  result.goTop();
  result.commit();
  result.resetNotification();
  result.notify(table::kNotifyFileChange);
  if (framework::BRWBBROWSER* g = grid()) {
    g->goTop();
    g->refresh();
  }
  focusGrid();
}

// --- Marks and export ---

void SEARCHEDIT::_LE_MARK() {
  table::DbServer* result = server();
  if (!result || !result->used() || result->eof()) return;
  const std::uint32_t record = result->recNo();
  // Must come before fieldPut: the link finds the new mark by comparing it with the remembered
  // SQSL.
  rememberCurrent();
  if (!result->rlock(record)) return;
  if (result->fieldGet(Value("SQSL")).asString() == "M") {
    result->fieldPut(Value("SQSL"), Value(" "));
    // The count covers marks set in this window, so a record that was already marked at opening
    // can be unmarked while the count is 0. The test keeps the unsigned counter from wrapping
    // round to a huge number.
    if (nMarkCount_ > 0) --nMarkCount_;
  } else {
    result->fieldPut(Value("SQSL"), Value("M"));
    ++nMarkCount_;
  }
  // Committed while the lock is still held, so no other window can take the record before the new
  // mark is written out.
  result->commit();
  result->unlock(record);
  writeBack(kMarkField);
  if (framework::BRWBBROWSER* g = grid()) g->refreshCurrent();
}

void SEARCHEDIT::_LE_UNMARK() {
  storePageEdits();
  table::DbServer* result = server();
  if (!result || !result->used()) return;
  result->suspendNotification();
  for (result->goTop(); !result->eof(); result->skip(1)) {
    const std::uint32_t record = result->recNo();
    // Passes over records that are already blank, which keeps them out of the link's remembered
    // records. Any other value is blanked, not just "M".
    if (result->fieldGet(Value("SQSL")).asString() == " ") continue;
    // A record another window holds keeps its mark; the walk goes on.
    link_.remember(*result);
    if (!result->rlock(record)) continue;
    result->fieldPut(Value("SQSL"), Value(" "));
    result->unlock(record);
  }
  // The blanked marks reach the log from here: the file-change notice makes UPDATELOGFILEALL go
  // through the remembered records, which is why each record was remembered before its change.
  endWalk(*result);
}

void SEARCHEDIT::_LE_LISTEN_FILE() {
  storePageEdits();
  if (openExportDialog("S", nMarkCount_ > 0)) focusGrid();
}

void SEARCHEDIT::_LE_LISTEN_PRINT() {
  storePageEdits();
  table::DbServer* result = server();
  const std::string file = result ? shell::chooseReportForm(this, "LOG_FORM") : std::string();
  if (!file.empty()) {
    report::RpReport report(this, file, os::programFolder(),
                            {report::SourceRow("Vel_Srch", "", "", "", "", result)});
    if (report.IsValid()) {
      report.Connect2Source();
      // Filters when marks were set in this window; with a count of 0 the report takes the whole
      // result.
      if (nMarkCount_ > 0) report.FilterExpression("SQSL = 'M'");
      shell::setOwnStationVariables(report);
      // The search window may have been closed meanwhile; the cast then gives null and the award
      // text is left out.
      if (auto* search = dynamic_cast<logsearch::LOGSEARCH*>(
              browse::shellChild(owner(), Symbol("LOGSEARCH")))) {
        const int kind = search->GETSPECSEARCH();
        const char* variable = kind == 1   ? "myRemarksAward"
                               : kind == 2 ? "mySpecialAward"
                                           : nullptr;
        // Sets the variable when the chosen form has it, as not every report form needs to know
        // the award texts.
        if (variable && !report.GetVariableValue(variable).isNil())
          report.SetVariableValue(
              variable, Value(kind == 1 ? search->GETREMARKSAWARD() : search->GETSPECIALAWARD()));
      }
      report.PrintPreview("VELMAR is printing a List", "VELPRINT.PRN", "VELMAR Report",
                          "Please wait, printing in progress..", true);
    }
    report.Close();
  }
  shell::resetDefaultFolder();
  focusGrid();
}

// --- Route DXCC ---

void SEARCHEDIT::DXCCQSLMGR(table::DbServer& work) {
  route_->fill(work, true);
}

void SEARCHEDIT::FND_PREFIX(table::DbServer& work, const std::string& callsign) {
  route_->findPrefix(work, callsign);
}

bool SEARCHEDIT::DBL_DXCC(table::DbServer& work, const std::string& reference) {
  return route_->countryValid(work, reference);
}

// --- Find and replace ---

ColumnFind SEARCHEDIT::columnFind() {
  return ColumnFind({.window = this,
                     .server = server(),
                     .grid = grid(),
                     .title = lang::textOr(1240, "SearchEdit"),
                     .refused = {"BAND", "QSONBR"},
                     .beforeChange =
                         [this] {
                           rememberCurrent();
                           return true;
                         },
                     .afterChange =
                         [this](const std::string& field, bool bulk) {
                           // A single replacement takes the same way as a typed edit, with its own
                           // commit and report.
                           if (!bulk) return UPDATELOGFILE();
                           table::DbServer* result = server();
                           // BAND goes along because a new FREQ can change it. For other fields it
                           // has not changed, and the link leaves it out.
                           const std::string_view fields[] = {field, "BAND"};
                           bulkOutcome(link_.write(*result, fields, false));
                           // Only these fields count in the packet-DXCC status.
                           if (field == "DXCC" || field == "EQSL" || field == "MODE" ||
                               field == "FREQ")
                             updatePacketDxcc();
                         },
                     .afterBulk = [this] { endBulk(); }});
}

// --- Close ---

bool SEARCHEDIT::queryClose() {
  // The run still walks this window's result and writes to the log; it closes once the run is
  // done.
  if (replacing()) return false;
  // A repeated call skips the teardown, whose server, link and client are already gone, and asks
  // just the base class.
  if (closed_) return SEARCHEDIT_VO::queryClose();
  closed_ = true;
  if (RecordGridPage* page = recordGridPage()) page->SAVEBROWSERSETTINGS();
  // A field or cell still being typed in reaches the result table and the log; a date that
  // names no day does not.
  storePageEdits();
  writePending();
  endSideWindows();
  table::DbServer* result = server();
  if (result && clientId_) result->clients().remove(clientId_);
  clientId_ = 0;
  route_->close();
  link_.close();
  // The grid lets go of the result before the server is closed, so it cannot draw from a closed
  // table.
  if (framework::BRWBBROWSER* g = grid()) g->release();
  closeOwnServer();
  if (gui::Window* start = sideWindow(startButton_)) start->enable(true);
  settings::SAVEWINCOORD(*this, "SearchEdit");
  return SEARCHEDIT_VO::queryClose();
}

}  // namespace logbook
