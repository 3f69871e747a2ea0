/*
 * Turns colour numbers, brush patterns and fonts into the concrete values drawing and layout need,
 * without asking a real font or screen. A face name passes through one substitution table, which
 * settles both the family drawn and whether its characters are equally wide. Pitch, boldness and
 * pixel height then fix each character's width, by one formula shared by single characters and
 * whole texts. The last pitch answer and the last set of ASCII widths are kept per thread, so no
 * locking is needed. The registration at the end makes the same objects available to calls by name
 * and converts their loosely typed arguments.
 */
#include "platform/gui/gdi_objects.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/xbase/class_registry.h"
#include "platform/xbase/codepage.h"

namespace gui {
namespace {

// The lookup raises only the requested face to upper case, so an entry holding a lower-case letter
// in `face` would never match.
struct Substitute {
  const char* face;  // upper case
  const char* family;
};
constexpr const char* kSans = "Liberation Sans";
constexpr const char* kMono = "Liberation Mono";
constexpr const char* kSerif = "Liberation Serif";
constexpr Substitute kSubstitutes[] = {
    {"MS SANS SERIF", kSans}, {"MICROSOFT SANS SERIF", kSans},
    {"MS SHELL DLG", kSans},  {"MS SHELL DLG 2", kSans},
    {"ARIAL", kSans},         {"HELVETICA", kSans},
    {"TAHOMA", kSans},        {"VERDANA", kSans},
    {"SEGOE UI", kSans},      {"SYSTEM", kSans},
    {"COURIER NEW", kMono},   {"COURIER VEL", kMono},
    {"COURIER", kMono},       {"LUCIDA CONSOLE", kMono},
    {"FIXEDSYS", kMono},      {"TERMINAL", kMono},
    {"CONSOLAS", kMono},      {"TIMES NEW ROMAN", kSerif},
    {"TIMES", kSerif},        {"MS SERIF", kSerif},
    {"GEORGIA", kSerif},
};

// Character widths of the headless metric in twentieths of the pixel height.
int widthUnits(char32_t c) {
  // Lower-case letters in none of these sets, digits and everything beyond ASCII count 11 units.
  static constexpr std::string_view kNarrow = "ijlI.,;:'!|`";
  static constexpr std::string_view kSlim = "ftr()[]{}/\\-\"";
  static constexpr std::string_view kWide = "mwMW@%";
  // Tested before the narrowing to char: U+0149 would otherwise be cut to 0x49 and measured as a
  // capital I.
  if (c < 128) {
    const char a = char(c);
    if (c == ' ') return 6;
    if (kNarrow.find(a) != std::string_view::npos) return 5;
    if (kSlim.find(a) != std::string_view::npos) return 7;
    if (kWide.find(a) != std::string_view::npos) return 17;
    if (a >= 'A' && a <= 'Z') return 13;
  }
  return 11;
}

}  // namespace

Color predefinedColor(int n) {
  static constexpr std::array<Color, 8> kColors = {
      RGB(0, 0, 0),   RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
      RGB(255, 0, 0), RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255)};
  return n >= 0 && n < int(kColors.size()) ? kColors[std::size_t(n)] : Color{};
}

Color sysColor(int index) {
  switch (index) {
    case COLOR_ACTIVECAPTION:
      return RGB(153, 180, 209);
    case COLOR_WINDOW:
    case COLOR_BTNHIGHLIGHT:
      return RGB(255, 255, 255);
    case COLOR_BTNFACE:
      return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
      return RGB(160, 160, 160);
    case COLOR_GRAYTEXT:
      return RGB(109, 109, 109);
    case COLOR_3DDKSHADOW:
      return RGB(105, 105, 105);
    case COLOR_3DLIGHT:
      return RGB(227, 227, 227);
    default:  // window text, caption text, button text
      return RGB(0, 0, 0);
  }
}

xbase::Symbol Pen::className() const {
  static const xbase::Symbol name("PEN");
  return name;
}

xbase::Symbol Brush::className() const {
  static const xbase::Symbol name("BRUSH");
  return name;
}

