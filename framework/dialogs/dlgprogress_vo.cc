/*
 * Builds the progress window from a constant table of four controls and fixes its place and
 * colours. The constructor creates the layout first, because caption, size and bar are all taken
 * from it. Afterwards the controls are fetched by number rather than by name.
 */
#include "framework/dialogs/dlgprogress_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"

namespace framework {

namespace {
namespace dlgprogress_vo {

namespace rows = gui::control_rows;

// The accessors ask for the numbers 100 to 103, so a renumbered row must be changed there too.
// Percentage, bar and button share a right edge at 193 units: 173 + 20, 6 + 187 and 153 + 40.
constexpr gui::ControlSpec kControls[] = {
    rows::control("VXFIXEDTEXT", "TXTFEEDBACK", 100, {6, 6, 160, 12}, 0, "...",
                  {.style = gui::SS_LEFT}),
    rows::control("VXFIXEDTEXT", "TXTPERCENT", 101, {173, 6, 20, 12}, 0, {},
                  {.style = gui::SS_RIGHT}),
    rows::control("PROGRESSBAR", "BARFEEDBACK", 102, {6, 25, 187, 18}, 0, {},
                  {.tooltip = "Laufbalken 1-100%"}),
    rows::pushButton("PSHCANCEL", 103, {153, 49, 40, 12}, 0, "&Abbruch",
                     {.style = gui::WS_TABSTOP, .tooltip = "Abbruch des Prozesses [Esc]"}),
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
  // Only the position is converted from dialog units here; the size comes from the layout and is
  // used as it is.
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
  // The cast gives null for a missing control too, so callers test the result before use.
  return dynamic_cast<gui::ProgressBar*>(layout_.control(102));
}

}  // namespace framework
