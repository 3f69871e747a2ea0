/*
 * Lays out the special-callsign editor and looks up its grid. The control rows feed the layout,
 * the constructor gives that layout to DTAWINDOW, and only then can caption, icon and menu be set
 * from it.
 */
#include "lists/layouts/exact_calls_vo.h"

#include "browse/window_menus.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/owner_alignment.h"

namespace lists {
namespace {
namespace exact_calls_vo {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kButtonFont = gui::control_rows::kMsSansSerifBold;

// The grid follows the owner's size and the buttons its bottom edge, so enlarging the window
// enlarges the grid and the button row stays below it. In dialog units the grid ends at 6 + 195 =
// 201, the buttons run from 207 to 220, and the window is 225 high.
constexpr gui::ControlSpec kControls[] = {
    rows::pushButton("PUSH_DELETE", 100, {86, 207, 67, 13}, 1270, "&Löschen",
                     {.style = gui::WS_TABSTOP,
                      .font = kButtonFont,
                      .ownerAlignment = gui::kFollowOwnerBottom,
                      .tooltip = "Delete record"}),
    rows::control("BRWBBROWSER", "SPECIALCALLBROWSER", 101, {6, 6, 227, 195}, 0, {},
                  {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize}),
    rows::pushButton("PUSH_NEW", 102, {6, 207, 67, 13}, 1269, "&Neu",
                     {.style = gui::WS_TABSTOP,
                      .font = kButtonFont,
                      .ownerAlignment = gui::kFollowOwnerBottom,
                      .tooltip = "Add new record"}),
};
constexpr gui::LayoutSpec kLayout{.name = "SpecialCallsign_vo",
                                  .dlu = {239, 225},
                                  .textId = 2508,
                                  .caption = "Special Callsigns",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedExactCallsVo{&kLayout};

}  // namespace exact_calls_vo
}  // namespace

std::span<const gui::ControlSpec> specialCallsignControls() {
  return exact_calls_vo::kControls;
}

SPECIALCALLSIGN_VO::SPECIALCALLSIGN_VO(gui::Window* owner)
    : DTAWINDOW(owner, &exact_calls_vo::kLayout) {
  setCaption(layout().caption());
  setIcon(framework::VELAICON());
  // The menu is set only if one was found under this name; otherwise the window goes without.
  if (auto menu = browse::menuByName("QSO_UPDATE_MENU", *this)) setMenu(menu);
}

xbase::Symbol SPECIALCALLSIGN_VO::className() const {
  static const xbase::Symbol name("SPECIALCALLSIGN_VO");
  return name;
}

// Searches by the name given in kControls, so the two must be changed together. The result is null
// when that control is not a BRWBBROWSER.
framework::BRWBBROWSER* SPECIALCALLSIGN_VO::grid() const {
  return dynamic_cast<framework::BRWBBROWSER*>(control("SPECIALCALLBROWSER"));
}

}  // namespace lists
