// Screen metrics and placement helpers. The model's screen size is set by the back end (or a
// test, desktop.h); frame metrics are fixed model values so placement is the same everywhere.
#pragma once

#include "platform/gui/geometry.h"

namespace gui {

class Window;

// GetSystemMetrics indices.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;

// The metric; 0 for an index the model does not keep.
int systemMetric(int index);

// The top-left corner that centres `size` in `area`, never left of or above the area's corner
// (a window larger than the area keeps its top-left edge visible).
Point centeredIn(Size size, Rect area);
// Centres the window on the screen (top-level) or in its owner's canvas (child).
void centerWindow(Window& w);

}  // namespace gui
