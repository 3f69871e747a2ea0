#include "browse/colour_dialog_vo.h"

#include "browse/colour_dialog_layout.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"

namespace browse {

namespace {
namespace colour_dialog_vo {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kGroupFont{
    .face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};

constexpr gui::ControlSpec kControls[] = {
    colourButton("KFCSAVEPB", 100, {140, 147, 53, 13}, 0, "&OK"),
    rows::groupBox("GROUPBOX1", 101, {6, 0, 194, 86}, 0, {}),
    colourSample("KFREEZETXT", 102, {13, 12, 120, 12}, 1803, "Freeze"),
    colourSample("KNORMALTXT", 103, {13, 30, 120, 13}, 1804, "Normal"),
    colourSample("KCURSORTXT", 104, {13, 49, 120, 12}, 1805, "Cursor"),
    colourSample("KSELCELLTXT", 105, {13, 67, 120, 13}, 1869, "Sel. Cell"),
    colourButton("KFREEZEPB", 106, {140, 12, 53, 12}, 1806, "&Farbe"),
    colourButton("KNORMALPB", 107, {140, 30, 53, 13}, 1807, "F&arbe"),
    colourButton("KCURSORPB", 108, {140, 49, 53, 12}, 1808, "Fa&rbe"),
    colourButton("KSELCELLPB", 109, {140, 67, 53, 13}, 2367, "Far&be"),
    rows::groupBox("KQSLSTATECOLOR", 110, {6, 92, 194, 49}, 2364, "QSL state color",
                   {.style = gui::WS_DISABLED, .font = kGroupFont}),
    colourSample("KNOQSLRECEIVEDTXT", 111, {13, 123, 120, 12}, 2365, "No QSL received",
                 gui::WS_DISABLED),
    colourSample("KQSLRECEIVEDTXT", 112, {13, 104, 120, 12}, 2366, "QSL received",
                 gui::WS_DISABLED),
    colourButton("KRECEIVEDQSLPB", 113, {140, 104, 53, 12}, 1806, "Farbe", gui::WS_DISABLED),
    colourButton("KNORECEIVEDQSLPB", 114, {140, 123, 53, 12}, 1807, "Farbe", gui::WS_DISABLED),
};

constexpr gui::LayoutSpec kLayout{.name = "K_BROWSERCOLOR_VO",
                                  .dlu = {205, 165},
                                  .textId = 1809,
                                  .caption = "Browserfarben",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedColourDialogVo{&kLayout};

}  // namespace colour_dialog_vo
}  // namespace

K_BROWSERCOLOR_VO::K_BROWSERCOLOR_VO(gui::Window* owner)
    : gui::DataDialog(owner, &colour_dialog_vo::kLayout) {
  setIcon(framework::VELAICON());
}

xbase::Symbol K_BROWSERCOLOR_VO::className() const {
  static const xbase::Symbol name("K_BROWSERCOLOR_VO");
  return name;
}

gui::Window* K_BROWSERCOLOR_VO::control(const char* name) const {
  return layout().control(xbase::Symbol(name));
}

}  // namespace browse
