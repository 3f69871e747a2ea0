// The chart library's drawing object: shapes and texts on a canvas in pixels with the origin at
// the lower-left corner and y counted upward, colours by palette number. The surface's height
// includes the toolbar that covers its top; charts subtract it themselves.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/canvas.h"
#include "platform/xbase/value.h"

namespace chart {

// Palette numbers the charts use: 9 blue, 10 green, 11 cyan, 12 red, 13 pink, 14 yellow,
// 15 white, 16 black; any other number is black.
gui::Color paletteColor(int number);
// The fill of entry `i` (1-based) of a chart: 9, 12, 10, 14, 13, 11, then again.
int entryColor(int i);

// Callable by name as GRAPHICS (registerChartClasses); a chart window hands it to PAINT as a
// checked reference, which reads NIL once the drawing is over.
class Graphics : public xbase::Object {
 public:
  // Draws on `canvas` (not owned; it must outlive the object).
  explicit Graphics(gui::Canvas& canvas) : canvas_(canvas) {}
  xbase::Symbol className() const override;

  int getDeviceWidth() const { return canvas_.size().width; }
  int getDeviceHeight() const { return canvas_.size().height; }

  // Fills the whole surface white.
  void paintEraseCanvas();
  void setBackgroundColor(int palette) { background_ = paletteColor(palette); }
  // Fills the whole surface with the background colour.
  void paintFrameCanvas();
  // Family code, average width and height in pixels, weight code, unit code (2: pixels) and an
  // angle of 0 or 90 degrees. Family 32 is a proportional sans face.
  void setStringFont(int family, int averageWidth, int height, int weight, int unit, double angle);
  void setStringColor(int palette) { textColor_ = paletteColor(palette); }
  void setLineColor(gui::Color color) { lineColor_ = color; }
  void setFillColor(int palette) { fillColor_ = paletteColor(palette); }

  // A rectangle with its lower-left corner at (x, y); `filled` fills it with the fill colour.
  void paintRectangle(int x, int y, int width, int height, bool filled = true);
  // Text whose first character has its lower-left corner at (x, y).
  void paintString(int x, int y, std::string_view text);
  // The sector of the ellipse about (cx, cy) with half-axes rx, ry between two angles in degrees
  // measured clockwise from 12 o'clock.
  void paintEllipseSector(int cx, int cy, int rx, int ry, double start, double end,
                          bool filled = true);
  // A line from (x1, y1) to (x2, y2) in the line colour.
  void paintLine(int x1, int y1, int x2, int y2);
  // A BMP or JPEG file stretched to the rectangle; nothing when it cannot be read.
  void paintBmpDirect(int x, int y, int width, int height, const std::string& file);

 private:
  int top(int y, int height) const { return getDeviceHeight() - y - height; }

  gui::Canvas& canvas_;
  gui::Color background_ = gui::RGB(255, 255, 255);
  gui::Color textColor_ = gui::RGB(0, 0, 0);
  gui::Color lineColor_ = gui::RGB(0, 0, 0);
  gui::Color fillColor_ = gui::RGB(255, 255, 255);
  gui::Font font_;
  bool upright_ = false;  // text turned by 90 degrees
};

}  // namespace chart
