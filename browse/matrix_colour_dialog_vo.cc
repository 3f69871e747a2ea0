/*
 * Describes the matrix colour dialog as constant data, a control table inside a layout, which the
 * constructor passes to the DataDialog base. Code elsewhere reaches the controls by their names
 * through control() or layout().
 */
#include "browse/matrix_colour_dialog_vo.h"

#include "browse/colour_dialog_layout.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"

namespace browse {

namespace {

namespace rows = gui::control_rows;

// The three sample names must match the symbols K_BRWMATRIXCOLOR gives its rows. The colour
// buttons carry their mnemonic on different letters (F, a, r), so each has its own Alt key.
constexpr gui::ControlSpec kControls[] = {
    colourButton("KFCSAVEPB", 100, {146, 73, 54, 13}, 0, "&OK"),
    rows::groupBox("GROUPBOX1", 101, {6, 0, 194, 67}, 0, {}),
    colourSample("KCONFIRMEDTXT", 102, {13, 12, 120, 12}, 0, "Confirmed QSOs"),
    colourSample("KWORKEDTXT", 103, {13, 30, 120, 13}, 0, "Worked QSOs"),
    colourSample("KNEWTXT", 104, {13, 49, 120, 12}, 0, "New / Neue QSOs"),
    colourButton("KCONFIRMEDPB", 105, {140, 12, 53, 12}, 1806, "&Farbe"),
    colourButton("KWORKEDPB", 106, {140, 30, 53, 13}, 1807, "F&arbe"),
    colourButton("KNEWPB", 107, {140, 49, 53, 12}, 1808, "Fa&rbe"),
};

// The size leaves a margin of 5 units: the OK button ends at 146 + 54 = 200 of 205 across and at
// 73 + 13 = 86 of 91 down.
constexpr gui::LayoutSpec kLayout{.name = "K_BRWMATRIXCOLOR_VO",
                                  .dlu = {205, 91},
                                  .textId = 2385,
                                  .caption = "Qsl Matrix Farben",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedMatrixColourDialogVo{&kLayout};

}  // namespace

K_BRWMATRIXCOLOR_VO::K_BRWMATRIXCOLOR_VO(gui::Window* owner) : gui::DataDialog(owner, &kLayout) {
  setIcon(framework::VELAICON());
}

xbase::Symbol K_BRWMATRIXCOLOR_VO::className() const {
  static const xbase::Symbol name("K_BRWMATRIXCOLOR_VO");
  return name;
}

gui::Window* K_BRWMATRIXCOLOR_VO::control(const char* name) const {
  return layout().control(xbase::Symbol(name));
}

}  // namespace browse
