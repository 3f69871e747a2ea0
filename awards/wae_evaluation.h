// The WAE evaluation: every WAE entity of the country tables over the twelve bands 160 m to
// 70 cm, with points for the bands confirmed (PUNKTE) and for the classic bands 160, 80, 40, 20,
// 15 and 10 m among them (PUNKTE4); written to WAEMBND in the program folder.
#pragma once

#include <string>
#include <string_view>

#include "awards/award_evaluation.h"

namespace awards {

class WaeEvaluation : public AwardEvaluation {
 public:
  using AwardEvaluation::AwardEvaluation;

  // Runs the evaluation for the mode item in MODEITEM (1 phone, 2 CW, 3 RTTY, 4 Mixed);
  // `bandItem` is only handed back. TRUE with the counts, WAEVARS and ADDWAELIST in the fields;
  // FALSE after a message naming the file, with nothing replaced, when a result file is held
  // elsewhere or cannot be written, and (text 1737) for a saved table whose field 101 is not
  // PUNKTE4. WAEVARS is reset at every run.
  bool EVALUATEWAE(int bandItem, std::string_view modeName, bool lotw, std::string_view runKind,
                   std::string_view savedName);
  // Creates the empty WAE_DPL and WAEMBND (replacing them).
  bool WAECDB();
  // The country name of a WAE code during the entity fill (as DXCC's GET_LAND).
  std::string GET_LAND(std::string_view code) { return countryName(code); }

 protected:
  std::string boxTitle() const override;

 private:
  void pass(table::WorkArea& log, table::WorkArea& result, bool lotw, RunCounts& counts);
  RunCounts recountSaved(table::WorkArea& result);
};

}  // namespace awards
