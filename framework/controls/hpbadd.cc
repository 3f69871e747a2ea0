/*
 * Sets up a ready-made button with its own icon and a dark blue hover caption.
 */
#include "framework/controls/hpbadd.h"

namespace framework {

HPBADD::HPBADD(gui::Window* owner, int id, std::string caption, std::uint32_t style)
    : HBLIGHGRAY(owner, id, std::move(caption), style) {
  useIcon("ICO_ADD");
  // Without a hover icon, painting would show a silhouette.
  ICONHOVER(ICON());
  TEXTCOLORHOVER = gui::RGB(0, 0, 160);
}

xbase::Symbol HPBADD::className() const {
  static const xbase::Symbol name("HPBADD");
  return name;
}

}  // namespace framework
