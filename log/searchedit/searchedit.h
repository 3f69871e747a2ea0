// SEARCHEDIT: the search result editor. The search result table VEL_SRCH.DBF in a grid page and a
// form page over one result server the window owns; every change of a result record is written
// back to the log record it was copied from (result_writeback.h), through the log opened a second
// time as the work area "such_log". Its caption tells the current record and the count at
// opening; the edit menu's commands; delete and recall of one or all records with their log
// records; the selection mark "M" in SQSL; the export dialog over the result; find and replace in
// the grid's current column. Closing ends the side windows it opened, enables the search's start
// button again and stores its position. The pages, the toolbar and the side windows are the
// record editor's (edit_common/record_editor.h), which the log editor shares. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "log/edit_common/record_editor.h"
#include "log/search/result_editor.h"
#include "log/searchedit/result_writeback.h"
#include "log/searchedit/searchedit_vo.h"

namespace framework {
class DLGBITMAP;
}
namespace qsl {
class RouteDxcc;
}

namespace logbook {

class TABSEARCHEDITBROWSE;
class TABSEARCHEDITFORM;

class SEARCHEDIT : public SEARCHEDIT_VO, public RecordEditor, public logsearch::ResultEditor {
 public:
  explicit SEARCHEDIT(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                      xbase::Value extra = {});
  ~SEARCHEDIT() override;
  xbase::Symbol className() const override;

  // --- Pages ---
  TABSEARCHEDITBROWSE* gridPage() const;
  TABSEARCHEDITFORM* formPage() const;
  // "SearchEdit", ten blanks, "Record: " n " of " the count at opening.
  std::string recordCaption() const;
  std::uint32_t recordCount() const { return nRecordCount_; }
  std::uint32_t markCount() const { return nMarkCount_; }

  // --- Write-back to the log ---
  // The current result record as its log record holds it, before a change.
  void rememberCurrent();
  // The changed fields of the current result record into its log record, then PACKDXCC.
  void UPDATELOGFILE();
  // GQSL and SQSL of every changed result record into its log record; one commit.
  void UPDATELOGFILEALL();
  void UPDATELOGFILELOTW();
  void DELRECLOGFILE();
  void DELETERECLOGFILE() { DELRECLOGFILE(); }
  void RECALLRECLOGFILE();
  // Toggles the deleted state of the current result record and its log record, and says which.
  void PUSH_DELETE();
  // Asks with the count, then toggles every result record and its log record.
  void PUSH_DELETE_ALL();

  // --- Marks and export ---
  // Toggles "M" in SQSL of the current record under its lock; counts the marks set here.
  void _LE_MARK() override;
  // Blanks SQSL of every result record and writes the marks back.
  void _LE_UNMARK();
  void _LE_LISTEN_FILE();
  // Prints the result (its marked records once marks were set here) through a chosen report of
  // LOG_FORM, with the own station's variables and the award text of the search's award order.
  void _LE_LISTEN_PRINT();

  // --- Maps (searchedit_maps.cc) ---
  // Draws the result on map `map` (1 world, 2 Europe, 3 DL of the map table): beam lines to
  // the own station, or markers alone in circle mode. Returns when the map window closed.
  void QRBDIAGRAM(int map);
  // The map window QRBDIAGRAM shows, not yet shown; null without the result or the map.
  std::shared_ptr<framework::DLGBITMAP> beamMapWindow(int map);
  void _LE_STRAHLENWORLD() { beamMap(1, false); }
  void _LE_STRAHLENEU() { beamMap(2, false); }
  void _LE_STRAHLENDL() { beamMap(3, false); }
  void _LE_KREISEWORLD() { beamMap(1, true); }
  void _LE_KREISEEU() { beamMap(2, true); }
  void _LE_KREISEDL() { beamMap(3, true); }
  // The Europe map dialog over the result: locator squares, or beam lines.
  void _LE_EUROLOC() { europeMap(1); }
  void _LE_EUROSTRAHLEN() { europeMap(2); }

  // --- Route DXCC of a label run's print copy ---
  // DXCCMGR of every record of the print copy `work`: the manager's country before the home
  // call's before DXCC, as of each QSO's date.
  void DXCCQSLMGR(table::DbServer& work);
  void FND_PREFIX(table::DbServer& work, const std::string& callsign);
  bool DBL_DXCC(table::DbServer& work, const std::string& reference);

