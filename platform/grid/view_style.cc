/*
 * Converts values passed by name into optional colours, brushes and alignments, and turns them
 * back into objects on reading, so that an argument that does not convert leaves its property
 * unset.
 */
#include "platform/grid/view_style.h"

#include <memory>

#include "platform/xbase/class_registry.h"

namespace grid {

xbase::Symbol ViewStyle::className() const {
  static const xbase::Symbol name("BVIEWSTYLE");
  return name;
}

// Only a plain number is cut to its low 24 bits: 0x020000FF becomes 0x0000FF. Colours taken from
// objects pass through unchanged.
std::optional<gui::Color> colorArg(const xbase::Value& v) {
  auto c = gui::colorOf(v);
  if (c && v.isNumber()) c->value &= 0xFFFFFF;
  return c;
}

// The brush test must come first, since colorArg also accepts a brush but would reduce it to its
// colour.
std::optional<gui::Brush> brushArg(const xbase::Value& v) {
  if (auto* b = v.objectAs<gui::Brush>()) return *b;
  if (auto c = colorArg(v)) return gui::Brush(*c);
  return std::nullopt;
}

// The range is checked before the cast, so no undefined Align value gets through: 3 centres, 4 or
// -1 gives the default.
Align alignArg(const xbase::Value& v) {
  int code = v.isNumber() ? int(v.asNumber()) : 0;
  return code >= 0 && code <= 3 ? Align(code) : Align::kDefault;
}

xbase::Value colorValue(const std::optional<gui::Color>& c) {
  return c ? xbase::Value(std::make_shared<gui::ColorObject>(*c)) : xbase::Value();
}

// The result is a copy, so changing it leaves the style as it was until it is assigned back.
xbase::Value brushValue(const std::optional<gui::Brush>& b) {
  return b ? xbase::Value(std::make_shared<gui::Brush>(*b)) : xbase::Value();
}

xbase::Value fontValue(const std::optional<gui::Font>& f) {
  return f ? xbase::Value(std::make_shared<gui::Font>(*f)) : xbase::Value();
}

void registerViewStyleClass() {
  using xbase::Value;
  xbase::defineClass<ViewStyle>("BVIEWSTYLE")
      .factory([](Value foreground, Value background, Value alignment) {
        // The font is no constructor argument; it stays unset until FONT is assigned.
        return std::make_shared<ViewStyle>(colorArg(foreground), brushArg(background),
                                           alignArg(alignment));
      })
      .access("FOREGROUND", [](ViewStyle& s) { return colorValue(s.foreground); })
      .assign("FOREGROUND", [](ViewStyle& s, Value v) { s.foreground = colorArg(v); })
      .access("BACKGROUND", [](ViewStyle& s) { return brushValue(s.background); })
      .assign("BACKGROUND", [](ViewStyle& s, Value v) { s.background = brushArg(v); })
      .access("ALIGNMENT", [](ViewStyle& s) { return int(s.alignment); })
      .assign("ALIGNMENT", [](ViewStyle& s, Value v) { s.alignment = alignArg(v); })
      .access("FONT", [](ViewStyle& s) { return fontValue(s.font); })
      .assign("FONT", [](ViewStyle& s, gui::Font* f) {
        // The font is copied, so the style does not depend on the caller's object; null clears it.
        s.font = f ? std::optional<gui::Font>(*f) : std::nullopt;
      });
}

}  // namespace grid
