#include "framework/controls/datesle.h"

#include "framework/controls/pedateslecontextmenu.h"
#include "platform/os/time_zone.h"
#include "platform/xbase/date.h"

namespace framework {

DATESLE::DATESLE(gui::Window* owner, int id, std::uint32_t style) : RIGHTSLE(owner, id, style) {
  ASSIGNIMAGE("rsle_CALUP");
  setFieldSpec('D', int(xbase::DTOC(xbase::Date()).size()));
  setContextMenu(std::make_shared<PEDATESLECONTEXTMENU>());
  setValue(xbase::Value(xbase::Date()));
  setTextValue(xbase::DTOC(xbase::Date()));
  const int first = os::firstDayOfWeek();
  if (first == 1 || first == 2) FIRSTDAYOFTHEWEEK = std::uint32_t(first);
}

xbase::Symbol DATESLE::className() const {
  static const xbase::Symbol name("DATESLE");
  return name;
}

std::int64_t DATESLE::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_KEYUP && !readOnly()) {
    if (m.wParam == std::uint64_t(gui::VK_SPACE)) {
      setValue(xbase::Value(xbase::DATE()));
      return 1;
    }
    if (m.wParam == std::uint64_t(gui::VK_F4)) {
      SHOWCALENDAR();
      return 1;
    }
  }
  return RIGHTSLE::dispatch(m);
}

}  // namespace framework
