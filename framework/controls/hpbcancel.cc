/*
 * Makes an HBLIGHGRAY button with the icon ICO_CANCEL and a dark red hover text colour, assigned
 * after the base constructor has run.
 */
#include "framework/controls/hpbcancel.h"

namespace framework {

HPBCANCEL::HPBCANCEL(gui::Window* owner, int id, std::string caption, std::uint32_t style)
    : HBLIGHGRAY(owner, id, std::move(caption), style) {
  useIcon("ICO_CANCEL");

  TEXTCOLORHOVER = gui::RGB(150, 0, 10);
}

xbase::Symbol HPBCANCEL::className() const {
  static const xbase::Symbol name("HPBCANCEL");
  return name;
}

}  // namespace framework
