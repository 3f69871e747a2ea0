/*
 * Makes an HBLIGHGRAY button with the icon ICO_PRINT and a pure blue hover text colour, assigned
 * after the base constructor has run.
 */
#include "framework/controls/hpbprint.h"

namespace framework {

HPBPRINT::HPBPRINT(gui::Window* owner, int id, std::string caption, std::uint32_t style)
    : HBLIGHGRAY(owner, id, std::move(caption), style) {
  useIcon("ICO_PRINT");

  TEXTCOLORHOVER = gui::RGB(0, 0, 255);
}

xbase::Symbol HPBPRINT::className() const {
  static const xbase::Symbol name("HPBPRINT");
  return name;
}

}  // namespace framework
