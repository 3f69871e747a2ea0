/*
 * Carries out the model's canvas calls on a QPainter, turning model colours, pens, brushes,
 * regions and images into Qt's at each call. The base Canvas holds the drawing state; the shape
 * and text methods set what they need of it on the painter just before drawing. The clip works the
 * other way: it is pushed through applyClip as soon as a base call may have changed it. Text is
 * measured and drawn from the metrics and glyph runs kept in fonts.h.
 */
#include "platform/gui/qt/painter_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QRegion>

#include "platform/gui/qt/fonts.h"

namespace gui::qt {
namespace {

QRect toQRect(Rect r) {
  return QRect(r.left, r.top, r.width, r.height);
}

QRegion toQRegion(const Region& region) {
  QRegion q;
  for (const Rect& r : region.rects()) q += toQRect(r);
  return q;
}

QPen toQPen(const Pen& pen) {
  if (pen.style == PenStyle::kNull) return QPen(Qt::NoPen);
  QPen q(toQColor(pen.color));
  // A width of 0 would be Qt's cosmetic pen, which ignores scaling, so the thinnest pen is 1.
  q.setWidth(std::max(1, pen.width));
  switch (pen.style) {
    case PenStyle::kDash:
      q.setStyle(Qt::DashLine);
      break;
    case PenStyle::kDot:
      q.setStyle(Qt::DotLine);
      break;
    case PenStyle::kDashDot:
      q.setStyle(Qt::DashDotLine);
      break;
    default:
      q.setStyle(Qt::SolidLine);
  }
  // Qt's default square cap would lengthen a line by half the pen's width at each end.
  q.setCapStyle(Qt::FlatCap);
  q.setJoinStyle(Qt::MiterJoin);
  return q;
}

QPolygon toQPolygon(std::span<const Point> points) {
  QPolygon q;
  for (const Point& p : points) q << QPoint(p.x, p.y);
  return q;
}

}  // namespace

QColor toQColor(Color c) {
  return QColor(c.red(), c.green(), c.blue());
}

QBrush toQBrush(const Brush& brush) {
  switch (brush.style) {
    case BrushStyle::kNull:
      return QBrush(Qt::NoBrush);
    case BrushStyle::kHatched: {
      static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                    Qt::BDiagPattern, Qt::FDiagPattern,
                                                    Qt::CrossPattern, Qt::DiagCrossPattern};
      // A hatch outside 0-5 is drawn as the first pattern, horizontal lines, and never indexes
      // past the table.
      const int h = brush.hatch >= 0 && brush.hatch < 6 ? brush.hatch : 0;
      return QBrush(toQColor(brush.color), kHatches[h]);
    }
    case BrushStyle::kSolid:
      break;
  }
  return QBrush(toQColor(brush.color));
}

QImage toQImage(const Image& image) {
  if (image.empty()) return {};
  // This QImage only borrows the model's pixels, four bytes each with no padding between rows: a
  // width of 3 means 12 bytes a row.
  QImage q(image.pixels.data(), image.width, image.height, image.width * 4,
           QImage::Format_RGBA8888);
  return q.copy();  // owns its pixels from here on
}

// The painter is held by reference and must outlive the canvas.
PainterCanvas::PainterCanvas(QPainter& painter, Size size) : Canvas(size), painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void PainterCanvas::applyClip() {
  // Each drawn text saves and restores the clip: the painter is told only when it changes.
  if (applied_ && *applied_ == clip()) return;
  // The remembered clip is right only while the painter's clip changes nowhere else; the painter
  // saves in textOut and drawImage are each matched by a restore, which keeps it so.
  applied_ = clip();
  painter_.setClipRegion(toQRegion(clip()));
}

void PainterCanvas::setClip(const Region& region) {
  Canvas::setClip(region);
  applyClip();
}

void PainterCanvas::intersectClip(Rect r) {
  Canvas::intersectClip(r);
  applyClip();
}

void PainterCanvas::excludeClip(Rect r) {
  Canvas::excludeClip(r);
  applyClip();
}

// Only the model's state is saved. The painter needs no save of its own, since restore pushes the
// clip again and the next drawing call sets its own pen, brush or font.
void PainterCanvas::save() {
  Canvas::save();
}

bool PainterCanvas::restore() {
  bool restored = Canvas::restore();
  applyClip();
  return restored;
}

void PainterCanvas::useShapeState() {
  painter_.setPen(toQPen(pen()));
  painter_.setBrush(toQBrush(brush()));
}

