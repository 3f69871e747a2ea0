/*
 * Lays out the entry field colour window as constant data: four sample texts, a colour button
 * beside each, and OK. Two helpers give samples and buttons their common look, and the finished
 * table feeds one layout that serves the registry, fieldColourLayout() and the dialog base. No
 * sample colour is set here; K_FIELDCOLOR finds the samples by control name and paints them, so a
 * renamed sample must be renamed there too.
 */
#include "config/k_fieldcolor_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_fieldcolor_vo {

using namespace gui::control_rows;

// Larger than the bold button font's usual dialog companions is not needed elsewhere, so this font
// serves sample() alone.
constexpr gui::FontSpec kSampleFont{.face = "MS Sans Serif", .points = 12, .weight = gui::FW_BOLD};

constexpr gui::ControlSpec sample(std::string_view name, int id, gui::Rect dlu, int textId,
                                  std::string_view caption) {
  return control("VXFIXEDTEXT", name, id, dlu, textId, caption, {.font = kSampleFont});
}

// The tip may be left out, as the first two colour buttons and OK do.
constexpr gui::ControlSpec colourButton(std::string_view name, int id, gui::Rect dlu, int textId,
                                        std::string_view caption, std::string_view tip = {}) {
  return pushButton(name, id, dlu, textId, caption, {.font = kMsSansSerifBold, .tooltip = tip});
}

// Rows are not in screen order: the clock sample (y 104) precedes the new-callsign sample (y 67).
// Position comes from the rectangle alone, so a sample belongs to the group box around it: y 67 to
// 80 lies within GROUPBOX3, which spans 55 to 86.
constexpr gui::ControlSpec kControls[] = {
    groupBox("GROUPBOX1", 100, {6, 0, 214, 49}, 0, {}, {.font = kDialogFont}),
    sample("KFCSELTXT", 101, {13, 12, 133, 12}, 1396, "Selektiert"),
    sample("KFCNOTSELTXT", 102, {13, 30, 133, 13}, 1397, "Nicht selektiert"),
    sample("KFCCLOCKTXT", 103, {13, 104, 133, 12}, 0, "10:11:12"),
    colourButton("KFCSELPB", 104, {153, 12, 60, 12}, 1393, "&Farbe"),
    colourButton("KFCNOTSELPB", 105, {153, 30, 60, 13}, 1394, "F&arbe"),
    groupBox("GROUPBOX3", 106, {6, 55, 214, 31}, 2342, "New Callsign color", {.font = kBoldFont}),
    sample("KFCNEWCALLTXT", 107, {13, 67, 133, 13}, 0, "DL1ABC"),
    colourButton("KFCCLOCKPB", 108, {153, 104, 60, 12}, 2075, "Farb&e", "Color for logging clock"),
    groupBox("GROUPBOX2", 109, {6, 92, 214, 31}, 0, "Logging Clock", {.font = kBoldFont}),
    colourButton("KFCNEWCALLPB", 110, {153, 67, 60, 13}, 2339, "Far&be", "Color for new Callsign"),
    colourButton("KFCSAVEPB", 111, {153, 129, 60, 12}, 0, "&OK"),
};

// The size leaves a small margin round the rows: the boxes end at 6 + 214 = 220 of 225 units, the
// OK button at 129 + 12 = 141 of 146.
constexpr gui::LayoutSpec kLayout{.name = "k_fieldcolor_vo",
                                  .dlu = {225, 146},
                                  .textId = 1399,
                                  .caption = "Farben Felder",
                                  .font = kDialogFont,
                                  .controls = kControls};

const gui::ListedLayouts kListedKFieldcolorVo{&kLayout};

}  // namespace k_fieldcolor_vo
}  // namespace

const gui::LayoutSpec& fieldColourLayout() {
  return k_fieldcolor_vo::kLayout;
}

// The layout is passed by address and shared by all instances; nothing in this class changes it.
K_FIELDCOLOR_VO::K_FIELDCOLOR_VO(gui::Window* owner)
    : gui::DataDialog(owner, &k_fieldcolor_vo::kLayout) {
  setIcon(framework::VELAICON());
}

xbase::Symbol K_FIELDCOLOR_VO::className() const {
  static const xbase::Symbol name("K_FIELDCOLOR_VO");
  return name;
}

}  // namespace config
