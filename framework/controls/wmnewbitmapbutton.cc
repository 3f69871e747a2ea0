#include "framework/controls/wmnewbitmapbutton.h"

#include "framework/controls/wmbitmapfromdisk.h"
#include "framework/resources.h"
#include "platform/gui/canvas.h"
#include "platform/xbase/strings.h"

namespace framework {

WMNEWBITMAPBUTTON::WMNEWBITMAPBUTTON(gui::Window* owner, int id)
    : gui::PushButton(owner, id, {}, gui::BS_OWNERDRAW) {}

xbase::Symbol WMNEWBITMAPBUTTON::className() const {
  static const xbase::Symbol name("WMNEWBITMAPBUTTON");
  return name;
}

std::optional<gui::Bitmap> WMNEWBITMAPBUTTON::ASSIGNBITMAP(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (useResource_) return ASSIGNBITMAP(gui::Bitmap::fromFile(resourceImagePath(name)));
  return ASSIGNBITMAP(WMBITMAPFROMDISK(xbase::ALLTRIM(name) + ".bmp"));
}

gui::Bitmap WMNEWBITMAPBUTTON::ASSIGNBITMAP(const gui::Bitmap& bitmap) {
  setCaption({});
  image_ = bitmap;
  icon_ = false;
  invalidate();
  return bitmap;
}

gui::Icon WMNEWBITMAPBUTTON::ASSIGNICON(const std::string& name) {
  gui::Icon icon = gui::Icon::fromFile(resourceImagePath(name));
  if (!icon.empty()) {
    setCaption({});
    image_ = icon;
    icon_ = true;
    invalidate();
  }
  return icon;
}

void WMNEWBITMAPBUTTON::expose(gui::Canvas& canvas, gui::Rect /*area*/) {
  const gui::Rect face = canvasArea();
  unsigned state = gui::DFCS_BUTTONPUSH;
  if (pushed()) state |= gui::DFCS_PUSHED;
  if (!isEnabled()) state |= gui::DFCS_INACTIVE;
  canvas.drawFrameControl(face, gui::DFC_BUTTON, state);
  if (image_.empty()) return;
  // Centred, one pixel down and right while pushed, as a pressed face looks.
  const gui::Size s = image_.size();
  const int shift = pushed() ? 1 : 0;
  const gui::Rect dest{(face.width - s.width) / 2 + shift, (face.height - s.height) / 2 + shift,
                       s.width, s.height};
  if (icon_)
    canvas.drawIcon(gui::Icon(image_), dest);
  else
    canvas.drawBitmap(image_, {dest.left, dest.top});
}

}  // namespace framework
