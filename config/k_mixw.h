// K_MIXW: whether MixW may fill the QSO entry, which fields it fills, whether its save button
// stores the QSO, and the MixW program's path (editable only while the link is on). OK writes
// psk_interface (the path trimmed) and brings an open QSO entry window in line: its MixW button
// follows the switch, and switching the link off ends a running link; switching it on starts
// nothing. A writer's failure is reported and the dialog stays open; closing otherwise changes
// nothing.
#pragma once

#include "config/k_mixw_vo.h"
#include "settings/settings.h"

namespace config {

class K_MIXW : public K_MIXW_VO {
 public:
  explicit K_MIXW(gui::Window* owner);
  xbase::Symbol className() const override;

  void K_MIXW_OKPB();
  void K_MIXW_PATH_PB();
  void buttonClick(gui::Window& button) override;

 private:
  void followSwitch();
  void store(settings::VEL_DEFINITIONS& def) const;
};

}  // namespace config
