/*
 * Turns drawing calls into RGBA bytes, deciding pixel by pixel. Lines, fills and text end in
 * plot(), which drops what lies off the surface or outside the clip and writes the rest opaque;
 * drawImage() writes bytes itself and so makes the same visible() test first. Rectangles, rounded
 * rectangles and ellipses share shape(), and polygon() outlines through line(). Pen, brush, font
 * and clip are read from the base canvas at the time of the call, so they must be set beforehand.
 */
#include "platform/gui/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/xbase/codepage.h"

namespace gui {
namespace {

// True when pixel (x, y)'s centre lies in `r` with its corners rounded by ellipses of `corner`.
bool insideRounded(Rect r, Size corner, int x, int y) {
  if (!r.contains({x, y})) return false;
  // A corner is given as the full width and height of its ellipse, so half of it is the radius,
  // held to half the rectangle. A zero radius returns early, which also keeps the divisions below
  // from dividing by zero.
  const double rx = std::min(corner.width, r.width) / 2.0;
  const double ry = std::min(corner.height, r.height) / 2.0;
  if (rx <= 0 || ry <= 0) return true;
  const double px = x + 0.5, py = y + 0.5;
  // Distance into the corner zone; inside the straight parts the pixel is in.
  const double cx = px < r.left + rx ? r.left + rx : px > r.right() - rx ? r.right() - rx : px;
  const double cy = py < r.top + ry ? r.top + ry : py > r.bottom() - ry ? r.bottom() - ry : py;
  // In a 10 by 10 ellipse, pixel (0, 0) gives -0.9 and -0.9, sum 1.62, outside; pixel (1, 1) gives
  // -0.7 and -0.7, sum 0.98, inside.
  const double dx = (px - cx) / rx, dy = (py - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// Steps are pixels walked along the line, not its length, and start again at 0 with each line()
// call. A dash-dot period of 12 is 6 on, 2 off, 1 on, 3 off.
bool dashOn(PenStyle style, int step) {
  switch (style) {
    case PenStyle::kDash:
      return step % 8 < 6;
    case PenStyle::kDot:
      return step % 2 == 0;
    case PenStyle::kDashDot:
      return step % 12 < 6 || step % 12 == 8;
    default:
      return true;
  }
}

}  // namespace

RasterCanvas::RasterCanvas(Size size, Color background)
    : Canvas(size),
      image_(size.width, size.height,
             std::uint32_t(background.red()) << 24 | std::uint32_t(background.green()) << 16 |
                 std::uint32_t(background.blue()) << 8 | 0xFF) {}

Color RasterCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return {};
  const std::uint8_t* p = image_.at(x, y);
  return RGB(p[0], p[1], p[2]);
}

// The bounds test comes first because callers index the image on a true result. A clip of one
// rectangle is answered without the general region test.
bool RasterCanvas::visible(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return false;
  const auto& rects = clip().rects();
  if (rects.size() == 1) return rects[0].contains({x, y});
  return clip().contains({x, y});
}

void RasterCanvas::plot(int x, int y, Color c) {
  if (!visible(x, y)) return;
  std::uint8_t* p = image_.at(x, y);
  p[0] = std::uint8_t(c.red());
  p[1] = std::uint8_t(c.green());
  p[2] = std::uint8_t(c.blue());
  p[3] = 255;
}

void RasterCanvas::line(Point from, Point to) {
  const Pen& p = pen();
  if (p.style == PenStyle::kNull) return;
  // Each step stamps a square of the pen's width. An even width reaches one pixel further right
  // and down: width 4 covers -1 to +2.
  const int width = std::max(1, p.width), before = (width - 1) / 2;
  // Bresenham; the last point is not drawn.
  int x = from.x, y = from.y;
  const int dx = std::abs(to.x - x), dy = -std::abs(to.y - y);
  const int sx = x < to.x ? 1 : -1, sy = y < to.y ? 1 : -1;
  int err = dx + dy;
  for (int step = 0; x != to.x || y != to.y; ++step) {
    if (dashOn(p.style, step))
      for (int oy = 0; oy < width; ++oy)
        for (int ox = 0; ox < width; ++ox) plot(x - before + ox, y - before + oy, p.color);
    // Both tests use the error from before either update, so one step can move diagonally. From
    // (0, 0) to (4, 2) the pixels are (0, 0), (1, 1), (2, 1), (3, 2).
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
}

void RasterCanvas::fillRect(Rect r, const Brush& brush) {
  // The clip's bounds only shorten the loops; plot() still tests each pixel, as a region may have
  // holes.
  const Rect area =
      intersection(r, intersection(clip().bounds(), {0, 0, image_.width, image_.height}));
  for (int y = area.top; y < area.bottom(); ++y)
    for (int x = area.left; x < area.right(); ++x)
      if (brush.paints(x, y)) plot(x, y, brush.color);
}

void RasterCanvas::shape(Rect r, Size corner) {
  const Pen& p = pen();
  const int w = p.style == PenStyle::kNull ? 0 : std::max(1, p.width);
  // The outline lies wholly inside r. The corner shrinks by twice the pen width because it is a
  // diameter: a 10 by 10 ellipse with pen 2 leaves a 6 by 6 ellipse for the brush. Dash styles are
  // outlined solid here.
  const Rect inner{r.left + w, r.top + w, r.width - 2 * w, r.height - 2 * w};
  const Size innerCorner{std::max(0, corner.width - 2 * w), std::max(0, corner.height - 2 * w)};
  const Rect area = intersection(r, {0, 0, image_.width, image_.height});
  const Brush& b = brush();
  for (int y = area.top; y < area.bottom(); ++y) {
    for (int x = area.left; x < area.right(); ++x) {
      if (!insideRounded(r, corner, x, y)) continue;
      if (w > 0 && !insideRounded(inner, innerCorner, x, y))
        plot(x, y, p.color);
      else if (b.paints(x, y))
        plot(x, y, b.color);
    }
  }
}

void RasterCanvas::rectangle(Rect r) {
  shape(r, {});
}

void RasterCanvas::roundRect(Rect r, Size corner) {
  shape(r, corner);
}

void RasterCanvas::ellipse(Rect r) {
  shape(r, r.size());
}

void RasterCanvas::polygon(std::span<const Point> points, FillMode mode) {
  if (points.size() < 2) return;
  int top = points[0].y, bottom = points[0].y;
  for (Point p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  top = std::max(top, 0);
  bottom = std::min(bottom, image_.height);
  const Brush& b = brush();
  struct Crossing {
    double x;
    int dir;
  };
  std::vector<Crossing> crossings;
  for (int y = top; y < bottom; ++y) {
    // Crossings of the scan line through the pixel centres with each edge.
    const double cy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point a = points[i], c = points[(i + 1) % points.size()];
      // Skips edges with both ends on one side of the scan line, horizontal ones included, so the
      // division below never has a zero divisor.
      if ((a.y <= cy) == (c.y <= cy)) continue;
      // For the edge (0, 0) to (10, 4) in row 1, cy is 1.5 and the crossing is at x = 3.75,
      // direction 1.
      crossings.push_back({a.x + (cy - a.y) * (c.x - a.x) / double(c.y - a.y), c.y > a.y ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].dir;
      // With directions 1, 1, -1, -1 the winding sums are 1, 2, 1 and all three spans fill;
      // alternate mode leaves out the middle one.
      const bool in = mode == FillMode::kWinding ? winding != 0 : i % 2 == 0;
      if (!in) continue;
      // Starts at the first pixel whose centre is at or past the left crossing, 4 for 3.75, and
      // stops before the right one, so neighbouring spans share no pixel.
      for (int x = int(std::ceil(crossings[i].x - 0.5)); x + 0.5 < crossings[i + 1].x; ++x)
        if (b.paints(x, y)) plot(x, y, b.color);
    }
  }
  // The outline goes over the fill. Each edge leaves out its end point, which the next edge draws
  // as its start; the modulo closes the figure.
  for (std::size_t i = 0; i < points.size(); ++i) line(points[i], points[(i + 1) % points.size()]);
}

void RasterCanvas::textOut(Point p, std::string_view text) {
  const Font& f = font();
  const Size extent = measure(f, text);
  const int h = extent.height;
  // Along the text (u) and down from its top (v), turned to the nearest quarter turn.
  const int quarter = ((f.escapement % 3600 + 3600) % 3600 + 450) / 900 % 4;
  // Ranges are half-open. The -1 in the turned cases puts the first pixel just beside p: at
  // quarter 1 the text runs upward from row p.y - 1. An escapement of -900 wraps to 2700 and gives
  // quarter 3.
  auto fillUV = [&](int u0, int v0, int u1, int v1, Color c) {
    for (int v = v0; v < v1; ++v)
      for (int u = u0; u < u1; ++u) {
        switch (quarter) {
          case 0:
            plot(p.x + u, p.y + v, c);
            break;
          case 1:
            plot(p.x + v, p.y - 1 - u, c);
            break;
          case 2:
            plot(p.x - 1 - u, p.y - 1 - v, c);
            break;
          default:
            plot(p.x - 1 - v, p.y + u, c);
            break;
        }
      }
  };
  if (backMode() == BackMode::kOpaque) fillUV(0, 0, extent.width, h, backColor());
  int u = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // nextChar() moves pos past the character, which is why the loop has no increment.
    const char32_t c = xbase::nextChar(text, pos);
    const int w = charWidth(f, c);
    if (c != U' ') {
      const int inset = w >= 3 ? 1 : 0;
      // At height 16 and width 8 the box covers rows 4 to 12 and 6 columns, the inset leaving a
      // gap between neighbours.
      fillUV(u + inset, h / 4, u + w - inset, h - std::max(1, h / 5), textColor());
    }
    u += w;
  }
  if (f.underline) fillUV(0, h - 1, extent.width, h, textColor());
  if (f.strikeOut) fillUV(0, h / 2, extent.width, h / 2 + 1, textColor());
}

void RasterCanvas::drawImage(const ImageDraw& draw) {
  if (!draw.image || draw.image->empty() || draw.dest.width <= 0 || draw.dest.height <= 0) return;
  const Image& src = *draw.image;
  const Rect s = intersection(draw.source, {0, 0, src.width, src.height});
  if (s.width <= 0) return;
  const Rect d = draw.dest;
  const Rect area = intersection(d, {0, 0, image_.width, image_.height});
  for (int y = area.top; y < area.bottom(); ++y) {
    // The source pixel under the destination pixel's centre.
    const int sy = s.top + int((std::int64_t(2 * (y - d.top) + 1) * s.height) / (2 * d.height));
    for (int x = area.left; x < area.right(); ++x) {
      if (!visible(x, y)) continue;
      // Doubling keeps the half-pixel centre in integers: 2 source columns over 4 give 0, 0, 1, 1.
      // The result stays below s.width, and the product is 64-bit against overflow.
      const int sx = s.left + int((std::int64_t(2 * (x - d.left) + 1) * s.width) / (2 * d.width));
      const std::uint8_t* sp = src.at(sx, sy);
      std::uint8_t* dp = image_.at(x, y);
      if (draw.transparent) {
        blendPixel(dp, sp);
      } else {
        dp[0] = sp[0], dp[1] = sp[1], dp[2] = sp[2], dp[3] = 255;
      }
    }
  }
}

}  // namespace gui
