// HPBFIND: the ready-made hover button with the picture ICO_FIND.
#pragma once

#include "framework/controls/hblighgray.h"

namespace framework {

class HPBFIND : public HBLIGHGRAY {
 public:
  HPBFIND(gui::Window* owner, int id, std::string caption = {},
          std::uint32_t style = gui::WS_TABSTOP);
  xbase::Symbol className() const override;
};

}  // namespace framework
