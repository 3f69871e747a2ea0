// The layouts of the LoTW report import (LOTWRECQSL_VO) and the distance recalculation
// (RECALCPOINTS_VO).
#pragma once

#include "maintenance/layouts/run_dialog.h"

namespace maintenance {

class LOTWRECQSL_VO : public RunDialogBase {
 public:
  explicit LOTWRECQSL_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

class RECALCPOINTS_VO : public RunDialogBase {
 public:
  explicit RECALCPOINTS_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

}  // namespace maintenance