bool Brush::paints(int x, int y) const {
  if (style == BrushStyle::kNull) return false;
  if (style == BrushStyle::kSolid) return true;
  // The remainder of a negative number is negative in C++, so 8 is added and the remainder taken
  // again: x = -3 gives -3, then 5. The pattern thus runs on unbroken across the canvas origin.
  const int px = ((x % 8) + 8) % 8, py = ((y % 8) + 8) % 8;
  switch (hatch) {
    case HS_HORIZONTAL:
      return py == 0;
    case HS_VERTICAL:
      return px == 0;
    case HS_FDIAGONAL:
      return px == py;
    // With y counted downward, px == 7 - py rises to the right, while px == py falls to the right.
    case HS_BDIAGONAL:
      return px == 7 - py;
    case HS_CROSS:
      return px == 0 || py == 0;
    // HS_DIAGCROSS, and every hatch number without a case of its own, draws both diagonals.
    default:
      return px == py || px == 7 - py;
  }
}

xbase::Symbol Font::className() const {
  static const xbase::Symbol name("FONT");
  return name;
}

int Font::heightPx() const {
  if (pixelHeight > 0) return pixelHeight;
  // Adding 36, half the divisor, rounds to the nearest pixel: 8 pt gives 804 / 72 = 11, 10 pt
  // gives 996 / 72 = 13. The lower bound covers point sizes of zero or less.
  return std::max(1, (pointSize * 96 + 36) / 72);
}

std::string Font::family() const {
  return substituteFamily(face);
}

namespace {

// The substitute for `face` compared without regard to case, without building strings: text
// measuring asks for every cell it lays out.
const Substitute* substituteOf(std::string_view face) {
  for (const Substitute& s : kSubstitutes) {
    std::string_view name(s.face);
    // Equal lengths keep face[i] within bounds in the loop below, and stop a name matching on its
    // beginning alone, such as COURIER against COURIER NEW.
    if (name.size() != face.size()) continue;
    std::size_t i = 0;
    while (i < name.size() && std::toupper(static_cast<unsigned char>(face[i])) == name[i]) ++i;
    if (i == name.size()) return &s;
  }
  return nullptr;
}

}  // namespace

bool Font::fixedPitch() const {
  // A page of cells asks for the same few faces again and again.
  thread_local std::string lastFace;
  thread_local bool lastFixed = false;
  // An empty lastFace means nothing has been remembered yet, so an empty face is worked out each
  // time.
  if (face == lastFace && !lastFace.empty()) return lastFixed;
  const Substitute* s = substituteOf(face);
  // A face outside the table counts as fixed only when it is spelled exactly like kMono; this
  // comparison does respect case.
  lastFixed = s ? std::string_view(s->family) == kMono : face == kMono;
  lastFace = face;
  return lastFixed;
}

std::string substituteFamily(std::string_view face) {
  const Substitute* s = substituteOf(face);
  return s ? std::string(s->family) : std::string(face);
}

std::string fallbackFamily(std::string_view family) {
  // Expects a family as substituteFamily returns it, not a face name: "Arial" itself gives an
  // empty result.
  if (family == kSans) return "DejaVu Sans";
  if (family == kMono) return "DejaVu Sans Mono";
  if (family == kSerif) return "DejaVu Serif";
  return {};
}

namespace {
int widthOf(char32_t c, bool fixed, int extra, int height) {
  // Adding 10 rounds to the nearest pixel. At 11 px high a capital A takes (13 * 11 + 10) / 20 =
  // 7, in bold (14 * 11 + 10) / 20 = 8.
  return std::max(1, (((fixed ? 12 : widthUnits(c)) + extra) * height + 10) / 20);
}
}  // namespace

int charWidth(const Font& font, char32_t c) {
  return widthOf(c, font.fixedPitch(), font.bold() ? 1 : 0, font.heightPx());
}

Size measureText(const Font& font, std::string_view text) {
  const bool fixed = font.fixedPitch();
  const int extra = font.bold() ? 1 : 0, height = font.heightPx();
  // The ASCII widths of the metric last asked for: a painted page measures thousands of
  // characters in one or two fonts.
  thread_local struct {
    bool fixed = false;
    // No font yields -1, so the first call on each thread always fills the table.
    int extra = -1;
    int height = -1;
    std::array<int, 128> width{};
  } ascii;
  // The key holds all that widthOf depends on besides the character, so different faces of equal
  // pitch, boldness and height share the table. A new input to widthOf must join this key.
  if (ascii.fixed != fixed || ascii.extra != extra || ascii.height != height) {
    for (char32_t c = 0; c < 128; ++c) ascii.width[c] = widthOf(c, fixed, extra, height);
    ascii.fixed = fixed;
    ascii.extra = extra;
    ascii.height = height;
  }
  int width = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      width += ascii.width[byte];
      ++pos;
    } else {
      // The loop has no step of its own here and relies on nextChar moving pos past the character.
      width += widthOf(xbase::nextChar(text, pos), fixed, extra, height);
    }
  }
  return {width, height};
}

