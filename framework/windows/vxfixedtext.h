// VXFIXEDTEXT: the standard label of the window layouts, the platform's label painted as the
// standard static control paints it.
#pragma once

#include <string>

#include "platform/gui/fixed_text.h"

namespace framework {

class VXFIXEDTEXT : public gui::FixedText {
 public:
  VXFIXEDTEXT(gui::Window* owner, int id, std::string caption = {},
              std::uint32_t style = gui::SS_LEFT)
      : gui::FixedText(owner, id, std::move(caption), style) {}
  xbase::Symbol className() const override;
};

}  // namespace framework
