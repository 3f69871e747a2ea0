/*
 * Paints the chosen background over the whole area, either as one-pixel bands or as a stretched
 * picture.
 */
#include "framework/windows/shell_background.h"

#include <algorithm>

namespace framework {

void GRADIENTFILL(gui::Canvas& canvas, gui::Size area) {
  const int steps = area.height;
  for (int i = 1; i <= steps; ++i) {
    // Integer division: of 510 rows, row 1 gives 0, raised to 1, and row 510 gives 255, which is
    // black.
    const int c = std::max(1, i * 255 / steps);
    canvas.fillRect({0, i - 1, area.width, 1}, gui::Brush(gui::RGB(0, 255 - c, 255 - c)));
  }
}

void STRECHBITMAP(gui::Canvas& canvas, gui::Size area, const gui::Bitmap& bitmap) {
  canvas.stretchBitmap(bitmap, {0, 0, area.width, area.height});
}

bool ShellBackground::paint(gui::Canvas& canvas, gui::Size area) const {
  switch (mode_) {
    case Mode::kGradient:
      GRADIENTFILL(canvas, area);
      return true;
    case Mode::kBitmap:
      STRECHBITMAP(canvas, area, bitmap_);
      return true;
    case Mode::kNone:
      break;
  }
  return false;
}

}  // namespace framework