void PainterCanvas::line(Point from, Point to) {
  painter_.setPen(toQPen(pen()));
  painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void PainterCanvas::polyline(std::span<const Point> points) {
  painter_.setPen(toQPen(pen()));
  painter_.drawPolyline(toQPolygon(points));
}

// With a one-pixel pen Qt's outline reaches one pixel past the given width: a width of 10 from 0
// is passed as 9 and covers columns 0 to 9.
void PainterCanvas::rectangle(Rect r) {
  useShapeState();
  // The outline lies inside the rectangle, which excludes its right and bottom edges.
  painter_.drawRect(QRect(r.left, r.top, std::max(0, r.width - 1), std::max(0, r.height - 1)));
}

void PainterCanvas::roundRect(Rect r, Size corner) {
  useShapeState();
  // Qt takes radii where `corner` is the whole width and height of the rounding: 8 by 6 becomes 4
  // and 3.
  painter_.drawRoundedRect(
      QRect(r.left, r.top, std::max(0, r.width - 1), std::max(0, r.height - 1)), corner.width / 2.0,
      corner.height / 2.0);
}

void PainterCanvas::ellipse(Rect r) {
  useShapeState();
  painter_.drawEllipse(QRect(r.left, r.top, std::max(0, r.width - 1), std::max(0, r.height - 1)));
}

void PainterCanvas::polygon(std::span<const Point> points, FillMode mode) {
  useShapeState();
  painter_.drawPolygon(toQPolygon(points),
                       mode == FillMode::kWinding ? Qt::WindingFill : Qt::OddEvenFill);
}

// No outline is drawn, so the full width and height are passed, and the brush is the argument, not
// the canvas's current one.
void PainterCanvas::fillRect(Rect r, const Brush& brush) {
  if (brush.isNull()) return;
  painter_.fillRect(toQRect(r), toQBrush(brush));
}

// The width is the same kept advance textOut fills behind opaque text, so measured and painted
// extents agree.
Size PainterCanvas::measure(const Font& font, std::string_view text) const {
  return {textAdvance(font, text), shownFont(font).metrics.height()};
}

// `p` is the top left corner of the text, not its baseline.
void PainterCanvas::textOut(Point p, std::string_view text) {
  const ShownFont& shown = shownFont(font());
  const QFontMetrics& metrics = shown.metrics;
  // Upright text needs no turn, so the painter's state is not saved for it: the font and pen
  // are set before each text and each shape.
  const bool turned = font().escapement != 0;
  if (turned) {
    painter_.save();
    // Escapement counts tenths of a degree: 900 becomes a turn of -90, and the text reads upward.
    // With the origin moved to `p`, the rest draws from 0, 0.
    painter_.translate(p.x, p.y);
    // Escapement turns the text counter-clockwise about its origin; y runs down on the painter.
    painter_.rotate(-font().escapement / 10.0);
    p = {0, 0};
  }
  if (backMode() == BackMode::kOpaque)
    painter_.fillRect(QRect(p.x, p.y, textAdvance(font(), text), metrics.height()),
                      toQColor(backColor()));
  // Compared with the painter's own font, not a remembered one, because the restore after turned
  // text brings back the earlier font.
  if (painter_.font() != shown.font) painter_.setFont(shown.font);
  painter_.setPen(toQColor(textColor()));
  // A top of 20 and an ascent of 12 put the baseline at 32.
  const QPoint baseline(p.x, p.y + metrics.ascent());
  // Runs are kept by font and text alone, so a right-to-left painter, which may order the same
  // text differently, lays it out itself.
  const QList<QGlyphRun>* runs =
      painter_.layoutDirection() != Qt::RightToLeft ? keptGlyphRuns(font(), text) : nullptr;
  if (runs) {
    for (const QGlyphRun& run : *runs) painter_.drawGlyphRun(baseline, run);
  } else {
    painter_.drawText(baseline, QString::fromUtf8(text.data(), qsizetype(text.size())));
  }
  if (turned) painter_.restore();
}

void PainterCanvas::drawImage(const ImageDraw& draw) {
  if (!draw.image || draw.image->empty()) return;
  const QImage image = toQImage(*draw.image);
  // The save confines the smoothing hint to this image; modes other than halftone scale without
  // smoothing.
  painter_.save();
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, draw.mode == StretchMode::kHalftone);
  painter_.drawImage(toQRect(draw.dest), image, toQRect(draw.source));
  painter_.restore();
}

}  // namespace gui::qt
