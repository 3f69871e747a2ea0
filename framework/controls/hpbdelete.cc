/*
 * Makes an HBLIGHGRAY button with the icon ICO_DELETE and a strong red hover text colour, assigned
 * after the base constructor has run.
 */
#include "framework/controls/hpbdelete.h"

namespace framework {

HPBDELETE::HPBDELETE(gui::Window* owner, int id, std::string caption, std::uint32_t style)
    : HBLIGHGRAY(owner, id, std::move(caption), style) {
  useIcon("ICO_DELETE");

  TEXTCOLORHOVER = gui::RGB(210, 0, 0);
}

xbase::Symbol HPBDELETE::className() const {
  static const xbase::Symbol name("HPBDELETE");
  return name;
}

}  // namespace framework
