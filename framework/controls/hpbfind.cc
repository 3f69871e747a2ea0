/*
 * Makes an HBLIGHGRAY button with the icon ICO_FIND and leaves the hover text colour as the base
 * set it.
 */
#include "framework/controls/hpbfind.h"

namespace framework {

HPBFIND::HPBFIND(gui::Window* owner, int id, std::string caption, std::uint32_t style)
    : HBLIGHGRAY(owner, id, std::move(caption), style) {
  useIcon("ICO_FIND");
}

xbase::Symbol HPBFIND::className() const {
  static const xbase::Symbol name("HPBFIND");
  return name;
}

}  // namespace framework
