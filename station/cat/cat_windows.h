// The two windows every CAT link delivers its readings to: the QSO entry window and the manual
// transceiver window, each only referred to (a window that ended counts as none). GUI thread
// only.
#pragma once

#include "platform/gui/window.h"
#include "platform/xbase/value.h"
#include "station/cat/cat_family.h"

namespace station::cat {

class CatWindows {
 public:
  void putCallInput(gui::Window* window);
  void removeCallInput();
  void putTransceiver(gui::Window* window);
  void removeTransceiver();
  // The registered windows; null when none or gone.
  gui::Window* callInput() const;
  gui::Window* transceiver() const;

  // Hands a reading to the registered windows in its order (cat_family.h): the mode text to
  // the QSO entry window unless CatNoModeXfer, the mode code (DEF_VMODE) to the manual
  // transceiver window, the frequency to both with CALC_PWR on the entry window's first page,
  // the report to the entry window.
  void deliver(const CatReading& reading) const;

 private:
  xbase::Value callInput_;    // checked reference, NIL when none
  xbase::Value transceiver_;  // checked reference, NIL when none
};

}  // namespace station::cat
