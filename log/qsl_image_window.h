// QSLIMAGE: the QSL image viewer, a child window of the shell that draws one card picture
// stretched over its whole drawing area. It looks nothing up itself: DISPLAYQSLIMAGE finds the
// open viewer (at most one exists) and hands it the picture file and the caption. GUI thread only.
#pragma once

#include <string>

#include "platform/chart/gdatawindow.h"
#include "radio/qsl_image.h"

namespace logbook {

class QSLIMAGE_VO : public chart::GDataWindow {
 public:
  explicit QSLIMAGE_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

class QSLIMAGE : public QSLIMAGE_VO, public radio::QslImageDisplay {
 public:
  // `picture`: the full path of the picture shown first. With the QSO entry window open, the
  // card of the callsign it holds is shown at once.
  QSLIMAGE(gui::Window* owner, std::string picture);
  ~QSLIMAGE() override;
  xbase::Symbol className() const override;

  // The picture to draw (empty: none), drawn anew at once.
  void SETFILENAME(const std::string& file) override;
  void setCaption(const std::string& caption) override { gui::Window::setCaption(caption); }
  const std::string& fileName() const { return file_; }

  // The open viewer; null when none.
  static QSLIMAGE* open();

  void expose(gui::Canvas& canvas, gui::Rect area) override;
  bool queryClose() override;

 private:
  // Out of the shell's window list and no longer the open viewer.
  void forget();

  std::string file_;  // full path of the picture drawn; empty: none
};

// Registers QSLIMAGE by name and makes it the viewer DISPLAYQSLIMAGE finds.
void defineQslImageViewer();

}  // namespace logbook
