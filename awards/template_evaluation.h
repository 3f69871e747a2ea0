// The WAZ, WAS, WAC and IOTA evaluations: entities are the records of a template shipped in the
// program folder (zones, states, continents), copied over the result table at every new run, or
// (IOTA) of the island-group table; "Mixed" evaluates every band of the band table together, the
// multi-band item its five or nine bands apart, any other item one band. One engine; the awards
// differ by their TemplateAward row, their log selection and walk rules.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "awards/award_evaluation.h"
#include "awards/evaluation_index.h"
#include "exchange/award_modes.h"

namespace awards {

struct TemplateAward {
  Award award;
  std::string_view key;                             // the result table's key field: WAZ, WAS, WAC
  EvaluationKey logKey;                             // ZONE, upper(USSTATE), CN
  std::string_view singleTemplate, multiTemplate;   // wazsb.dbf, wazmb.dbf
  std::string_view singleResult, multiResult;       // waz_dpl.dbf, wazmbnd.dbf
  std::string_view evaluationIndex, evaluationTag;  // WAZ_LOG.CDX, WAZdipl
  std::string_view resultIndex, resultTag;          // WAZDIPL.cdx, WAZ
  int checkPos;                                     // a saved table must have this field ...
  std::string_view checkName;       // ... of this name: 3 DEL_CTRY, 3 DISTRICT, 2 WACNAME
  int caption;                      // text number of the progress caption
  int firstStatusField;             // 11, or 10 for WAC
  std::span<const int> multiBands;  // the bands of the multi-band item, in block order
  // A multi-band entity counts confirmed when one band is (IOTA), not only when every band is.
  bool anyBandCounts;
  // The log selection of a run: band item, mode item (0: none chosen), the start-window fields.
  std::function<LogSelection(int bandItem, int modeItem, const EvaluationFields&)> selection;
  // Whether the log's current QSO counts (passed over when not) in a multi-band run or not.
  std::function<bool(const table::WorkArea& log, bool multiBand)> qualifies;
};

const TemplateAward& wazAward();
const TemplateAward& wasAward();
const TemplateAward& wacAward();
const TemplateAward& iotaAward();

class TemplateEvaluation : public AwardEvaluation {
 public:
  TemplateEvaluation(const TemplateAward& award, gui::Window* owner = nullptr)
      : AwardEvaluation(owner), award_(award) {}

  // EVALUATEWAZ, EVALUATEWAS, EVALUATEWAC: `bandItem` 1 Mixed, 2 the five bands, 3 and higher
  // the band of BANDCODES at that position; `modeItem` 0 (none chosen) or the item of the award's
  // mode list. TRUE with the counts in the fields; FALSE after a message naming the file, with
  // nothing replaced, when the template cannot be copied or a result file is held elsewhere, and
  // (text 1737) for a saved table of another layout.
  bool evaluate(int bandItem, int modeItem, bool lotw, std::string_view runKind,
                std::string_view savedName);
  // WAZCDB, WASCDB, WACCDB: copies the single-band ("SB") or multi-band template over its result
  // table. False with the message naming the file when it cannot.
  bool copyTemplate(std::string_view kind);

 protected:
  std::string boxTitle() const override;
  // Makes the result table of a new run hold one blank entry per entity: the template's copy.
  virtual bool prepareResult(bool multiBand) { return copyTemplate(multiBand ? "MB" : "SB"); }

 private:
  void pass(table::WorkArea& log, table::WorkArea& result, int bandItem, bool lotw,
            RunCounts& counts);

  const TemplateAward& award_;
};

// The engine methods by the names the start windows call.
#define VELMAR_TEMPLATE_AWARD(Class, award, EVALUATE, CDB)                               \
  class Class : public TemplateEvaluation {                                              \
   public:                                                                               \
    explicit Class(gui::Window* owner = nullptr) : TemplateEvaluation(award(), owner) {} \
    bool EVALUATE(int bandItem, int modeItem, std::string_view /*modeName*/, bool lotw,  \
                  std::string_view runKind, std::string_view savedName) {                \
      return evaluate(bandItem, modeItem, lotw, runKind, savedName);                     \
    }                                                                                    \
    bool CDB(std::string_view kind) { return copyTemplate(kind); }                       \
  };
VELMAR_TEMPLATE_AWARD(WazEvaluation, wazAward, EVALUATEWAZ, WAZCDB)
VELMAR_TEMPLATE_AWARD(WasEvaluation, wasAward, EVALUATEWAS, WASCDB)
VELMAR_TEMPLATE_AWARD(WacEvaluation, wacAward, EVALUATEWAC, WACCDB)
#undef VELMAR_TEMPLATE_AWARD

}  // namespace awards
