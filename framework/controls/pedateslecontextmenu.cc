#include "framework/controls/pedateslecontextmenu.h"

#include "framework/controls/rightsle.h"

namespace framework {

PEDATESLECONTEXTMENU::PEDATESLECONTEXTMENU() {
  gui::MenuItem& file = addPopup(nullptr, 22579, xbase::Symbol("FILE"), {0, "&File"});
  addItem(&file, kCmdDateToday, xbase::Symbol("FILE_TODAY"), {0, "&Today"});
  addItem(&file, kCmdDateCalendar, xbase::Symbol("FILE_CALENDAR"), {0, "&Calendar..."});
}

xbase::Symbol PEDATESLECONTEXTMENU::className() const {
  static const xbase::Symbol name("PEDATESLECONTEXTMENU");
  return name;
}

}  // namespace framework
