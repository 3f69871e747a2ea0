/*
 * Makes a FOLDERSLE and assigns it the picture rsle_FOLDUP after the base constructor has run.
 */
#include "framework/controls/pbfoldersle.h"

namespace framework {

PBFOLDERSLE::PBFOLDERSLE(gui::Window* owner, int id, std::uint32_t style)
    : FOLDERSLE(owner, id, style) {
  ASSIGNIMAGE("rsle_FOLDUP");
}

xbase::Symbol PBFOLDERSLE::className() const {
  static const xbase::Symbol name("PBFOLDERSLE");
  return name;
}

}  // namespace framework
