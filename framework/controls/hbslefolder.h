// HBSLEFOLDER: the ready-made hover button with a folder picture, and a file picture while
// hovered.
#pragma once

#include "framework/controls/hblighgray.h"

namespace framework {

class HBSLEFOLDER : public HBLIGHGRAY {
 public:
  HBSLEFOLDER(gui::Window* owner, int id, std::string caption = {},
              std::uint32_t style = gui::WS_TABSTOP);
  xbase::Symbol className() const override;
};

}  // namespace framework
