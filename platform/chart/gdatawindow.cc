#include "platform/chart/gdatawindow.h"

#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/xbase/object_model.h"

namespace chart {

GDataWindow::GDataWindow(gui::Window* owner, const gui::LayoutSpec* layout, table::DbServer* server)
    : gui::DataWindow(owner, layout, server) {
  // The surface covers the canvas area, so the drawing happens in its paint.
  const gui::Handle self = handle();
  surface().setDispatch([self](gui::FormSurface& s, const gui::Message& m,
                               const gui::FormSurface::BaseDispatch& base) {
    const std::int64_t answer = base(m);
    if (m.msg == gui::WM_PAINT && s.canvasInPaint())
      if (auto* w = dynamic_cast<GDataWindow*>(gui::findWindow(self)))
        w->drawSurface(*s.canvasInPaint(), s.canvasArea());
    return answer;
  });
}

xbase::Symbol GDataWindow::className() const {
  static const xbase::Symbol name("GDATAWINDOW");
  return name;
}

void GDataWindow::drawSurface(gui::Canvas& canvas, gui::Rect area) {
  graphics_ = std::make_unique<Graphics>(canvas);
  expose(canvas, area);
  graphics_.reset();
}

void GDataWindow::expose(gui::Canvas& /*canvas*/, gui::Rect /*area*/) {
  // Drawn through the surface only: the window's own paint (behind the surface) has no object.
  if (!graphics_) return;
  static const xbase::Symbol kPaint("PAINT");
  xbase::sendIfPresent(*this, kPaint);
}

void GDataWindow::paintNew() {
  if (iconic()) return;
  surface().invalidate();
}

void GDataWindow::resized() {
  gui::DataWindow::resized();
  paintNew();
}

}  // namespace chart