xbase::Symbol ColorObject::className() const {
  static const xbase::Symbol name("COLOR");
  return name;
}

Color colorFromValue(const xbase::Value& v, Color fallback) {
  if (auto* c = v.objectAs<ColorObject>()) return c->color;
  if (v.isNumber()) return predefinedColor(int(v.asNumber()));
  return fallback;
}

// Numbers mean something else here than in colorFromValue: 255 is packed full red, whereas there
// it lies outside 0-7 and gives black.
std::optional<Color> colorOf(const xbase::Value& v) {
  if (auto* b = v.objectAs<Brush>()) return b->color;
  if (auto* c = v.objectAs<ColorObject>()) return c->color;
  if (v.isNumber()) return Color{static_cast<std::uint32_t>(v.asNumber())};
  return std::nullopt;
}

void registerGdiClasses() {
  using xbase::defineClass;
  using xbase::Value;
  defineClass<ColorObject>("COLOR")
      .factory([](Value r, Value g, Value b) {
        // One non-NIL value among green and blue selects the component form, with NIL parts as 0.
        // So COLOR(4) is the predefined red, but COLOR(4, 0, 0) is nearly black.
        if (!g.isNil() || !b.isNil())
          return std::make_shared<ColorObject>(RGB(int(r.isNil() ? 0 : r.asNumber()),
                                                   int(g.isNil() ? 0 : g.asNumber()),
                                                   int(b.isNil() ? 0 : b.asNumber())));
        return std::make_shared<ColorObject>(r.isNil() ? Color{}
                                                       : predefinedColor(int(r.asNumber())));
      })
      .access("RED", [](ColorObject& c) { return double(c.color.red()); })
      .access("GREEN", [](ColorObject& c) { return double(c.color.green()); })
      .access("BLUE", [](ColorObject& c) { return double(c.color.blue()); })
      .access("COLORREF", [](ColorObject& c) { return double(c.color.value); })
      .assign("COLORREF", [](ColorObject& c, std::uint32_t v) { c.color.value = v & 0xFFFFFF; });
  defineClass<Pen>("PEN")
      .factory([](Value colour, int style, int width) {
        // PenStyle has no value 4, so 5 is picked out first and the rest clamped: 4 becomes
        // dash-dot, a negative number solid.
        return std::make_shared<Pen>(
            colorFromValue(colour), width,
            style == 5 ? PenStyle::kNull : PenStyle(std::clamp(style, 0, 3)));
      })
      .access("COLOR", [](Pen& p) { return double(p.color.value); })
      .property("WIDTH", &Pen::width)
      .access("STYLE", [](Pen& p) { return double(p.style); });
  defineClass<Brush>("BRUSH")
      .factory([](Value colour, Value hatch) {
        // Hatch 0 is HS_HORIZONTAL, so only NIL can stand for a solid brush. A NIL colour gives
        // black here, not the white of a default Brush.
        if (hatch.isNil()) return std::make_shared<Brush>(colorFromValue(colour));
        return std::make_shared<Brush>(colorFromValue(colour), BrushStyle::kHatched,
                                       int(hatch.asNumber()));
      })
      .access("COLOR", [](Brush& b) { return double(b.color.value); });
  // Setting HEIGHT above 0 overrides SIZE, as heightPx prefers it. BOLD reads true from weight 600
  // up, but assigning it stores 700 or 400, so the exact weight is lost.
  defineClass<Font>("FONT")
      .factory([](int /*family*/, int pointSize, std::string face) {
        // An empty face or a size of zero or less keeps the default of the dialog font; the family
        // number is ignored.
        auto font = std::make_shared<Font>();
        if (!face.empty()) font->face = face;
        if (pointSize > 0) font->pointSize = pointSize;
        return font;
      })
      .property("FACENAME", &Font::face)
      .property("SIZE", &Font::pointSize)
      .property("HEIGHT", &Font::pixelHeight)
      .property("WEIGHT", &Font::weight)
      .property("ITALIC", &Font::italic)
      .property("UNDERLINE", &Font::underline)
      .property("STRIKEOUT", &Font::strikeOut)
      .property("ESCAPEMENT", &Font::escapement)
      .access("BOLD", &Font::bold)
      .assign("BOLD", [](Font& f, bool on) { f.weight = on ? FW_BOLD : FW_NORMAL; });
}

}  // namespace gui
