/*
 * Makes a FILESLE and assigns it the picture rsle_FOLDUP after the base constructor has run.
 */
#include "framework/controls/pbfilesle.h"

namespace framework {

PBFILESLE::PBFILESLE(gui::Window* owner, int id, std::uint32_t style) : FILESLE(owner, id, style) {
  ASSIGNIMAGE("rsle_FOLDUP");
}

xbase::Symbol PBFILESLE::className() const {
  static const xbase::Symbol name("PBFILESLE");
  return name;
}

}  // namespace framework
