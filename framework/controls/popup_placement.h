// Where a popup opened beside a field goes: below the field, or above it when there is no room
// below, left-aligned with the field or right-aligned when it would leave the screen on the
// right; always inside the screen. Screen pixels, top-left.
#pragma once

#include "platform/gui/geometry.h"

namespace framework {

// The popup's top-left corner for a field at `field` on a screen `screen`.
gui::Point popupPosition(gui::Rect field, gui::Rect screen, gui::Size popup);

}  // namespace framework
