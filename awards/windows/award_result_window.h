// What an evaluation's start window asks of the result window it opens. The window's class is
// named by the award (DXCCDIPLOM ... DLDDIPLOM) and made by that name; the start window then
// reaches it through this interface.
#pragma once

#include "platform/gui/window.h"

namespace awards {

class AwardResultWindow {
 public:
  virtual ~AwardResultWindow() = default;
  virtual gui::Window& window() = 0;
  // The evaluation's start button, which the window enables again when it closes.
  virtual void SETSPB(gui::Window* button) = 0;
  // Shows the window with the grid focused.
  virtual void SHOW() = 0;
  // Puts the result table in record order, at its first record.
  virtual void SET0ORDER() = 0;
  // The window offers the ADIF export of its rows (DIPLADIF).
  virtual bool exportsAdif() const = 0;
};

}  // namespace awards
