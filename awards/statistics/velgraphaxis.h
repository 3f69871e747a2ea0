// VELGRAPHAXIS: the distance-class dialog. FILLINPFIELDS shows the short-wave or the VHF/UHF
// setting (the built-in bounds when it is empty); PBOK stores the fields into that setting and
// both settings into the active configuration's file, then ends the dialog. Nothing typed is
// refused. GUI thread only.
#pragma once

#include "awards/statistics/velgraphaxis_vo.h"

namespace awards::statistics {

class VELGRAPHAXIS : public VELGRAPHAXIS_VO {
 public:
  explicit VELGRAPHAXIS(gui::Window* owner, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;

  // True: the short-wave setting DEF_STATSW; false: DEF_STATVHF.
  bool statMode() const { return shortwave_; }
  void setStatMode(bool shortwave) { shortwave_ = shortwave; }

  void FILLINPFIELDS();
  void PBOK();

 private:
  bool shortwave_ = true;
};

// Writes DEF_STATSW and DEF_STATVHF to the active configuration's file; a file that cannot be
// written is reported with its name (the settings keep the new values). True when written.
bool storeClassSettings(gui::Window* owner);

void registerGraphAxisClasses();

}  // namespace awards::statistics
