// K_FIELDCOLOR: the colours of the QSO entry fields, four pairs of text and background colour
// shown as samples and changed one pair at a time through the colour-pair dialog, which hands the
// pair back through SETFBCOLOR. Pairs stored black on black stand for the built-in colours. OK
// stores all eight colours, rebuilds the entry fields' brushes, writes velmar_Colors and repaints
// an open entry window; any other way out changes nothing. A writer's failure is reported and
// the dialog stays open with its colours.
#pragma once

#include <array>
#include <cstdint>

#include "browse/colour_rows.h"
#include "config/k_fieldcolor_vo.h"

namespace config {

class K_FIELDCOLOR : public K_FIELDCOLOR_VO {
 public:
  // Pairs in edit-target order.
  enum Pair { kSelected = 1, kNotSelected = 2, kNewCall = 3, kClock = 4 };

  explicit K_FIELDCOLOR(gui::Window* owner);
  xbase::Symbol className() const override;

  void KFCSELPB() { rows_.edit(*this, layout(), kSelected); }
  void KFCNOTSELPB() { rows_.edit(*this, layout(), kNotSelected); }
  void KFCNEWCALLPB() { rows_.edit(*this, layout(), kNewCall); }
  void KFCCLOCKPB() { rows_.edit(*this, layout(), kClock); }
  // Text red, background red, text green, background green, text blue, background blue, into
  // the pair of the last colour button; nothing before one was pressed.
  void SETFBCOLOR(const std::array<std::uint32_t, 6>& pair) { rows_.setPair(pair); }
  void KFCSAVEPB();

  const browse::ColourPair& pair(Pair p) const { return rows_.pairs()[std::size_t(p) - 1]; }
  int editTarget() const { return rows_.editing(); }

  void expose(gui::Canvas& canvas, gui::Rect area) override;

 private:
  browse::ColourRows rows_;
};

}  // namespace config
