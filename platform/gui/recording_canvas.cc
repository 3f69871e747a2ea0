/*
 * Appends an Op for each drawing or state call instead of painting, so that a reader can go
 * through ops() in call order. add() copies the current state into the new entry and the calling
 * method then fills in its own parameters. Clip, save and restore calls also go to the base
 * canvas, which keeps the state that add() reads.
 */
#include "platform/gui/recording_canvas.h"

namespace gui {

// The pointers lead into ops_, so recording another operation or calling clear() can leave them
// dangling.
std::vector<const Op*> RecordingCanvas::opsOf(OpKind kind) const {
  std::vector<const Op*> out;
  for (const Op& op : ops_)
    if (op.kind == kind) out.push_back(&op);
  return out;
}

// The reference holds only until the next add(), which may move the vector's storage; callers fill
// it in at once.
Op& RecordingCanvas::add(OpKind kind) {
  Op& op = ops_.emplace_back();
  op.kind = kind;
  op.brush = brush();
  op.pen = pen();
  op.font = font();
  op.textColor = textColor();
  op.backColor = backColor();
  op.backMode = backMode();
  op.clip = clip();
  return op;
}

void RecordingCanvas::setClip(const Region& region) {
  // The base changes the clip first, so the entry holds the resulting region, not the one before.
  Canvas::setClip(region);
  add(OpKind::kClip);
}

void RecordingCanvas::intersectClip(Rect r) {
  Canvas::intersectClip(r);
  add(OpKind::kClip).rect = r;
}

void RecordingCanvas::excludeClip(Rect r) {
  Canvas::excludeClip(r);
  add(OpKind::kClip).rect = r;
}

void RecordingCanvas::save() {
  Canvas::save();
  add(OpKind::kSave);
}

bool RecordingCanvas::restore() {
  const bool ok = Canvas::restore();
  // A failed restore leaves no entry; a successful one is recorded with the state already brought
  // back.
  if (ok) add(OpKind::kRestore);
  return ok;
}

void RecordingCanvas::line(Point from, Point to) {
  add(OpKind::kLine).points = {from, to};
}

void RecordingCanvas::polyline(std::span<const Point> points) {
  add(OpKind::kPolyline).points.assign(points.begin(), points.end());
}

void RecordingCanvas::rectangle(Rect r) {
  add(OpKind::kRectangle).rect = r;
}

void RecordingCanvas::roundRect(Rect r, Size corner) {
  Op& op = add(OpKind::kRoundRect);
  op.rect = r;
  op.corner = corner;
}

void RecordingCanvas::ellipse(Rect r) {
  add(OpKind::kEllipse).rect = r;
}

void RecordingCanvas::polygon(std::span<const Point> points, FillMode mode) {
  Op& op = add(OpKind::kPolygon);
  op.points.assign(points.begin(), points.end());
  op.flags = unsigned(mode);
}

void RecordingCanvas::fillRect(Rect r, const Brush& brush) {
  Op& op = add(OpKind::kFillRect);
  op.rect = r;
  // Replaces the current brush that add() stored.
  op.brush = brush;
}

void RecordingCanvas::frameRect(Rect r, const Brush& brush) {
  Op& op = add(OpKind::kFrameRect);
  op.rect = r;
  op.brush = brush;
}

void RecordingCanvas::fillRegion(const Region& region, const Brush& brush) {
  Op& op = add(OpKind::kFillRegion);
  // Keeps only the bounding box, not the region's separate rectangles.
  op.rect = region.bounds();
  op.brush = brush;
}

void RecordingCanvas::drawEdge(Rect& r, unsigned edge, unsigned flags) {
  Op& op = add(OpKind::kEdge);
  // Records the rectangle as passed in, before BF_ADJUST shrinks the caller's to the interior for
  // what it draws next.
  op.rect = r;
  op.flags = edge;
  op.state = flags;
  if (flags & BF_ADJUST) r = edgeInterior(r, edge, flags);
}

void RecordingCanvas::drawFrameControl(Rect r, unsigned type, unsigned state) {
  Op& op = add(OpKind::kFrameControl);
  op.rect = r;
  op.flags = type;
  op.state = state;
}

void RecordingCanvas::drawFocusRect(Rect r) {
  add(OpKind::kFocusRect).rect = r;
}

void RecordingCanvas::textOut(Point p, std::string_view text) {
  Op& op = add(OpKind::kTextOut);
  op.points = {p};
  op.text = text;
}

int RecordingCanvas::drawText(Rect& r, std::string_view text, unsigned format) {
  // A measuring call draws nothing, so it leaves no entry and goes to the base.
  if (format & DT_CALCRECT) return Canvas::drawText(r, text, format);
  Op& op = add(OpKind::kDrawText);
  op.rect = r;
  op.text = text;
  op.flags = format;
  op.lines = layoutText(r, text, format);
  // The height of an empty string serves as the line height: three lines at 16 return 48.
  return int(op.lines.size()) * measure(font(), "").height;
}

void RecordingCanvas::drawImage(const ImageDraw& draw) {
  Op& op = add(OpKind::kImage);
  op.rect = draw.dest;
  op.source = draw.source;
  op.image = draw.name;
  // Only name and size are kept, no pixels; a null image leaves the size at its default.
  if (draw.image) op.imageSize = {draw.image->width, draw.image->height};
  op.stretch = draw.mode;
  op.transparent = draw.transparent;
}

}  // namespace gui
