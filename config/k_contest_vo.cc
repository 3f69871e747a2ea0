/*
 * Describes the contest dialog as a compile-time table of controls and builds the window from it.
 * The control names are the link to K_CONTEST, which looks up its boxes and its list by them, so a
 * renamed row needs the same change there. The class itself adds the icon to what DataDialog makes
 * of the table.
 */
#include "config/k_contest_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {

using namespace gui::control_rows;

// Gives the five switches their shared tab stop, so that a row states just what differs.
constexpr gui::ControlSpec box(std::string_view name, int id, gui::Rect dlu, int textId,
                               std::string_view caption, std::string_view tip) {
  return checkBox(name, id, dlu, textId, caption, {.style = gui::WS_TABSTOP, .tooltip = tip});
}

// Positions are dialog units: GROUPBOX2 spans y 0 to 80 and so encloses the switches, the last of
// which ends at 61 + 12 = 73.
constexpr gui::ControlSpec kControls[] = {
    box("CONTST_FASTINPUTCB", 100, {13, 12, 200, 12}, 0, "Fast Input Mode",
        "Fast Input for Contests"),
    box("CONTST_DBLQSOCB", 101, {13, 24, 200, 12}, 1378, "Doppel QSOs", "Avoid double QSOs"),
    box("CONTST_QSONOCB", 102, {13, 36, 200, 13}, 1379, "QSO Nummer", "Consecutive QSO No"),
    box("CONTST_FELDERCB", 103, {13, 49, 200, 12}, 1380, "QSO Felder",
        "Contest mode for input fields"),
    box("CONTST_AUTOCALCCB", 104, {13, 61, 200, 12}, 1383, "Auto Calc",
        "re-calculate points automatically"),
    comboBox("CONTST_POINTSCB", 105, {13, 98, 113, 49},
             {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::CBS_DROPDOWNLIST |
                       gui::CBS_DISABLENOSCROLL,
              .tooltip = "Contest points calculation"}),
    pushButton("CONTSTOKPB", 106, {146, 134, 74, 19}, 0, "&OK",
               {.font = kMsSansSerifBold, .tooltip = "Save selections"}),
    groupBox("GROUPBOX1", 107, {6, 86, 127, 67}, 1381, "Punkte", {.font = kMsSansSerifBold}),
    groupBox("GROUPBOX2", 108, {6, 0, 214, 80}, 0, {}),
};

constexpr gui::LayoutSpec kLayout{.name = "k_contest_vo",
                                  .dlu = {225, 159},
                                  .textId = 1382,
                                  .caption = "Contest",
                                  .font = kDialogFont,
                                  .controls = kControls};

// Hands the layout's address to the registry during static initialisation. kLayout has static
// storage, so the pointer stays valid.
const gui::ListedLayouts kListedKContestVo{&kLayout};

}  // namespace

const gui::LayoutSpec& contestLayout() {
  return kLayout;
}

K_CONTEST_VO::K_CONTEST_VO(gui::Window* owner) : gui::DataDialog(owner, &kLayout) {
  setIcon(framework::VELAICON());
}

xbase::Symbol K_CONTEST_VO::className() const {
  static const xbase::Symbol name("K_CONTEST_VO");
  return name;
}

}  // namespace config
