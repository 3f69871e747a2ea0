#include "framework/controls/dlgpecalendar_vo.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"

namespace framework {
namespace {

namespace rows = gui::control_rows;

constexpr gui::ControlSpec kControls[] = {
    rows::control("PECALENDAR", "CALENDAR", 100, {1, 0, 150, 87}, 0, {},
                  {.style = gui::WS_TABSTOP}),
};
constexpr gui::LayoutSpec kLayout{.name = "_dlgPECalendar",
                                  .dlu = {153, 88},
                                  .caption = "Calendar",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedDlgpecalendarVo{&kLayout};

}  // namespace

DLGPECALENDAR_VO::DLGPECALENDAR_VO(gui::Window* owner)
    : gui::DialogWindow(owner, true), layout_(*this, kLayout) {
  setCaption("Calendar");
  const gui::Size size = layout_.designSize();
  setRect({gui::dluToPixelsX(12), gui::dluToPixelsY(25), size.width, size.height});
}

xbase::Symbol DLGPECALENDAR_VO::className() const {
  static const xbase::Symbol name("_DLGPECALENDAR");
  return name;
}

PECALENDAR* DLGPECALENDAR_VO::calendar() const {
  return dynamic_cast<PECALENDAR*>(layout_.control(100));
}

}  // namespace framework
