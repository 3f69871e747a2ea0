// The DXCC evaluation: for every DXCC entity of the country and special-prefix tables, the QSO
// that counts and whether it is confirmed, worked or missing, over all bands together, five or
// nine bands apart, or one band; written to DXCC_DPL or DXCCMBND in the program folder.
#pragma once

#include <string>
#include <string_view>

#include "awards/award_evaluation.h"

namespace awards {

class DxccEvaluation : public AwardEvaluation {
 public:
  using AwardEvaluation::AwardEvaluation;

  // Runs the evaluation. `bandItem`: 1 MixedAll, 2 Mixed5Bnd, 3 5-Band, 4 9-Band, 5 and higher
  // the band of BANDCODES at that position; `modeItem`: 1 Mixed, 2 phone, 3 CW, 4 RTTY, 5 SAT;
  // `runKind` "New" or "Saved" (`savedName`: a table of the program folder, no extension).
  // TRUE when the result table and its index are ready and the fields hold the counts. FALSE,
  // after a message naming the file and with nothing replaced, when a result file is held
  // elsewhere or cannot be written, or (text 1737) a saved table is not a DXCC result.
  bool EVALUATEDXCC(int bandItem, int modeItem, std::string_view modeName, bool lotw,
                    std::string_view runKind, std::string_view savedName);

  // Creates DXCC_DPL and, for kind "5B" or "9B", DXCCMBND (replacing them). False with the box
  // naming the file when one cannot be written.
  bool DXCCCDB(std::string_view kind);
  // The country name of a code: the first-listed country record, else the first-listed special
  // prefix record, else text 2105; "?" for an empty code. Valid during the entity fill only.
  std::string GET_LAND(std::string_view code);

 private:
  bool evaluate(table::WorkArea& log, table::WorkArea& result, int bandItem, bool lotw,
                RunCounts& counts);
};

}  // namespace awards
