/*
 * Describes the band plan editor as constant tables and builds its window from them. The control
 * table feeds the layout, and the constructor passes the layout's address to gui::DataDialog. Once
 * the base class stands, the two grids are looked up by name and kept in public pointers for
 * K_BANDPLAN. bandPlanLayout hands out the same layout, so it can be read without opening the
 * dialog.
 */
#include "config/k_bandplan_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_bandplan_vo {

using namespace gui::control_rows;

// Rectangles are x, y, width and height in dialog units: the grids span 6 to 213 and 220 to 420,
// which leaves a margin of 6 in the width of 426. The names are the keys for control(), and those
// of the push buttons equal K_BANDPLAN's method names, so both must change together.
constexpr gui::ControlSpec kControls[] = {
    fixedText("BANDLIMITSFT", 100, {6, 6, 200, 12}, 2408, "Bandgrenzen", {.font = kBoldFont}),
    fixedText("MODEBANDPLANFT", 101, {220, 6, 200, 12}, 2409, "Mode-Band-Plan",
              {.font = kBoldFont}),
    edit("BRWBBROWSER", "BRWLIMITS", 102, {6, 18, 207, 129},
         {.style = gui::WS_TABSTOP | gui::WS_BORDER}),
    edit("BRWBBROWSER", "BRWMODEBANDPLAN", 103, {220, 18, 200, 129},
         {.style = gui::WS_TABSTOP | gui::WS_BORDER}),
    pushButton("NEWBANDPB", 104, {6, 147, 67, 13}, 2410, "&Neues Band",
               {.font = kBoldFont, .tooltip = "Add a new band"}),
    pushButton("DELBANDPB", 105, {80, 147, 66, 13}, 2411, "&Band löschen",
               {.font = kBoldFont, .tooltip = "Delete selected band"}),
    pushButton("NEWMODEPB", 106, {220, 147, 66, 13}, 2412, "Neuer &Mode",
               {.font = kBoldFont, .tooltip = "Add new mode"}),
    pushButton("DELMODEPB", 107, {293, 147, 67, 13}, 2413, "M&ode löschen",
               {.font = kBoldFont, .tooltip = "Delete selected mode"}),
    pushButton("DEFAULTSPB", 108, {220, 166, 140, 12}, 2414, "&Standardwerte",
               {.font = kBoldFont, .tooltip = "Restore default QRG values"}),
    pushButton("OKPB", 109, {366, 166, 54, 12}, 0, "&OK",
               {.font = kBoldFont, .tooltip = "Save QRG and Mode values"}),
    pushButton("SORTPB", 110, {6, 166, 140, 12}, 2415, "Nach &Frequenz sortieren",
               {.font = kBoldFont, .tooltip = "Sort tables on frequency"}),
};

constexpr gui::LayoutSpec kLayout{.name = "k_BandPlan_vo",
                                  .dlu = {426, 184},
                                  .textId = 2416,
                                  .caption = "Bandgrenzen",
                                  .font = kDialogFont,
                                  .controls = kControls};

const gui::ListedLayouts kListedKBandplanVo{&kLayout};

}  // namespace k_bandplan_vo
}  // namespace

const gui::LayoutSpec& bandPlanLayout() {
  return k_bandplan_vo::kLayout;
}

K_BANDPLAN_VO::K_BANDPLAN_VO(gui::Window* owner) : gui::DataDialog(owner, &k_bandplan_vo::kLayout) {
  // The cast gives null if the control is missing or of another class, so a wrong name or class in
  // kControls shows only at run time.
  BRWLIMITS = dynamic_cast<framework::BRWBBROWSER*>(control("BRWLIMITS"));
  BRWMODEBANDPLAN = dynamic_cast<framework::BRWBBROWSER*>(control("BRWMODEBANDPLAN"));
  setIcon(framework::VELAICON());
}

xbase::Symbol K_BANDPLAN_VO::className() const {
  static const xbase::Symbol name("K_BANDPLAN_VO");
  return name;
}

}  // namespace config
