// A window that shows a chart: its paint function draws on the window's whole canvas through a
// Graphics object whenever the content must be drawn anew (shown, restored, resized). Without a
// paint function, a window whose class has a method PAINT by name gets the Graphics object there.
// savePng draws the same function into a PNG file.
#pragma once

#include <functional>
#include <string>

#include "platform/chart/graphics.h"
#include "platform/gui/window.h"

namespace chart {

using Painter = std::function<void(Graphics&)>;

class ChartWindow : public gui::Window {
 public:
  ChartWindow(gui::Window* owner, Painter paint);
  xbase::Symbol className() const override;

  void setPainter(Painter paint);
  // Draws anew at once unless the window is minimised.
  void paintNew();

  void expose(gui::Canvas& canvas, gui::Rect area) override;
  void resized() override;

 private:
  Painter paint_;
};

// Makes GRAPHICS (its drawing operations), CHARTWINDOW (PAINTNEW) and GDATAWINDOW (PAINTNEW,
// GRAPHICS) callable by name. The GUI classes must be registered first.
void registerChartClasses();

// Draws `paint` on a white surface of `size` pixels and writes it as a PNG file; false when the
// file cannot be written.
bool savePng(const Painter& paint, gui::Size size, const std::string& path);

}  // namespace chart
