// The QSL card image of a callsign, shown in the open viewer window.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace radio {

// The QSL-image viewer window, as DISPLAYQSLIMAGE drives it.
class QslImageDisplay {
 public:
  virtual ~QslImageDisplay() = default;
  virtual void SETFILENAME(const std::string& pictureFile) = 0;
  virtual void setCaption(const std::string& caption) = 0;
};
// How DISPLAYQSLIMAGE finds the open viewer (the shell's child of class QSLIMAGE); null for none.
using QslImageWindowFinder = std::function<QslImageDisplay*()>;
void setQslImageWindowFinder(QslImageWindowFinder finder);

// Shows the QSL card of `callsign` in the open viewer: the picture DEF_QSLIMG_PATH + FILENAME of
// the callsign's entry in QSLIMAGE.DBF ("/" stored as "-", key 26 wide), captioned with the
// callsign; without an entry the program's "velmarbg.bmp" captioned "QSL Image". Nothing happens
// without an open viewer or without the table. Always TRUE.
bool DISPLAYQSLIMAGE(std::string_view callsign);

}  // namespace radio