  // --- QSL labels (searchedit_labels.cc) ---
  // Labels of one QSO each, of every result record or of the marked ones, in route-DXCC and
  // callsign order through a chosen report of QSL_FORM; then the operator says what came out.
  void _QSL_DRUCK_ALL() { printLabels(true); }
  void _QSL_DRUCK_MARKED() { printLabels(false); }
  // The same with several QSOs of one station a label, as many as QSLSELECTMULTILINE answers.
  void _QSL_MULTI_DRUCK_ALL() { printMultiLabels(true); }
  void _QSL_MULTI_DRUCK_MARKED() { printMultiLabels(false); }
  // Folds the filled print copy into qslMulti.dbf, prints it and asks what came out.
  void COPYQSLFORPRINT();
  // After a run over all records: answer 0 books every card to send (GQSL "J"/"Y") as sent.
  void MARKPRINTEDALL() { markPrinted(true); }
  // After a run over the marked records: answer 0 books every marked record as sent.
  void MARKPRINTED() { markPrinted(false); }
  // Books the printed QSOs up to and including the run of QSLCALLSIGN in print order; marks stay.
  void UPDATEGQSL();
  // The answers of the label dialogs: 99 until QSL_MARKQSO answers, then 0 all printed, 1 none,
  // 2 up to QSLCALLSIGN; QSOPERLABEL 0 until QSLSELECTMULTILINE answers.
  int QSLRETURN = 99;
  std::string QSLCALLSIGN;
  std::uint16_t QSOPERLABEL = 0;

  // --- Callbook and US counties (searchedit_side.cc) ---
  // Writes the callbook's data into the current record by the configuration's copy settings;
  // with `overwrite` false only into empty fields. QSLMGR always; the US fields only for a US
  // station. Written back to the log.
  void PUT_CD_FELDER_ALL(const std::string& qth, const std::string& name,
                         const std::string& locator, const std::string& usState,
                         const std::string& usCounty, const std::string& manager, bool overwrite,
                         bool usStation);
  void PUTSPECIAL(const std::string& text);
  void CLEARUSCOUNTY();

  // Navigation: what is still being typed in a field or cell of a page goes to its record (and
  // the log) before the move, as the window's own fields do.
  void beforeMove() override { storePageEdits(); }

  // --- Window ---
  void SETSPB(gui::Window* button);
  // --- logsearch::ResultEditor: how the search reaches the editor it opened ---
  gui::Window& window() override { return *this; }
  void takeStartButton(gui::Window* button) override { SETSPB(button); }
  void NOTIFY(int code);
  bool menuCommand(const gui::MenuCommandEvent& e) override;
  bool queryClose() override;
  void resized() override;

 private:
  void beamMap(int map, bool circles);
  void europeMap(int drawMode);
  void showCaption();
  // Stores what is still being typed on both pages, into the result and the log, as if the field
  // or cell were left: a date that names no day is refused, FREQ takes BAND along. Every command
  // that moves through, prints, exports or draws the result calls it first.
  void storePageEdits();
  // Reports a write-back that did not reach the log: a moved log record once, a lock each time.
  void report(WriteBack outcome);
  // Counts the outcome of one write of a bulk change; endBulk commits and reports once.
  void bulkOutcome(WriteBack outcome);
  void endBulk();
  void updatePacketDxcc();
  // At the close: writes every result record still holding a change the log did not take (a
  // lock refused it), the current one included, and says what could not be written.
  void writePending();
  // After a walk over every result record under suspended notification: no marks counted, the
  // first record current, the change committed and shown.
  void endWalk(table::DbServer& result);
  // Writes `fields` of the current record back and reports a failure.
  WriteBack writeBack(std::span<const std::string_view> fields);
  // Writes `value` into `field` of the current record and back into the log.
  void putRecordField(const char* field, const std::string& value) override;
  void printLabels(bool all);
  void printMultiLabels(bool all);
  // Opens the print copy empty and copies every result record, or the marked ones, into it.
  bool fillPrintCopy(bool all);
  void closePrintCopy();
  void markPrinted(bool all);
  ColumnFind columnFind() override;

  ResultLogLink link_;
  std::unique_ptr<qsl::RouteDxcc> route_;      // the country, prefix and synonym tables
  std::unique_ptr<table::DbServer> qslSort_;   // the print copy while a label run is under way
  std::unique_ptr<table::DbServer> qslMulti_;  // the labels of several QSOs
  std::uint32_t nSavedRecNo_ = 0;
  bool lQslAllRecords_ = false;
  std::uint32_t nRecordCount_ = 0;
  std::uint32_t nMarkCount_ = 0;
  gui::Handle startButton_ = gui::kNoHandle;
  bool lCircleMode_ = false;
  bool movedReported_ = false;
  bool bulkMoved_ = false,
       bulkLocked_ =
           false;  // outcomes of the bulk change under way  // a moved log record was reported once
  bool closed_ = false;
  int clientId_ = 0;
};

// Registers the editor, its pages, the notes window and their layouts by name.
void defineSearchEditClasses();

}  // namespace logbook
