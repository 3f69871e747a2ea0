#include "framework/dialogs/dlgprogress_vo.h"

#include "framework/icons.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"

namespace framework {

namespace {
namespace dlgprogress_vo {

constexpr gui::ControlSpec kControls[] = {
    {.className = "VXFIXEDTEXT",
     .name = "TXTFEEDBACK",
     .id = 100,
     .dlu = {6, 6, 160, 12},
     .caption = "...",
     .style = gui::SS_LEFT},
    {.className = "VXFIXEDTEXT",
     .name = "TXTPERCENT",
     .id = 101,
     .dlu = {173, 6, 20, 12},
     .style = gui::SS_RIGHT},
    {.className = "PROGRESSBAR",
     .name = "BARFEEDBACK",
     .id = 102,
     .dlu = {6, 25, 187, 18},
     .tooltip = "Laufbalken 1-100%"},
    {.className = "PUSHBUTTON",
     .name = "PSHCANCEL",
     .id = 103,
     .dlu = {153, 49, 40, 12},
     .caption = "&Abbruch",
     .style = gui::WS_TABSTOP,
     .tooltip = "Abbruch des Prozesses [Esc]"},
};
constexpr gui::LayoutSpec kLayout{.name = "dlgProgress_vo",
                                  .dlu = {200, 64},
                                  .caption = "Dialog Caption",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedDlgprogressVo{&kLayout};

}  // namespace dlgprogress_vo
}  // namespace

DLGPROGRESS_VO::DLGPROGRESS_VO(gui::Window* owner)
    : DLGWINDOW(owner, false), layout_(*this, dlgprogress_vo::kLayout) {
  setCaption(layout_.caption());
  setIcon(VELAICON());
  const gui::Size size = layout_.designSize();
  setRect({gui::dluToPixelsX(42), gui::dluToPixelsY(32), size.width, size.height});
  if (gui::ProgressBar* b = bar()) {
    b->setBackgroundColor(gui::predefinedColor(gui::COLORWHITE).value);
    b->setBarColor(gui::predefinedColor(1).value);
  }
}

xbase::Symbol DLGPROGRESS_VO::className() const {
  static const xbase::Symbol name("DLGPROGRESS_VO");
  return name;
}

gui::ProgressBar* DLGPROGRESS_VO::bar() const {
  return dynamic_cast<gui::ProgressBar*>(layout_.control(102));
}

}  // namespace framework
