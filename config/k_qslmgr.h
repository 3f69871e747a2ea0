// K_QSLMGR: where the QSO entry looks up a station's QSL manager: the Tessel list in a folder, the
// Korrin list of the program folder or none, the list or the callbook CD as the source, and
// whether a manager found is copied at once. Save puts the choice into the settings object,
// writes it with the list folder and closes; the next look-up follows it. Closing otherwise
// changes nothing. A writer's failure is reported and the dialog stays open.
#pragma once

#include "config/k_qslmgr_vo.h"
#include "settings/settings.h"

namespace config {

class K_QSLMGR : public K_QSLMGR_VO {
 public:
  explicit K_QSLMGR(gui::Window* owner);
  xbase::Symbol className() const override;

  // The Tessel list enables the folder and its browse button; "None" and Korrin grey them.
  void buttonClick(gui::Window& button) override;

  void K_MGR_PATH_PB();
  void K_QSLMGR_SAVE();

 private:
  void fill();
  void enableFolder(bool on);
  void store(settings::VEL_DEFINITIONS& record) const;
};

}  // namespace config
