// K_CONTEST: the contest switches of the QSO entry and the contest whose points are counted
// (none, Fieldday, VHF, WPX, DIG party short wave or VHF). OK stores them, writes velmar_contest
// (contestPrinter unchanged) and has the shell enable the chosen contest's commands. Closing
// otherwise changes nothing. A writer's failure is reported and the dialog stays open.
#pragma once

#include "config/k_contest_vo.h"

namespace config {

class K_CONTEST : public K_CONTEST_VO {
 public:
  explicit K_CONTEST(gui::Window* owner);
  xbase::Symbol className() const override;

  void CONTSTOKPB();
};

}  // namespace config
