// PBCALCSLE: the CALCSLE with the calculator picture button inside its right end.
#pragma once

#include "framework/controls/calcsle.h"

namespace framework {

class PBCALCSLE : public CALCSLE {
 public:
  PBCALCSLE(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;
};

}  // namespace framework
