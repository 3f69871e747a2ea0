// The IOTA evaluation: the island groups of iota.dbf (one per distinct reference of five
// characters, in reference order) over all bands together, the nine bands apart (one confirmed
// band confirms a group) or one band; written to IOTA_DPL or IOTAMBND in the program folder.
#pragma once

#include <string_view>

#include "awards/template_evaluation.h"

namespace awards {

class IotaEvaluation : public TemplateEvaluation {
 public:
  explicit IotaEvaluation(gui::Window* owner = nullptr) : TemplateEvaluation(iotaAward(), owner) {}

  // `bandItem` 1 Mixed, 2 M-Band, 3 and higher one band; `modeItem` 1 Mixed, 2 phone, 3 CW,
  // 4 RTTY. As TemplateEvaluation::evaluate; FALSE too, with nothing replaced, when iota.dbf is
  // missing.
  bool EVALUATEIOTA(int bandItem, int modeItem, std::string_view /*modeName*/, bool lotw,
                    std::string_view runKind, std::string_view savedName) {
    return evaluate(bandItem, modeItem, lotw, runKind, savedName);
  }
  // Creates IOTA_DPL and, for kind "MB", IOTAMBND, empty (replacing them).
  bool IOTACDB(std::string_view kind);

 protected:
  bool prepareResult(bool multiBand) override;
};

}  // namespace awards
