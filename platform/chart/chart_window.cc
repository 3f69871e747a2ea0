/*
 * Draws charts through a Graphics laid over a canvas, either in a window or straight into a PNG
 * file. Setting a painter, PAINTNEW and a resize only mark the canvas area invalid; the drawing
 * itself happens in expose(). The same kind of painter serves savePng(), so a chart can be saved
 * without a window. The classes and their methods are also registered by name for callers that use
 * the object model.
 */
#include "platform/chart/chart_window.h"

#include "platform/chart/gdatawindow.h"

#include "platform/gui/gdi_objects.h"
#include "platform/gui/image_io.h"
#include "platform/gui/raster_canvas.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace chart {
namespace {

// The fill argument of a drawing call: 1 or TRUE fills, and a missing one fills too.
bool fill(const xbase::Value& v) {
  // Nil, TRUE, 1 and even a string fill; only FALSE and the number 0 draw an outline.
  if (v.isNil()) return true;
  if (v.isLogic()) return v.asLogic();
  return !v.isNumber() || v.asNumber() != 0;
}

}  // namespace

ChartWindow::ChartWindow(gui::Window* owner, Painter paint)
    : gui::Window(owner), paint_(std::move(paint)) {}

xbase::Symbol ChartWindow::className() const {
  static const xbase::Symbol name("CHARTWINDOW");
  return name;
}

void ChartWindow::setPainter(Painter paint) {
  paint_ = std::move(paint);
  paintNew();
}

// Does nothing while the window is minimised; otherwise the whole canvas area is marked, not just
// a part.
void ChartWindow::paintNew() {
  if (iconic()) return;
  invalidate(canvasArea());
}

// The exposed area is ignored and the whole picture drawn each time. A painter takes precedence;
// without one the object gets PAINT, if it has such a method. `g` lives only for this call, so
// neither may keep it.
void ChartWindow::expose(gui::Canvas& canvas, gui::Rect /*area*/) {
  Graphics g(canvas);
  if (paint_) {
    paint_(g);
    return;
  }
  static const xbase::Symbol kPaint("PAINT");
  xbase::sendIfPresent(*this, kPaint, {xbase::Value::checked(g)});
}

// A drawing may be laid out by the device width and height, so a new size needs all of it redrawn,
// not just the uncovered strip.
void ChartWindow::resized() {
  paintNew();
}

// Lambdas stand where the arguments need converting first: a colour value for SETLINECOLOR, the
// optional fill flag for rectangles and ellipse sectors.
void registerChartClasses() {
  using xbase::defineClass;
  using xbase::Value;
  defineClass<Graphics>("GRAPHICS")
      .method("PAINTERASECANVAS", &Graphics::paintEraseCanvas)
      .method("SETBACKGROUNDCOLOR", &Graphics::setBackgroundColor)
      .method("PAINTFRAMECANVAS", &Graphics::paintFrameCanvas)
      .method("GETDEVICEWIDTH", &Graphics::getDeviceWidth)
      .method("GETDEVICEHEIGHT", &Graphics::getDeviceHeight)
      .method("SETSTRINGFONT", &Graphics::setStringFont)
      .method("SETSTRINGCOLOR", &Graphics::setStringColor)
      .method("SETLINECOLOR",
              [](Graphics& g, Value colour) { g.setLineColor(gui::colorFromValue(colour)); })
      .method("SETFILLCOLOR", &Graphics::setFillColor)
      // The rotation argument after `filled` is always 0 where charts are drawn.
      .method("PAINTRECTANGLE", [](Graphics& g, int x, int y, int w, int h,
                                   Value filled) { g.paintRectangle(x, y, w, h, fill(filled)); })
      .method("PAINTSTRING",
              [](Graphics& g, int x, int y, std::string text) { g.paintString(x, y, text); })
      .method("PAINTELLIPSESECTOR",
              [](Graphics& g, int cx, int cy, int rx, int ry, double start, double end,
                 Value filled) { g.paintEllipseSector(cx, cy, rx, ry, start, end, fill(filled)); })
      .method("PAINTLINE", &Graphics::paintLine)
      .method("PAINTBMPDIRECT", &Graphics::paintBmpDirect);
  defineClass<ChartWindow>("CHARTWINDOW")
      .inherits("WINDOW")
      .method("PAINTNEW", &ChartWindow::paintNew);
  defineClass<GDataWindow>("GDATAWINDOW")
      .inherits("DATAWINDOW")
      .method("PAINTNEW", &GDataWindow::paintNew)
      .access("GRAPHICS", [](GDataWindow& w) {
        // Nil while the window has no graphics, so callers must check before drawing.
        return w.graphics() ? xbase::Value::checked(*w.graphics()) : xbase::Value();
      });
}

// An empty painter is allowed and writes the canvas as it was created; the result is that of
// writing the file.
bool savePng(const Painter& paint, gui::Size size, const std::string& path) {
  gui::RasterCanvas canvas(size);
  Graphics g(canvas);
  if (paint) paint(g);
  return gui::writePng(path, canvas.image());
}

}  // namespace chart
