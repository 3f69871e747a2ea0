/*
 * Sets the hover face and lets derived buttons load their icon by name.
 */
#include "framework/controls/hblighgray.h"

#include <string>

#include "framework/controls/image_helpers.h"
#include "framework/resources.h"

namespace framework {

HBLIGHGRAY::HBLIGHGRAY(gui::Window* owner, int id, std::string caption, std::uint32_t style)
    : HOVERBUTTON(owner, id, std::move(caption), style) {
  BACKGROUNDHOVERCOLOR(gui::RGB(223, 223, 223));
}

xbase::Symbol HBLIGHGRAY::className() const {
  static const xbase::Symbol name("HBLIGHGRAY");
  return name;
}

void HBLIGHGRAY::useIcon(std::string_view name) {
  // A failed load skips ICON, so an icon set earlier stays and nothing is repainted.
  if (auto icon = GETFILEHICON(resourceImagePath(std::string(name)), 0, true)) ICON(*icon);
}

}  // namespace framework
