// A canvas that draws on a QPainter: windows on the screen, grabs, and printed pages. The
// drawing state (pen, brush, font, colours, clip) is the model's; each primitive hands it to the
// painter as it draws. Text is measured with the real font.
#pragma once

#include <QPainter>
#include <optional>

#include "platform/gui/canvas.h"

namespace gui::qt {

class PainterCanvas : public Canvas {
 public:
  // Draws through `painter` (not owned, active for the canvas's life) on a surface of `size`.
  PainterCanvas(QPainter& painter, Size size);

  void setClip(const Region& region) override;
  void intersectClip(Rect r) override;
  void excludeClip(Rect r) override;
  void save() override;
  bool restore() override;

  void line(Point from, Point to) override;
  void polyline(std::span<const Point> points) override;
  void rectangle(Rect r) override;
  void roundRect(Rect r, Size corner) override;
  void ellipse(Rect r) override;
  void polygon(std::span<const Point> points, FillMode mode) override;
  void fillRect(Rect r, const Brush& brush) override;
  Size measure(const Font& font, std::string_view text) const override;
  void textOut(Point p, std::string_view text) override;
  void drawImage(const ImageDraw& draw) override;

 private:
  void applyClip();
  // Sets the painter's pen and brush from the state (a null brush: no fill).
  void useShapeState();

  QPainter& painter_;
  std::optional<Region> applied_;  // the clip the painter has
};

QColor toQColor(Color c);
QBrush toQBrush(const Brush& brush);
QImage toQImage(const Image& image);

}  // namespace gui::qt
