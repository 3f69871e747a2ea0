// The DLD evaluation: one row per DOK of an entity (from dok.dbf of the program folder), decided
// by the earliest QSO of the best card class on one band, into DLD_DPL.DBF; or the recount of a
// result saved earlier. The start window owns one; tests drive it without a window.
#pragma once

#include <string>
#include <string_view>

#include "awards/award_evaluation.h"
#include "platform/xbase/date.h"

namespace awards {

// The choices of one DLD run.
struct DldRequest {
  int band = 0;                // the band table's number of the chosen band
  std::string bandName{};      // the band as its list shows it, written into BAND_
  int modeItem = 1;            // the mode list's item; 1 ("Mixed") tests no mode
  std::string mode{};          // the chosen mode, compared padded to 8 characters
  std::string entity{};        // the chosen DXCC entity, blanks trimmed
  xbase::Date from{}, to{};    // the date range, both included; an empty date leaves that end open
  bool saved = false;          // recount the saved table instead of evaluating
  std::string savedName{};     // the saved table's file name without folder and extension
  bool noSpecialDoks = false;  // leave out DOKs whose FLAGS begin with "S"
};

// The totals of the last run as the windows show them: decimal text without blanks.
struct DldTotals {
  std::string doks, confirmed = "0", worked = "0", missing = "0";
};

// The band code of a band name in saved-result names: its first three characters, with the
// names that would clash or hold a point shortened ("6cm" 5, "1.25m" 125, "2.5mm" 250, "6mm"
// 600, "4mm" 400, "2mm" 200, "1mm" 100).
std::string dldBandCode(std::string_view bandName);
// The saved-result name: "D" + band code + the mode's first three characters + the entity's
// first character, blanks as "_" (D80mCW_D).
std::string dldSavedName(std::string_view bandName, std::string_view mode, std::string_view entity);

class DldEvaluation : public AwardEvaluation {
 public:
  using AwardEvaluation::AwardEvaluation;

  // EVALUATEDLD: a new run replaces DLD_DPL.DBF, builds DLD_LOG.CDX (order "DLDaward") over the
  // log and DldDipl.CDX (order "DOK", key DSTATUS+DOK) over the result; a saved run checks the
  // table's layout (11th field DSTATUS, first field DOK: else text 1737 and nothing is indexed),
  // builds DLD_LOG.CDX for its band, mode, entity, dates and home QTH, indexes and recounts it.
  // Home QTH from fields(). FALSE after a message box; totals() then hold what was counted.
  bool EVALUATEDLD(const DldRequest& request);
  // DLDCDB: creates DLD_DPL.DBF empty, replacing it.
  bool DLDCDB();
  const DldTotals& totals() const { return totals_; }

 protected:
  std::string boxTitle() const override;

 private:
  bool fill(const DldRequest& request, table::WorkArea& result);
  bool buildLogOrder(const DldRequest& request, table::WorkArea& log);
  void pass(const DldRequest& request, table::WorkArea& log, table::WorkArea& result,
            RunCounts& counts);
  void writeRow(table::WorkArea& result, const table::WorkArea* log, EntryStatus status);

  DldTotals totals_;
};

}  // namespace awards
