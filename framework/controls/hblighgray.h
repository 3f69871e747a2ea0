// HBLIGHGRAY: a hover button with a light-gray hover face, the base of the ready-made buttons.
#pragma once

#include <string_view>

#include "framework/controls/hoverbutton.h"

namespace framework {

class HBLIGHGRAY : public HOVERBUTTON {
 public:
  HBLIGHGRAY(gui::Window* owner, int id, std::string caption = {},
             std::uint32_t style = gui::WS_TABSTOP);
  xbase::Symbol className() const override;

 protected:
  // The program's 16 by 16 picture `name` as the icon; none when it cannot be loaded.
  void useIcon(std::string_view name);
};

}  // namespace framework
