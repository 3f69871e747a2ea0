// DLGSCROLLBAREL: the colour picker of the Europe map settings. It opens at the colour it is given
// (LOADBRUSH) and its "&Ok" hands the bars' colour to the owner's SETELCOLOR by name before it
// ends; leaving it any other way hands nothing on. Made by class name with its owner, so the
// settings dialog needs no header of this folder. Modal; GUI thread.
#pragma once

#include "awards/maps/dlgscrollbar.h"

namespace awards::maps {

class DLGSCROLLBAREL : public DLGSCROLLBAR {
 public:
  explicit DLGSCROLLBAREL(gui::Window* owner);
  xbase::Symbol className() const override;

  // The start colour, each component 0 to 255.
  void LOADBRUSH(std::uint32_t red, std::uint32_t green, std::uint32_t blue);
  void PSHOK() override;
};

// Registers DLGSCROLLBAREL (after DLGSCROLLBAR) for creation by name with LOADBRUSH and PSHOK.
void registerElColourDialogClass();

}  // namespace awards::maps
