// A canvas that draws nothing and records every operation with its parameters and the state it
// was made in, for tests to assert on. The composite primitives (edges, frame controls, focus
// rectangles, DrawText) are recorded as one operation each, with DrawText's layout.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/canvas.h"

namespace gui {

enum class OpKind {
  kLine,
  kPolyline,
  kRectangle,
  kRoundRect,
  kEllipse,
  kPolygon,
  kFillRect,
  kFrameRect,
  kFillRegion,
  kEdge,
  kFrameControl,
  kFocusRect,
  kTextOut,
  kDrawText,
  kImage,
  kSave,
  kRestore,
  kClip,
};

struct Op {
  OpKind kind = OpKind::kLine;
  Rect rect;                  // the rectangle named (DrawText: the layout box; image: destination)
  std::vector<Point> points;  // line: from, to; polyline, polygon: the vertices; text: origin
  std::string text;
  unsigned flags = 0;  // DT_* format, BDR_* edge, DFC_* type, FillMode of a polygon
  unsigned state = 0;  // BF_* of an edge, DFCS_* of a frame control
  Size corner;         // round rectangle
  Brush brush;         // the given brush of fills, else the current one
  Pen pen;
  Font font;
  Color textColor;
  Color backColor;
  BackMode backMode = BackMode::kOpaque;
  Region clip;                  // the clip region in force
  std::vector<TextLine> lines;  // DrawText's layout
  std::string image;            // image: where the picture came from
  Size imageSize;
  Rect source;  // image: the part of the picture drawn
  StretchMode stretch = StretchMode::kCopy;
  bool transparent = false;  // image drawn with its alpha (icon)
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(Size size = {640, 480}) : Canvas(size) {}

  const std::vector<Op>& ops() const { return ops_; }
  // The operations of one kind, in order.
  std::vector<const Op*> opsOf(OpKind kind) const;
  void clear() { ops_.clear(); }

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
  void frameRect(Rect r, const Brush& brush) override;
  void fillRegion(const Region& region, const Brush& brush) override;
  void drawEdge(Rect& r, unsigned edge, unsigned flags) override;
  void drawFrameControl(Rect r, unsigned type, unsigned state) override;
  void drawFocusRect(Rect r) override;
  void textOut(Point p, std::string_view text) override;
  int drawText(Rect& r, std::string_view text, unsigned format) override;
  void drawImage(const ImageDraw& draw) override;

 private:
  // A new operation with the current state filled in.
  Op& add(OpKind kind);

  std::vector<Op> ops_;
};

}  // namespace gui
