/*
 * Makes an HBLIGHGRAY button with the icon ICO_FONT and leaves the hover text colour as the base
 * set it.
 */
#include "framework/controls/hpbfont.h"

namespace framework {

HPBFONT::HPBFONT(gui::Window* owner, int id, std::string caption, std::uint32_t style)
    : HBLIGHGRAY(owner, id, std::move(caption), style) {
  useIcon("ICO_FONT");
}

xbase::Symbol HPBFONT::className() const {
  static const xbase::Symbol name("HPBFONT");
  return name;
}

}  // namespace framework
