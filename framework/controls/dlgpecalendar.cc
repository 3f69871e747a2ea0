#include "framework/controls/dlgpecalendar.h"

#include "framework/controls/rightsle.h"
#include "platform/gui/desktop.h"

namespace framework {

DLGPECALENDAR::DLGPECALENDAR(gui::Window* owner, RIGHTSLE* dateField) : DLGPECALENDAR_VO(owner) {
  POSTINIT(dateField);
}

xbase::Symbol DLGPECALENDAR::className() const {
  static const xbase::Symbol name("DLGPECALENDAR");
  return name;
}

RIGHTSLE* DLGPECALENDAR::ODATESLE() const {
  return dynamic_cast<RIGHTSLE*>(gui::findWindow(field_));
}

void DLGPECALENDAR::activated() {
  gui::Window* focus = gui::focusWindow();
  if (focus && focus->isWithin(*this)) return;
  if (PECALENDAR* c = calendar()) c->setFocus();
}

void DLGPECALENDAR::POSTINIT(RIGHTSLE* dateField) {
  if (!dateField) return;
  field_ = dateField->handle();
  xbase::Date start = xbase::CTOD(dateField->textValue());
  if (start.empty()) start = xbase::DATE();
  const gui::Rect f = dateField->screenRect();
  const int left = dateField->LALIGNCALENDARLEFT ? f.left : f.left + f.width;
  setRect({left, f.top + f.height, size().width, size().height});
  if (PECALENDAR* c = calendar()) {
    c->CURRENTDATE(start);
    c->FIRSTDAYOFTHEWEEK(dateField->FIRSTDAYOFTHEWEEK);
  }
}

}  // namespace framework
