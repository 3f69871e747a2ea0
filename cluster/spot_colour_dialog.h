// SETDXSPOTCOLOR: the dialog in which the operator sets the three colour pairs of the spot rows
// (new, worked, confirmed), shown as samples and changed through the colour-pair dialog. "&OK"
// stores them in the settings and writes the packet section; any other way out changes nothing.
// Modal. GUI thread only.
#pragma once

#include <array>
#include <cstdint>

#include "browse/colour_rows.h"
#include "platform/gui/data_dialog.h"

namespace cluster {

class SETDXSPOTCOLOR : public gui::DataDialog {
 public:
  // Loads the six settings, low 24 bits; a new pair of black on black gives the defaults for
  // all three pairs.
  explicit SETDXSPOTCOLOR(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const;
  void DXNEWPB() { rows_.edit(*this, layout(), 1); }
  void DXWORKEDPB() { rows_.edit(*this, layout(), 2); }
  void DXCONFRMDPB() { rows_.edit(*this, layout(), 3); }
  void SETFBCOLOR(const std::array<std::uint32_t, 6>& pair) { rows_.setPair(pair); }
  // OK: the settings, the packet section, close.
  void DXSAVEPB();

  const browse::ColourRows& rows() const { return rows_; }
  void expose(gui::Canvas& canvas, gui::Rect area) override;

 private:
  browse::ColourRows rows_;
};

// The six colours as a COLORREF and back (the bits above 24 dropped).
xbase::Rgb rgbOf(std::uint32_t colorRef);
std::uint32_t colorRefOf(const xbase::Rgb& rgb);

void registerSpotColourClasses();

}  // namespace cluster
