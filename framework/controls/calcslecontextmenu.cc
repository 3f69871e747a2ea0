#include "framework/controls/calcslecontextmenu.h"

namespace framework {

CALCSLECONTEXTMENU::CALCSLECONTEXTMENU() {
  gui::MenuItem& file = addPopup(nullptr, 22567, xbase::Symbol("_FILE"), {0, "&File"});
  gui::MenuItem& calc =
      addItem(&file, kCmdCalculator, xbase::Symbol("FILE_CALCULATOR"), {0, "&Calculator"});
  calc.description = "Popup Calculator";
}

xbase::Symbol CALCSLECONTEXTMENU::className() const {
  static const xbase::Symbol name("CALCSLECONTEXTMENU");
  return name;
}

}  // namespace framework
