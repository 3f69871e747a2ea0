// DLGBITMAP_VO: the layout of the map window: a modal window without controls, white, captioned
// "Velmar Landkarte"; DLGBITMAP gives it its real size.
#pragma once

#include "platform/gui/dialog_window.h"

namespace framework {

class DLGBITMAP_VO : public gui::DialogWindow {
 public:
  explicit DLGBITMAP_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

}  // namespace framework
