// Fonts as controls carry them (WM_SETFONT, WM_GETFONT): by handle. Like a window handle, a font
// handle names one font for the life of the process and is never reused, so a handle whose font
// has gone finds nothing rather than freed memory or another font. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gui/gdi_objects.h"

namespace gui {

using FontHandle = std::uint64_t;
constexpr FontHandle kDefaultFont = 0;  // the control's own font

// A font with a handle. Copies share the font; its handle finds it while any copy lives.
class SharedFont {
 public:
  explicit SharedFont(Font font);

  FontHandle handle() const { return handle_; }
  const Font& font() const { return *font_; }

 private:
  FontHandle handle_;
  std::shared_ptr<const Font> font_;  // its deleter retires the handle
};

// The font `handle` names, kept alive for as long as the caller holds the result; null for
// kDefaultFont and for a font whose last holder has let go.
std::shared_ptr<const Font> fontOfHandle(FontHandle handle);

}  // namespace gui
