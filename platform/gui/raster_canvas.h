// A canvas that paints into an RGBA image with a small software rasteriser: lines (pen width and
// dashes), rectangles, rounded rectangles, ellipses, polygons (alternate and winding fill),
// hatched brushes, pictures (nearest-pixel stretching; icons blended by alpha), clipping. Text
// is drawn as one box per visible character in the headless metric, turned by the font's
// escapement to the nearest quarter turn, so layouts can be compared by pixel without fonts.
// It is also the memory canvas: draw into it, then take image() as a bitmap.
#pragma once

#include "platform/gui/canvas.h"

namespace gui {

class RasterCanvas : public Canvas {
 public:
  // A surface of `size` filled with `background`, opaque.
  explicit RasterCanvas(Size size, Color background = RGB(255, 255, 255));

  const Image& image() const { return image_; }
  // The colour at (x, y); black outside the surface.
  Color pixel(int x, int y) const;

  void line(Point from, Point to) override;
  void rectangle(Rect r) override;
  void roundRect(Rect r, Size corner) override;
  void ellipse(Rect r) override;
  void polygon(std::span<const Point> points, FillMode mode) override;
  void fillRect(Rect r, const Brush& brush) override;
  void textOut(Point p, std::string_view text) override;
  void drawImage(const ImageDraw& draw) override;

 private:
  bool visible(int x, int y) const;
  void plot(int x, int y, Color c);
  // A shape (rounded rectangle; an ellipse when the corners are the whole size): the interior
  // with the brush, then an outline of the pen's width.
  void shape(Rect r, Size corner);

  Image image_;
};

}  // namespace gui
