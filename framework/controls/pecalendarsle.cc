#include "framework/controls/pecalendarsle.h"

namespace framework {

xbase::Symbol PECALENDARSLE::className() const {
  static const xbase::Symbol name("PECALENDARSLE");
  return name;
}

bool PECALENDARSLE::PROCESSENTER() {
  if (gui::Window* calendar = owner()) calendar->setFocus();
  return true;
}

}  // namespace framework
