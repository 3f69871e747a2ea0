// The background of the shell's canvas, the area behind the document windows: nothing chosen,
// a vertical colour gradient, or a picture stretched over it. The shell holds one and paints
// with it where the model paints its canvas:
//
//   bool eraseBackground(gui::Canvas& c) override {
//     return background_.chosen() || gui::ShellWindow::eraseBackground(c);
//   }
//   void expose(gui::Canvas& c, gui::Rect) override { background_.paint(c, size()); }
//   void resized() override { background_.resized(*this); }
//
// Once chosen, the background covers the whole area at every paint, so the erase leaves the area
// alone and no plain colour shows before it. GUI thread.
#pragma once

#include "platform/gui/bitmap.h"
#include "platform/gui/canvas.h"
#include "platform/gui/window.h"

namespace framework {

// One band per pixel row from cyan at the top to black at the bottom row: row i of h (from 1)
// has red 0 and green and blue 255 - max(1, i * 255 / h). Nothing for a zero height.
void GRADIENTFILL(gui::Canvas& canvas, gui::Size area);
// The whole picture stretched over the area.
void STRECHBITMAP(gui::Canvas& canvas, gui::Size area, const gui::Bitmap& bitmap);

class ShellBackground {
 public:
  enum class Mode { kNone = 0, kGradient = 1, kBitmap = 2 };

  Mode mode() const { return mode_; }
  bool chosen() const { return mode_ != Mode::kNone; }
  void setGradient() { mode_ = Mode::kGradient; }
  // REQUIRES: a loaded picture (the shell falls back to its own picture when the configured one
  // does not load).
  void setBitmap(gui::Bitmap bitmap) {
    bitmap_ = std::move(bitmap);
    mode_ = Mode::kBitmap;
  }

  // Paints an area of `area`'s size; false, painting nothing, when no background is chosen.
  bool paint(gui::Canvas& canvas, gui::Size area) const;
  // A resize repaints the whole area, not only the uncovered strip: gradient and picture both
  // depend on the size.
  void resized(gui::Window& shell) const { shell.invalidate(false); }

 private:
  Mode mode_ = Mode::kNone;
  gui::Bitmap bitmap_;  // the picture of kBitmap
};

}  // namespace framework
