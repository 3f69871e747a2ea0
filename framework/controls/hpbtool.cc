/*
 * Makes an HBLIGHGRAY button with the icon ICO_TOOL and leaves the hover text colour as the base
 * set it.
 */
#include "framework/controls/hpbtool.h"

namespace framework {

HPBTOOL::HPBTOOL(gui::Window* owner, int id, std::string caption, std::uint32_t style)
    : HBLIGHGRAY(owner, id, std::move(caption), style) {
  useIcon("ICO_TOOL");
}

xbase::Symbol HPBTOOL::className() const {
  static const xbase::Symbol name("HPBTOOL");
  return name;
}

}  // namespace framework
