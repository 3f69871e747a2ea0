// The evaluation object of an award: the start window's filter fields that a run reads, the
// counts it leaves, and what every award's run shares (result files in the program folder, the
// entry writers, the result index, the recount of a saved table). A start window owns one and
// offers its engine methods by name; tests drive it without a window.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "awards/award_status.h"
#include "data/index_progress.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"

namespace gui {
class Window;
}

namespace awards {

// A row of the additional-entity list: QSOs logged under `addCode` count for `code` (DXCC) up to
// `to` in an all-band run.
struct AdditionalCode {
  std::string code;
  std::string addCode;
  xbase::Date from;
  xbase::Date to;
};

// The start-window fields of an award run.
struct EvaluationFields {
  // Read by the engine.
  std::vector<int> BANDCODES;     // band code of each band list item, same order
  std::string HOMEQTHREF = "1 ";  // compared with the log's QTHREF when allHomeQth is off
  bool allHomeQth = true;         // the check box "Benutze alle"
  std::uint32_t MAXPOWER = 0;     // 0: no power filter
  int MODEITEM = 0;               // WAE: the mode item of the run
  // Left by the engine: counts as decimal text.
  std::string ALLCOUNT = "0", DELCOUNT = "0", CFMDACTCOUNT = "0", CFMDDELCOUNT = "0",
              WRKDACTCOUNT = "0", WRKDDELCOUNT = "0", WRKDMISSEDCOUNT = "0";
  int MBCOUNT = 0;  // bands of a multi-band run, else 0
  int SELBAND = 0;  // the band item of the run
  std::vector<AdditionalCode> ADDDXCCLIST;
  std::vector<int> WAEVARS;  // WAE: entities confirmed per band, in the twelve bands' order
  std::vector<AdditionalCode> ADDWAELIST;
};

// The counts of one run by entity kind (current or deleted).
struct RunCounts {
  long records = 0;
  long deleted = 0;
  long confirmed[2] = {0, 0};  // [0] current, [1] deleted
  long worked[2] = {0, 0};
  long missing = 0;  // current entities only
  void add(EntryStatus status, bool deletedEntity);
};

// A text field of the current record ("" for another type), and a numeric one as a whole number
// (0 for another type).
std::string fieldText(const table::WorkArea& area, std::string_view field);
int fieldWhole(const table::WorkArea& area, std::string_view field);

// The fields of the country tables (lan.dbf, la1n.dbf) that make an award's entities: the code,
// the first-listed flag and the deleted flag, and the name look-up index left for the result
// windows (file and order).
struct CountryKeys {
  std::string_view code, first, deleted, index, tag;
};

// Seconds the phases of the last run took: the evaluation index build, the pass over the result
// records (or the recount of a saved table), the result index build.
struct RunTimes {
  double index = 0, pass = 0, resultIndex = 0;
};

class AwardEvaluation {
 public:
  // The rows of la2.dbf in its order (none when it cannot be opened).
  static std::vector<AdditionalCode> additionalCodes();
  // `owner` owns the progress dialog and the message boxes; null is allowed.
  explicit AwardEvaluation(gui::Window* owner = nullptr) : owner_(owner) {}
  virtual ~AwardEvaluation() = default;
  AwardEvaluation(const AwardEvaluation&) = delete;
  AwardEvaluation& operator=(const AwardEvaluation&) = delete;

  EvaluationFields& fields() { return fields_; }
  const RunTimes& lastRunTimes() const { return times_; }
  const EvaluationFields& fields() const { return fields_; }

  // MAKEENTRY: writes the entry fields of the current record of `result` under its record
  // lock (nothing when refused, which fails the run at its end): with `fill` the QSO of `log`'s
  // current record, in every case BAND_ and DSTATUS.
  void MAKEENTRY(table::WorkArea& result, const table::WorkArea& log, bool fill, int band,
                 EntryStatus status);
  // MAKEMENTRY: the same for the block of `band` of a multi-band record ("prefix<band>" ...).
  void MAKEMENTRY(table::WorkArea& result, const table::WorkArea& log, bool fill, int band,
                  EntryStatus status);

