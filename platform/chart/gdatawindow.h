// GDATAWINDOW: a data window that draws on its form surface through a drawing object (GRAPHICS).
// Whenever the content must be drawn anew (shown, restored, maximised, resized, PAINTNEW) the
// surface's paint calls the window's EXPOSE with the surface's canvas; the base EXPOSE calls the
// window's PAINT by name, without argument (drawing into the window itself), when its class has
// one. A subclass that overrides expose calls the base first and may then draw through
// graphics() until it returns.
#pragma once

#include <memory>

#include "platform/chart/graphics.h"
#include "platform/gui/data_window.h"

namespace chart {

class GDataWindow : public gui::DataWindow {
 public:
  // As a data window: owner, layout (none when null) and optional server.
  explicit GDataWindow(gui::Window* owner, const gui::LayoutSpec* layout = nullptr,
                       table::DbServer* server = nullptr);
  xbase::Symbol className() const override;

  // GRAPHICS: the drawing object over the surface's canvas while the window draws; null at
  // other times.
  Graphics* graphics() const { return graphics_.get(); }
  // PAINTNEW: draws anew at once unless the window is minimised.
  void paintNew();

  void expose(gui::Canvas& canvas, gui::Rect area) override;
  void resized() override;

 private:
  // The surface's paint: the window's EXPOSE with the drawing object bound to the canvas.
  void drawSurface(gui::Canvas& canvas, gui::Rect area);

  std::unique_ptr<Graphics> graphics_;
};

}  // namespace chart
