// The drawing objects: colours, pens, brushes and fonts, and the headless text metric.
//
// Colours are packed as native colour values: red in bits 0-7, green 8-15, blue 16-23. The
// predefined colour numbers 0-7 are black, blue, green, cyan, red, magenta, yellow, white at
// full intensity. Pens, brushes and fonts are small values copied into a canvas's state; held
// from the system's code (PEN, BRUSH, FONT by name) they are shared objects released with their
// last holder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/geometry.h"
#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace gui {

// --- Colours ---

struct Color {
  std::uint32_t value = 0;  // packed: red | green << 8 | blue << 16
  constexpr int red() const { return int(value & 0xFF); }
  constexpr int green() const { return int((value >> 8) & 0xFF); }
  constexpr int blue() const { return int((value >> 16) & 0xFF); }
  constexpr bool operator==(const Color&) const = default;
};

constexpr Color RGB(int r, int g, int b) {
  return {std::uint32_t(r & 0xFF) | std::uint32_t(g & 0xFF) << 8 | std::uint32_t(b & 0xFF) << 16};
}
constexpr int GetRValue(std::uint32_t v) {
  return int(v & 0xFF);
}
constexpr int GetGValue(std::uint32_t v) {
  return int((v >> 8) & 0xFF);
}
constexpr int GetBValue(std::uint32_t v) {
  return int((v >> 16) & 0xFF);
}

// Predefined colour numbers.
constexpr int COLORBLACK = 0;
constexpr int COLORBLUE = 1;
constexpr int COLORGREEN = 2;
constexpr int COLORCYAN = 3;
constexpr int COLORRED = 4;
constexpr int COLORMAGENTA = 5;
constexpr int COLORYELLOW = 6;
constexpr int COLORWHITE = 7;
// The colour of predefined number `n`; numbers outside 0-7 give black.
Color predefinedColor(int n);

// System colours, by their native index. Headless they have fixed values; a back end keeps them.
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
// The system colour of native index `index`; unknown indexes give black.
Color sysColor(int index);

// --- Pens ---

enum class PenStyle { kSolid = 0, kDash = 1, kDot = 2, kDashDot = 3, kNull = 5 };

class Pen : public xbase::Object {
 public:
  Pen() = default;  // black, solid, 1 px
  Pen(Color color, int width = 1, PenStyle style = PenStyle::kSolid)
      : color(color), width(width), style(style) {}
  xbase::Symbol className() const override;
  bool operator==(const Pen& o) const {
    return color == o.color && width == o.width && style == o.style;
  }

  Color color;
  int width = 1;  // pixels; 0 draws 1 px as well
  PenStyle style = PenStyle::kSolid;
};

// --- Brushes ---

enum class BrushStyle { kSolid, kHatched, kNull };
// Hatch patterns of a hatched brush.
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

class Brush : public xbase::Object {
 public:
  Brush() = default;  // white solid
  explicit Brush(Color color, BrushStyle style = BrushStyle::kSolid, int hatch = 0)
      : color(color), style(style), hatch(hatch) {}
  static Brush predefined(int n) { return Brush(predefinedColor(n)); }
  static Brush system(int sysColorIndex) { return Brush(sysColor(sysColorIndex)); }
  static Brush hollow() { return Brush(Color{}, BrushStyle::kNull); }
  xbase::Symbol className() const override;
  bool isNull() const { return style == BrushStyle::kNull; }
  // True when the brush paints pixel (x, y) of the canvas (hatches are 8 px patterns).
  bool paints(int x, int y) const;
  bool operator==(const Brush& o) const {
    return color == o.color && style == o.style &&
           (style != BrushStyle::kHatched || hatch == o.hatch);
  }

  Color color = RGB(255, 255, 255);
  BrushStyle style = BrushStyle::kSolid;
  int hatch = 0;  // HS_* of a hatched brush
};

// --- Fonts ---

constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;

class Font : public xbase::Object {
 public:
  Font() = default;  // the dialog font: "MS Shell Dlg" 8 pt
  Font(std::string face, int pointSize, int weight = FW_NORMAL)
      : face(std::move(face)), pointSize(pointSize), weight(weight) {}
  xbase::Symbol className() const override;

  // The character height in pixels: `pixelHeight` when set, else the point size at 96 dpi
  // (8 pt -> 11 px), at least 1.
  int heightPx() const;
  bool bold() const { return weight >= FW_SEMIBOLD; }
  // The installed family drawn for the face (substituteFamily), and whether all its characters
  // are equally wide.
  std::string family() const;
  bool fixedPitch() const;
  bool operator==(const Font& o) const {
    return face == o.face && pointSize == o.pointSize && pixelHeight == o.pixelHeight &&
           weight == o.weight && italic == o.italic && underline == o.underline &&
           strikeOut == o.strikeOut && escapement == o.escapement;
  }

  std::string face = "MS Shell Dlg";  // as the caller named it; kept unchanged for settings
  int pointSize = 8;
  int pixelHeight = 0;  // character height in pixels; 0: from pointSize
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int escapement = 0;  // text direction in tenths of a degree counter-clockwise (900: upward)
};

// The installed (Debian) family a face name is drawn with: the sans faces -> "Liberation Sans",
// the typewriter faces ("Courier New", "Courier Vel", ...) -> "Liberation Mono", the serif faces
// ("Times New Roman", ...) -> "Liberation Serif"; matched without regard to case. Other faces are
// returned unchanged (they may be installed; the back end falls back to the sans family).
std::string substituteFamily(std::string_view face);
// The family tried when `family` is not installed ("DejaVu Sans", "DejaVu Sans Mono",
// "DejaVu Serif"); empty when there is none.
std::string fallbackFamily(std::string_view family);

// The headless text metric: the size of `text` (UTF-8, one line) in `font`, unrotated. Height is
// the font's pixel height; each character is a fixed fraction of it by its class (narrow,
// wide, capital, digit, ...; 0.6 for every character of a fixed-pitch font), bold one
// twentieth wider, at least 1 px. Widths add up: the width of a text is the sum of its
// characters'. A back end may measure with the real font instead.
Size measureText(const Font& font, std::string_view text);
// The width of one character (a Unicode code point) as measureText counts it.
int charWidth(const Font& font, char32_t c);

// Registers PEN, BRUSH, FONT and COLOR (and BITMAP, ICON: bitmap.h) for calls by name.
//   COLOR(r, g, b) or COLOR(n) with a predefined number; RED, GREEN, BLUE, COLORREF (packed)
//   PEN(colour, style, width): colour a COLOR object, else a predefined number; COLOR, WIDTH,
//        STYLE
//   BRUSH(colour, hatch): colour a COLOR or a predefined number (6: yellow); a hatch number
//        makes it hatched; COLOR
//   FONT(family, pointSize, face): FACENAME, SIZE, HEIGHT, BOLD, ITALIC, UNDERLINE, STRIKEOUT,
//        WEIGHT, ESCAPEMENT (read/write)
void registerGdiClasses();

// The COLOR object of calls by name.
class ColorObject : public xbase::Object {
 public:
  explicit ColorObject(Color c = {}) : color(c) {}
  xbase::Symbol className() const override;
  Color color;
};

// A colour argument of a call by name: a COLOR object, else a number taken as a predefined
// colour number; NIL gives `fallback`.
Color colorFromValue(const xbase::Value& v, Color fallback = {});

// A stored colour: a brush's colour, a COLOR object's colour or a packed number taken as it is;
// none for anything else (NIL included).
std::optional<Color> colorOf(const xbase::Value& v);

}  // namespace gui
