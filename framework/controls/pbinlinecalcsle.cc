/*
 * Makes an INLINECALCSLE and assigns it the picture rsle_Calcup after the base constructor has
 * run.
 */
#include "framework/controls/pbinlinecalcsle.h"

namespace framework {

PBINLINECALCSLE::PBINLINECALCSLE(gui::Window* owner, int id, std::uint32_t style)
    : INLINECALCSLE(owner, id, style) {
  ASSIGNIMAGE("rsle_Calcup");
}

xbase::Symbol PBINLINECALCSLE::className() const {
  static const xbase::Symbol name("PBINLINECALCSLE");
  return name;
}

}  // namespace framework
