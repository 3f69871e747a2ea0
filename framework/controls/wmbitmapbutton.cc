#include "framework/controls/wmbitmapbutton.h"

#include <algorithm>

#include "platform/gui/canvas.h"

namespace framework {

WMBITMAPBUTTON::WMBITMAPBUTTON(gui::Window* owner, int id)
    : gui::PushButton(owner, id, {}, gui::BS_OWNERDRAW) {}

xbase::Symbol WMBITMAPBUTTON::className() const {
  static const xbase::Symbol name("WMBITMAPBUTTON");
  return name;
}

std::int64_t WMBITMAPBUTTON::dispatch(const gui::Message& m) {
  switch (m.msg) {
    case gui::BM_SETSTATE: {
      const bool press = m.wParam == 1;
      if (!LTWOSTATE) {
        LDOWN = press;
      } else if (press) {
        if (!LDOWN) LINSTATE = LDOWN = true;
      } else if (LINSTATE) {
        LINSTATE = false;
      } else {
        LDOWN = false;
      }
      invalidate();
      break;
    }
    case gui::WM_GETDLGCODE:
      return 1;
    default:
      break;
  }
  return gui::PushButton::dispatch(m);
}

void WMBITMAPBUTTON::expose(gui::Canvas& canvas, gui::Rect /*area*/) {
  const gui::Bitmap& face = LDOWN ? HBITMAPDOWN : HBITMAPUP;
  if (face.empty()) return;
  const gui::Size s = face.size();
  const int w = std::min(s.width, canvasArea().width);
  const int h = std::min(s.height, canvasArea().height);
  canvas.drawImage({face.shared(), face.source(), {0, 0, w, h}, {0, 0, w, h}});
}

}  // namespace framework
