/*
 * Describes the dialog of various switches in a constant table and builds the window from it. The
 * check boxes go through one helper that gives them a common look, while the copy choice is a
 * radio group. This class assigns no values to those radio buttons and loads no settings; the
 * derived K_VARIOUS does both after this constructor has finished. It finds the controls by the
 * names in the table, so these must stay in step with its lookups.
 */
#include "config/k_various_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_various_vo {

using namespace gui::control_rows;

constexpr gui::FontSpec kBoxFont{.face = "MS Sans Serif", .points = 8};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;

// Makes one check box row with the shared tab stop, font and colour, so a change here reaches all
// the switches. The help context may be left out and is then empty. Being constexpr, it can be
// used to build the constant table below.
constexpr gui::ControlSpec box(std::string_view name, int id, gui::Rect dlu, int textId,
                               std::string_view caption, std::string_view tip,
                               std::string_view help = {}) {
  return checkBox(name, id, dlu, textId, caption,
                  {.style = gui::WS_TABSTOP,
                   .font = kBoxFont,
                   .textColor = kBlack,
                   .tooltip = tip,
                   .helpContext = help});
}

// K_RIG_SEARCH_TON is indented under K_RIG_SEARCH but keeps the same right edge: 25 + 188 and 13 +
// 200 both give 213. Only the first copy button has WS_GROUP, so the three buttons form one set
// for the arrow keys. An added row also needs room in the group box and in the layout's height of
// 208.
constexpr gui::ControlSpec kControls[] = {
    groupBox("K_SEARCH_VARIOUS_GRP", 100, {6, 6, 214, 141}, 2496, "Various", {.font = kBoldFont}),
    box("K_VOREIN_DT", 101, {13, 18, 200, 12}, 1422, "AZeit",
        "Update begin time if date is entered"),
    box("K_VOREIN_PREVQSO", 102, {13, 30, 200, 13}, 2285, "PrevQSO",
        "Show previous QSOs depending on DXCC"),
    box("K_VOREIN_ENDTIME_AUTO_CB", 103, {13, 43, 200, 12}, 2338, "End time auto",
        "Update end time automatically"),
    box("K_VOREIN_TX_ANT_SEL_CB", 104, {13, 55, 200, 12}, 2451, "Use Transceiver/Antenna",
        "Use Transceiver/Antenna instead of station"),
    box("K_RIG_SEARCH", 105, {13, 67, 200, 13}, 1158, "Station", "Select RIG according to QRG",
        "RIG Zuordnung automatisch"),
    box("K_RIG_SEARCH_TON", 106, {25, 80, 188, 12}, 2498, "Tone if no station",
        "Tone if no station found", "RIG_Error_Tone"),
    box("K_RIG_SELECTIVE", 107, {13, 92, 200, 12}, 0, "RIG / HomeQTH",
        "RIG selection depending on HomeQth", "RIG Selection nach HomeQth"),
    box("K_VOREIN_VELDDE", 108, {13, 104, 200, 12}, 2493, "VelDDE", "Start Velmar DDE data server"),
    box("K_VOREIN_XPSTYLE", 109, {13, 116, 200, 13}, 2502, "XPStyle",
        "Enable Windows XP visual themes"),
    box("K_VOREIN_SAVE_UPPER", 110, {13, 129, 200, 12}, 2522, "SaveUpper",
        "Save QSO data in upper case"),
    radioGroup("COPYQSOFIELDSRBG", 111, {6, 153, 214, 31}, 2459, "Copy Fields from previous QSOs",
               {.font = kBoldFont}),
    radioButton("COPYQSOFIELDSALLRB", 112, {13, 166, 53, 11}, 2463, "All Fields",
                {.style = gui::WS_TABSTOP | gui::WS_GROUP,
                 .tooltip = "Copy all fields from previous QSOs"}),
    radioButton("COPYQSOFIELDSCONFIGUREDRB", 113, {73, 166, 80, 11}, 2462, "Configured Fields",
                {.tooltip = "Copy configured fields from previous QSOs"}),
    radioButton("COPYQSOFIELDSNONERB", 114, {160, 166, 53, 11}, 2461, "None",
                {.tooltip = "Do not copy fields from previous QSOs"}),
    pushButton(
        "K_VARIOUS_PB", 115, {153, 190, 67, 13}, 1140, "Speichern",
        {.font = kMsSansSerifBold, .tooltip = "Save selections", .helpContext = "k_various_pb"}),
};

constexpr gui::LayoutSpec kLayout{.name = "k_various_vo",
                                  .dlu = {226, 208},
                                  .textId = 2492,
                                  .caption = "Verschiedene Voreinstellungen",
                                  .font = kDialogFont,
                                  .controls = kControls};

// Receives the layout's address during static initialisation; the layout has static storage, so
// the pointer stays valid.
const gui::ListedLayouts kListedKVariousVo{&kLayout};

}  // namespace k_various_vo
}  // namespace

// Returns the very object the constructor uses, so both see the same names and positions.
const gui::LayoutSpec& variousLayout() {
  return k_various_vo::kLayout;
}

// Both calls act on the dialog itself, so they follow the base constructor, which takes the
// layout.
K_VARIOUS_VO::K_VARIOUS_VO(gui::Window* owner) : gui::DataDialog(owner, &k_various_vo::kLayout) {
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol K_VARIOUS_VO::className() const {
  static const xbase::Symbol name("K_VARIOUS_VO");
  return name;
}

}  // namespace config
