/*
 * Sets the map window's starting look; a derived constructor runs afterwards and may replace the
 * caption and the size, which is given here in dialog units.
 */
#include "framework/dialogs/dlgbitmap_vo.h"

#include "framework/icons.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"

namespace framework {

DLGBITMAP_VO::DLGBITMAP_VO(gui::Window* owner) : gui::DialogWindow(owner, true) {
  setCaption("Velmar Landkarte");
  setIcon(VELAICON());
  setSize({gui::dluToPixelsX(422), gui::dluToPixelsY(276)});
  setBackground(gui::Brush::predefined(gui::COLORWHITE));
}

xbase::Symbol DLGBITMAP_VO::className() const {
  static const xbase::Symbol name("DLGBITMAP_VO");
  return name;
}

}  // namespace framework
