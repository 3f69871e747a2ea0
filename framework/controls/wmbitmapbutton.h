// WMBITMAPBUTTON: an owner-drawn push button that paints one of two bitmaps, HBITMAPUP while
// released and HBITMAPDOWN while pressed, from their top-left corners without stretching. In
// toggle mode (LTWOSTATE) a click leaves it down until the next click. GUI thread.
#pragma once

#include "platform/gui/bitmap.h"
#include "platform/gui/buttons.h"

namespace framework {

class WMBITMAPBUTTON : public gui::PushButton {
 public:
  WMBITMAPBUTTON(gui::Window* owner, int id);
  xbase::Symbol className() const override;

  bool LDOWN = false;
  gui::Bitmap HBITMAPUP;
  gui::Bitmap HBITMAPDOWN;
  bool LTWOSTATE = false;
  bool LINSTATE = false;  // toggle mode: the press that put the button down is still going on

  std::int64_t dispatch(const gui::Message& m) override;

 protected:
  void expose(gui::Canvas& canvas, gui::Rect area) override;
};

}  // namespace framework
