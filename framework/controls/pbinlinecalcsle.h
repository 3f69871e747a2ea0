// PBINLINECALCSLE: the INLINECALCSLE with the calculator picture button inside its right end.
#pragma once

#include "framework/controls/inlinecalcsle.h"

namespace framework {

class PBINLINECALCSLE : public INLINECALCSLE {
 public:
  PBINLINECALCSLE(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;
};

}  // namespace framework
