/*
 * Turns drawing calls given with y counted upward into canvas operations, whose y counts down from
 * the top. Setters only store colours and font in the object; each shape or text call hands the
 * stored values to the canvas just before it draws. A setter therefore affects later calls only
 * and must come before the drawing it is meant for.
 */
#include "platform/chart/graphics.h"

#include <cmath>
#include <vector>

#include "platform/gui/image_io.h"

namespace chart {

gui::Color paletteColor(int number) {
  switch (number) {
    case 9:
      return gui::RGB(0, 0, 255);
    case 10:
      return gui::RGB(0, 255, 0);
    case 11:
      return gui::RGB(0, 255, 255);
    case 12:
      return gui::RGB(255, 0, 0);
    case 13:
      return gui::RGB(255, 160, 255);
    case 14:
      return gui::RGB(255, 255, 0);
    case 15:
      return gui::RGB(255, 255, 255);
    default:
      return gui::RGB(0, 0, 0);
  }
}

// The second addition and modulo keep the index within 0 to 5 for zero and negative numbers too: 7
// gives index 0 (colour 9 again), 0 gives index 5 (colour 11).
int entryColor(int i) {
  static const int fills[] = {9, 12, 10, 14, 13, 11};
  return fills[((i - 1) % 6 + 6) % 6];
}

xbase::Symbol Graphics::className() const {
  static const xbase::Symbol name("GRAPHICS");
  return name;
}

void Graphics::paintEraseCanvas() {
  canvas_.fillRect({0, 0, getDeviceWidth(), getDeviceHeight()},
                   gui::Brush(gui::RGB(255, 255, 255)));
}

void Graphics::paintFrameCanvas() {
  canvas_.fillRect({0, 0, getDeviceWidth(), getDeviceHeight()}, gui::Brush(background_));
}

// The average width and the unit have no effect; a weight below 7 gives the normal face.
void Graphics::setStringFont(int family, int /*averageWidth*/, int height, int weight, int /*unit*/,
                             double angle) {
  // Family 32 asks for a proportional sans face by family, not by name.
  font_ = gui::Font(family == 32 ? "Arial" : "Courier New", 8,
                    weight >= 7 ? gui::FW_BOLD : gui::FW_NORMAL);
  // Must stay above zero, because paintString uses it to place the text; a height of zero or less
  // becomes 8.
  font_.pixelHeight = height > 0 ? height : 8;
  // The angle is rounded to whole degrees, and 90 or 450 turns the text while other angles such as
  // 45 or -270 leave it level. Escapement counts tenths of a degree, hence 900.
  upright_ = std::lround(angle) % 360 == 90;
  font_.escapement = upright_ ? 900 : 0;
}

void Graphics::paintRectangle(int x, int y, int width, int height, bool filled) {
  canvas_.setPen(gui::Pen(lineColor_));
  canvas_.setBrush(filled ? gui::Brush(fillColor_) : gui::Brush::hollow());
  // On a surface 100 high, y = 20 and height 40 give a top edge of 100 - 20 - 40 = 40.
  canvas_.rectangle({x, top(y, height), width, height});
}

void Graphics::paintString(int x, int y, std::string_view text) {
  canvas_.setFont(font_);
  canvas_.setTextColor(textColor_);
  canvas_.setBackMode(gui::BackMode::kTransparent);
  // With height 8 on a surface 100 high, text at (10, 5) starts at (10, 87) when level and at (2,
  // 95) when upright.
  const int h = font_.pixelHeight;
  // Text turned upward runs from its origin up, its glyphs' feet to the right of it.
  const gui::Point origin = upright_ ? gui::Point{x - h, getDeviceHeight() - y}
                                     : gui::Point{x, getDeviceHeight() - y - h};
  canvas_.textOut(origin, text);
}

void Graphics::paintEllipseSector(int cx, int cy, int rx, int ry, double start, double end,
                                  bool filled) {
  constexpr double kPi = 3.141592653589793;
  const int H = getDeviceHeight();
  // The centre comes first, so that the polygon closes into a wedge and not into a mere slice of
  // the rim.
  std::vector<gui::Point> points{{cx, H - cy}};
  // Steps of at most one degree; at least one step, since equal angles would otherwise divide by
  // zero below.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(end - start))));
  for (int i = 0; i <= steps; ++i) {
    // Sine for x and cosine for y put 0 degrees at the top and run clockwise: 90 degrees lands at
    // (cx + rx, cy).
    const double a = (start + (end - start) * i / steps) * kPi / 180;
    points.push_back({static_cast<int>(std::lround(cx + rx * std::sin(a))),
                      static_cast<int>(std::lround(H - (cy + ry * std::cos(a))))});
  }
  canvas_.setPen(gui::Pen(lineColor_));
  canvas_.setBrush(filled ? gui::Brush(fillColor_) : gui::Brush::hollow());
  canvas_.polygon(points);
}

void Graphics::paintLine(int x1, int y1, int x2, int y2) {
  canvas_.setPen(gui::Pen(lineColor_));
  const int H = getDeviceHeight();
  canvas_.line({x1, H - y1}, {x2, H - y2});
}

void Graphics::paintBmpDirect(int x, int y, int width, int height, const std::string& file) {
  auto image = gui::readImageFile(file);
  if (!image) return;
  auto shared = std::make_shared<const gui::Image>(std::move(*image));
  gui::ImageDraw draw;
  draw.image = shared;
  draw.name = file;
  draw.dest = {x, top(y, height), width, height};
  draw.source = {0, 0, shared->width, shared->height};
  canvas_.drawImage(draw);
}

}  // namespace chart
