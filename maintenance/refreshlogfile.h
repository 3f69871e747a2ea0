// REFRESHLOGFILE: the refresh-log window. The operator names a log file and ticks what is to be
// recomputed; Start walks every record of that file once, in record order, and brings the
// ticked derived fields up to date (country data, band, station and equipment, QSL manager,
// district, DIG number, callbook data and club member lists), corrects the end time, the
// reports and the DIG number, and changes the letter case when asked. The run stops
// after the current record on Cancel or a close request. Several windows can be open at once;
// none stores its options. GUI thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/program_lists.h"
#include "exchange/callbook_copy.h"
#include "maintenance/layouts/refresh_layouts.h"
#include "maintenance/refresh_rules.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "radio/country_records.h"

namespace data {
class DIG_LIST;
class DOK;
class LA;
class LAZ;
class SYNONYM;
}  // namespace data

namespace radio {
struct SpecialEntity;
}  // namespace radio

namespace maintenance {

// The tick states copied at the start of a run (CHECKMARKED).
struct RefreshOptions {
  bool DXCCCB = false, WAECB = false, ZONECB = false, ITUCB = false, CNCB = false, WPXCB = false;
  bool RIGCB = false, ANTTXCB = false, BANDCB = false, QSLMGRCB = false, DIGCB = false,
       DISCB = false;
  bool CALLBOOKCB = false, NAMECB = false, QTHCB = false, LOCATORCB = false, USSTATECB = false,
       QSLMGRCDCB = false;
  bool INCMGDCB = false, OVERWRITEMGDCB = false;
};

// The field list of the letter-case change: {caption, field name}, 20 pairs in list order.
const std::vector<std::pair<std::string, std::string>>& refreshFieldList();

class REFRESHLOGFILE : public REFRESHLOGFILE_VO {
 public:
  // Opens the country tables and, where installed, the two outside QSL-manager lists and the
  // callbook engine; the name field shows the active log without extension.
  REFRESHLOGFILE(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                 xbase::Value extra = {});
  ~REFRESHLOGFILE() override;
  xbase::Symbol className() const override;

  void buttonClick(gui::Window& button) override;
  // The file dialog until a log is chosen or the dialog is cancelled.
  void BROWSEPB();
  void CHECKMARKED();
  const RefreshOptions& options() const { return options_; }

  // --- The run ---
  // Returns when the run has ended or was refused.
  void STARTPB();
  // Stops the run after the current record; ends a wait for the additional-DXCC choice.
  void CANCELPB();
  // Lets pending events run, then shows `text` in QSONR.
  bool UPDATEQSONR(const std::string& text);
  bool running() const { return running_; }
  int wrongFrequencies() const { return wrongFrequencies_; }

  // --- Entity resolution, on the current record of the run's log ---
  void CALL_CHECK();
  std::string GETPREFIX();
  void FND_PREFIX(const std::string& prefix);
  bool DBL_DXCC(const std::string& reference);
  void REFRESHLOGSETADDDXCC(const std::string& zone, const std::string& continent,
                            const std::string& itu, const std::string& dxcc,
                            const std::string& wae);
  const std::vector<std::string>& chosenSuffixes() const { return suffixes_; }
  // Runs when the additional-DXCC chooser is about to wait for its answer, before the nested
  // loop: tests answer through it.
  void setChooserWaitHook(std::function<void(gui::Window&)> hook) { waitHook_ = std::move(hook); }

  // --- Band, station and equipment ---
  void FINDQRG();
  void FINDRIG();
  void FINDANTTX();
  std::string GETNEWQRG();

  // --- Manager, district, DIG, club member lists and callbook ---
  // QSLMGR from a manager named in the remarks.
  void FINDMGR();
  // DISTRICT of the stored DOK and DXCC; unchanged when the DOK is empty or not in the table.
  void FINDDISTRICT();
  // DIG from the first DIG list record of the callsign without a silent-key mark.
  void FINDDIG();
  // Each active member list that holds the callsign adds its texts, number, name and DOK.
  void SRCH_MGD();
  // Asks the installed callbook sources about `callsign` (trimmed) and copies the chosen
  // source's values into the ticked fields, the manager also from the outside lists.
  void CD_SRCH(const std::string& callsign);
  // Take one source's answer from the engine as the step's values.
  void CD_RACB_SRCH();
  void CD_BUCK_SRCH();
  void CD_QRZ_SRCH();
  const lookups::CallbookCopy& callbookValues() const { return slots_; }

  // The log server of the run in progress; null while idle.
  table::DbServer* log() const { return log_.get(); }
  // The server opened by class name `name` for this window (KORRIN_MGR, TESSEL_MGR), or null.
  bool hasManagerList(std::string_view name) const;

  bool queryClose() override;
  void destroy() override;

