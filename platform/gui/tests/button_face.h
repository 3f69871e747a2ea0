// The face an owner paints for its owner-drawn buttons in the painting tests: the push-button
// frame (pushed while selected), the picture fitted with its aspect into the left 20 px, the
// caption with its mnemonic after it, and the focus rectangle 3 px inside.
#pragma once

#include <string_view>

#include "platform/gui/bitmap.h"
#include "platform/gui/canvas.h"

namespace gui {

inline void paintButtonFace(const DrawItem& item, const Bitmap& picture, std::string_view caption) {
  Canvas& c = *item.canvas;
  const bool down = item.itemState & ODS_SELECTED;
  c.drawFrameControl(item.rect, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0u));
  c.stretchBitmap(picture, {2, 2, 20, item.rect.height - 4}, true);
  Rect text{24, 0, item.rect.width - 24, item.rect.height};
  c.setBackMode(BackMode::kTransparent);
  c.setTextColor(sysColor(COLOR_BTNTEXT));
  c.drawText(text, caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (item.itemState & ODS_FOCUS)
    c.drawFocusRect({3, 3, item.rect.width - 6, item.rect.height - 6});
}

}  // namespace gui
