// K_QSL_CRITERIA: the QSO fields whose new value calls for a QSL card of its own; the award boxes
// carry the configuration's award titles. Save stores the 21 switches and writes
// velmar_config_qsl_criteria; closing otherwise changes nothing. A writer's failure is reported
// and the dialog stays open.
#pragma once

#include "config/k_qsl_criteria_vo.h"

namespace config {

class K_QSL_CRITERIA : public K_QSL_CRITERIA_VO {
 public:
  explicit K_QSL_CRITERIA(gui::Window* owner);
  xbase::Symbol className() const override;

  void K_QSL_CRITERIA_PB();
  // Captions the award boxes with the award titles when there are exactly fifteen.
  void SETAWARDTITLE();
};

}  // namespace config
