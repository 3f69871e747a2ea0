/*
 * Makes a CALCSLE and assigns it the picture rsle_calcup after the base constructor has run.
 */
#include "framework/controls/pbcalcsle.h"

namespace framework {

PBCALCSLE::PBCALCSLE(gui::Window* owner, int id, std::uint32_t style) : CALCSLE(owner, id, style) {
  ASSIGNIMAGE("rsle_calcup");
}

xbase::Symbol PBCALCSLE::className() const {
  static const xbase::Symbol name("PBCALCSLE");
  return name;
}

}  // namespace framework
