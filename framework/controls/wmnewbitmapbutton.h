// WMNEWBITMAPBUTTON: a push button that shows a picture instead of a caption: a bitmap of the
// program's pictures (USERESOURCE) or of a ".bmp" file, or an icon. The button paints its own
// face, so the picture shows wherever the button is drawn. A picture that cannot be loaded is
// not reported: a bitmap becomes the image all the same (and shows nothing), an icon only when
// it loaded. GUI thread.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/bitmap.h"
#include "platform/gui/buttons.h"

namespace framework {

class WMNEWBITMAPBUTTON : public gui::PushButton {
 public:
  WMNEWBITMAPBUTTON(gui::Window* owner, int id);
  xbase::Symbol className() const override;

  bool USERESOURCE() const { return useResource_; }
  void USERESOURCE(bool on) { useResource_ = on; }
  // The image of `name`: a program picture with USERESOURCE, else the file "<name>.bmp" in the
  // current folder. An empty name does nothing and gives nothing.
  std::optional<gui::Bitmap> ASSIGNBITMAP(const std::string& name);
  gui::Bitmap ASSIGNBITMAP(const gui::Bitmap& bitmap);
  gui::Icon ASSIGNICON(const std::string& name);
  // IMAGE: the picture shown; empty when none.
  const gui::Bitmap& image() const { return image_; }

 protected:
  void expose(gui::Canvas& canvas, gui::Rect area) override;

 private:
  bool useResource_ = false;
  gui::Bitmap image_;
  bool icon_ = false;
};

}  // namespace framework
