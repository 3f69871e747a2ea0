// BVIEWSTYLE: how cells or captions are shown (text colour, background, font, alignment), and
// the colour arguments of the grid's calls by name.
//
// A style sets only what it was given; what it leaves unset comes from the next level (a
// column's caption style over the grid's, a column's cell style over the grid's colours and
// font). Columns and the grid copy a style when it is assigned: reading DATAVIEW or CAPTIONVIEW
// gives a new style with what is set now, so a change goes back by assigning it again.
#pragma once

#include <optional>

#include "platform/grid/column.h"
#include "platform/gui/gdi_objects.h"
#include "platform/xbase/value.h"

namespace grid {

class ViewStyle final : public xbase::Object {
 public:
  ViewStyle() = default;
  ViewStyle(std::optional<gui::Color> foreground, std::optional<gui::Brush> background,
            Align alignment = Align::kDefault)
      : foreground(foreground), background(std::move(background)), alignment(alignment) {}
  xbase::Symbol className() const override;

  std::optional<gui::Color> foreground;
  std::optional<gui::Brush> background;
  Align alignment = Align::kDefault;
  std::optional<gui::Font> font;
};

// A colour argument: a COLOR object, a BRUSH's colour, or a number as a packed colour value
// (red in the low byte); nullopt for NIL and anything else.
std::optional<gui::Color> colorArg(const xbase::Value& v);
// A brush argument: a BRUSH (hatch kept), or a colour as colorArg takes it for a solid brush.
std::optional<gui::Brush> brushArg(const xbase::Value& v);
// An alignment code 0-3; other numbers and NIL give the default.
Align alignArg(const xbase::Value& v);
// COLOR and BRUSH objects for reads by name; NIL for nullopt.
xbase::Value colorValue(const std::optional<gui::Color>& c);
xbase::Value brushValue(const std::optional<gui::Brush>& b);
xbase::Value fontValue(const std::optional<gui::Font>& f);

void registerViewStyleClass();

}  // namespace grid