 protected:
  // A file of the program folder by full path.
  static std::string programFile(std::string_view name);
  // An exclamation box with `text`, titled boxTitle(); returns false.
  bool fail(const std::string& text) const;
  // The title of the award's message boxes: "Logdatei"/"Log file" unless the award has its own.
  virtual std::string boxTitle() const;
  // False with the box naming the file when one of `tables` exists and cannot be opened
  // exclusively (another window or process holds it), so nothing is replaced under it.
  bool replaceable(std::span<const std::string> tables) const;
  // Creates the all-band result table and, unless `multiBand` is empty, the multi-band one from
  // its structure table (_DBCREATE), replacing both. False with the box naming the file.
  bool createResultTables(const std::string& allBand,
                          const std::vector<table::FieldSpec>& allFields,
                          const std::string& multiBand,
                          const std::vector<table::FieldSpec>& multiFields) const;
  // Fills the fresh result table `file` (opened exclusively under `alias`) with one record per
  // distinct non-empty code of the first-listed records of lan.dbf, then la1n.dbf, in code
  // order: the code, LAND_ its name and the deleted flag of its first record. *deleted gets the
  // number of entities whose flag is 1. False with the box naming the file.
  bool fillCountryEntities(const CountryKeys& keys, const std::string& file, std::string_view alias,
                           long* deleted);
  // GET_LAND during the fill: the name of the first-listed record of the code (country table
  // first), text 2105 for a code of neither table, "?" for an empty code.
  std::string countryName(std::string_view code) const;

  // Opens a result table shared under `alias`; false with the box when it cannot be opened.
  bool openResult(table::WorkArea& result, const std::string& file, std::string_view alias) const;
  // Whether a saved table has `key` as its first field and `check` at position `checkPos`; the
  // box of text 1737 when not.
  bool acceptSaved(table::WorkArea& result, std::string_view key, int checkPos,
                   std::string_view check) const;
  // Deletes the result index `bag` and builds its order `tag` with `key` over every record.
  bool buildResultIndex(table::WorkArea& result, const std::string& bag, std::string_view tag,
                        std::string_view key) const;
  // Counts a saved table from its status texts: DSTATUS, or with `statusFields` the status fields
  // of the bands (every one confirmed: confirmed; every one confirmed or worked: worked; with
  // `anyBand` one confirmed band confirms, one worked band makes worked). A record whose field
  // `deletedField` (0: none) is not 0 counts deleted. `step` runs once per record.
  static RunCounts recount(table::WorkArea& result, std::span<const int> statusFields,
                           int deletedField, bool anyBand, const std::function<void()>& step);
  // Forgets the times and the refused writes of an earlier run.
  void beginRun() {
    times_ = {};
    unwritten_ = false;
  }
  // The record lock of the current result record for a write; a refusal is remembered.
  bool lockRecord(table::WorkArea& result);
  // False with the box naming `file` when a write of this run was refused: a result that is not
  // whole is no success.
  bool writtenWhole(const std::string& file) const;
  // Runs `f`, keeping its seconds in `phase` of the run times.
  template <typename F>
  auto timed(double RunTimes::*phase, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    auto result = f();
    times_.*phase = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
  }

  // Shows the progress dialog captioned with text `captionText`, text 2101 as its line, over
  // `total` steps; step() advances it by one.
  void startProgress(int captionText, std::uint32_t total);
  void step();
  void endProgress();
  // The counts into the fields (ALLCOUNT is records less deleted ones).
  void leaveCounts(const RunCounts& counts);

  gui::Window* owner_;
  EvaluationFields fields_;
  RunTimes times_;
  bool unwritten_ = false;  // a write of this run was refused
  std::unique_ptr<data::IndexProgress> progress_;
  struct Country {
    int deleted = 0;
    std::string name;
  };
  std::map<std::string, Country> countries_;  // by code as stored, during the entity fill
  std::uint32_t steps_ = 0;
};

}  // namespace awards
