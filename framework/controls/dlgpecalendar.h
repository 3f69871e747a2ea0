// DLGPECALENDAR: the calendar dialog a date field opens. It starts on the date in the field's
// text (today when there is none), with the field's first day of the week, below the field.
// Enter or a double-click on a day leave the chosen date in DSELECTED; Escape and the close box
// leave DSELECTED empty. GUI thread.
#pragma once

#include "framework/controls/dlgpecalendar_vo.h"
#include "platform/xbase/date.h"

namespace framework {

class RIGHTSLE;

class DLGPECALENDAR : public DLGPECALENDAR_VO {
 public:
  DLGPECALENDAR(gui::Window* owner, RIGHTSLE* dateField);
  xbase::Symbol className() const override;

  xbase::Date DSELECTED;
  // ODATESLE: the field that opened the dialog; null once it is gone.
  RIGHTSLE* ODATESLE() const;

  // The calendar takes the keys as soon as the dialog shows.
  void activated() override;

 private:
  void POSTINIT(RIGHTSLE* dateField);

  gui::Handle field_ = gui::kNoHandle;
};

}  // namespace framework
