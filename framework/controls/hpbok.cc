/*
 * Makes an HBLIGHGRAY button with the icon ICO_OK and a green hover text colour, assigned after
 * the base constructor has run.
 */
#include "framework/controls/hpbok.h"

namespace framework {

HPBOK::HPBOK(gui::Window* owner, int id, std::string caption, std::uint32_t style)
    : HBLIGHGRAY(owner, id, std::move(caption), style) {
  useIcon("ICO_OK");

  TEXTCOLORHOVER = gui::RGB(0, 150, 10);
}

xbase::Symbol HPBOK::className() const {
  static const xbase::Symbol name("HPBOK");
  return name;
}

}  // namespace framework
