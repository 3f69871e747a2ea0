#include "platform/chart/chart_window.h"

#include "platform/gui/image_io.h"
#include "platform/gui/raster_canvas.h"

namespace chart {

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

void ChartWindow::paintNew() {
  if (iconic()) return;
  invalidate(canvasArea());
}

void ChartWindow::expose(gui::Canvas& canvas, gui::Rect /*area*/) {
  if (!paint_) return;
  Graphics g(canvas);
  paint_(g);
}

void ChartWindow::resized() {
  paintNew();
}

bool savePng(const Painter& paint, gui::Size size, const std::string& path) {
  gui::RasterCanvas canvas(size);
  Graphics g(canvas);
  if (paint) paint(g);
  return gui::writePng(path, canvas.image());
}

}  // namespace chart
