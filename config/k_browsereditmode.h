// K_BROWSEREDITMODE: the grids' edit mode: Enter or any key starts editing a cell, and the caret
// then selects all, stands before the text or after it (trailing blanks not counted). OK stores
// both and writes VelBrowser; grids opened afterwards take the edit mode, open ones the caret
// from their next edit. Closing otherwise changes nothing; a writer's failure is reported and
// the dialog stays open.
#pragma once

#include "config/k_browsereditmode_vo.h"

namespace config {

class K_BROWSEREDITMODE : public K_BROWSEREDITMODE_VO {
 public:
  explicit K_BROWSEREDITMODE(gui::Window* owner);
  xbase::Symbol className() const override;

  void OKPB();
};

}  // namespace config
