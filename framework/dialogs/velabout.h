// VELABOUT: the About box, opened from the main menu by its class name with the shell as owner;
// shown until the user presses OK or closes it. GUI thread only.
#pragma once

#include "framework/dialogs/velabout_vo.h"

namespace framework {

class VELABOUT : public VELABOUT_VO {
 public:
  VELABOUT(gui::Window* owner, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;

  // The OK button.
  void VX_PB() { endDialog(gui::IDOK); }
};

}  // namespace framework