 private:
  // The tests of the typed name before a run, each refusal told in a box; the native path of
  // the log to refresh, or "" when refused.
  std::string acceptedLogFile();
  // The record loop over the open log and its end: the summary unless stopped.
  void runOverLog(const std::vector<std::string>& selected,
                  const std::vector<std::string>& unselected);
  // One pass of the record loop's steps over the current record; `lower` and `upper` are the
  // fields each letter case changes.
  void refreshRecord(const CaseChange& lower, const CaseChange& upper);
  // The records the pass left for the additional-DXCC choice, asked in the order met and each
  // refreshed whole when answered, until the end or a stop.
  void askLeftRecords(const CaseChange& lower, const CaseChange& upper);
  // Where FND_PREFIX finds `prefix`'s country, from the records kept for its prefix pointer.
  struct EntitySpot {
    bool found = false;  // a country record to copy from
    bool valid = false;  // its group has a record valid on the QSO date
    bool asked = false;  // the group's entity is chosen by the operator
    // The record valid on the date, kept by countries_ until its next look-up.
    const radio::CountryRecord* record = nullptr;
  };
  EntitySpot locateEntity(const std::string& prefix);
  // FND_PREFIX's writes once locateEntity has run: the question when `spot` asks, then the
  // ticked fields.
  void writeEntity(const EntitySpot& spot);
  // The ticked fields from the special-callsign table's entry of the record's callsign.
  void writeSpecialEntity(const radio::SpecialEntity& entity);
  // Reads the description tables the ticked options need for one run; forgets them.
  void openRunServers();
  void closeRunServers();
  void openLookUpServers();
  void closeLookUpServers();
  // The stored text of `field` in the current record of the run's log.
  std::string text(const char* field) const;
  // The engine's answers for `call` into the step's values, asked once per run.
  void askCallbook(const std::string& call);
  // The manager the outside lists name for `call`; "" when none does or they are not read.
  std::string listManager(const std::string& call);
  // Before a wait for the operator: the run's batch lets the log's index locks go, so that other
  // users of the log do not wait for the answer.
  void releaseHold();
  void endChooser();
  void refuse(const std::string& text, const std::string& title, bool owned, int icon);
  // The buttons and the chooser after a run: Start usable again, Cancel not.
  void endRun();
  // After a run-time error inside a run: the log and the run's tables closed, the window idle.
  void abandonRun();

  RefreshOptions options_;
  bool cancel_ = false;                // the current run is to stop after its record
  bool running_ = false;               // a run is in progress
  bool choiceDone_ = false;            // ends the wait for the additional-DXCC choice
  std::vector<std::string> suffixes_;  // suffixes the operator chose as the prefix this run
  std::vector<std::string> chosen_;    // zone, continent, ITU, DXCC, WAE from the chooser
  // A record whose entity the operator chooses: the pass leaves it untouched and the choice is
  // asked after the pass, so that one hold of the orders covers every other record's writes.
  struct LeftRecord {
    std::uint32_t recno = 0;
    int ordinal = 0;   // its place in the pass, shown while it is asked
    std::string text;  // the callsign part that names its country, as found in the pass
    bool athos = false;
  };
  std::vector<LeftRecord> left_;
  bool leaving_ = false;                // the pass leaves records that ask to the end
  bool leftNow_ = false;                // the current record was left for later
  const LeftRecord* resume_ = nullptr;  // the left record being refreshed after the pass
  // The lower- and upper-case boxes and the record counter, found once for the run's records.
  std::array<const gui::Button*, 2> caseBoxes_{};
  gui::Window* progress_ = nullptr;
  LogFields fields_;  // of the run's log; looked up at each use while idle
  std::shared_ptr<gui::Window> chooser_;
  std::function<void(gui::Window&)> waitHook_;
  int wrongFrequencies_ = 0;
  int skipped_ = 0;  // records whose own corrections were refused by a lock held elsewhere

  std::shared_ptr<data::LA> la_;
  std::shared_ptr<data::LAZ> laz_;
  std::shared_ptr<data::SYNONYM> synonym_;
  radio::CountryRecords countries_;          // of the prefix pointers found in this run
  xbase::Value korrin_, tessel_, callbook_;  // objects made by class name, or NIL

  std::unique_ptr<table::DbServer> log_;
  // The run's station, antenna and transmitter descriptions, read once from their tables.
  std::vector<Description> stations_, antennas_, transmitters_;
  // The run's district and DIG tables and member lists, open while it lasts.
  struct MemberList {
    data::MemberFile file;
    table::WorkArea area;
    bool indexed = false;  // its index file is attached: a seek answers
  };
  std::unique_ptr<data::DOK> dok_;
  std::unique_ptr<data::DIG_LIST> dig_;
  std::vector<std::unique_ptr<MemberList>> members_;
  lookups::CallbookCopy slots_;                                     // the callbook step's values
  std::unordered_map<std::string, lookups::CallbookCopy> answers_;  // per callsign, for one run
  bool onlineStopped_ = false;  // the online source failed in this run and is not asked again
  std::string onlineOutage_;    // why, for the summary
};

// Registers REFRESHLOGFILE, REFRESHLOGADDDXCC and REFRESHLOGQRG with their layout classes.
void defineRefreshClasses();

}  // namespace maintenance
