/*
 * Describes the About box as a constant table of text rows with one button and builds a data
 * dialog from it. The base class receives the table, and the constructor body adds the icon, the
 * blue background and the default button. Row 108 is left empty for the derived class VELABOUT,
 * which finds it by its id. VELABOUT also has the method VX_PB, named like the button, that ends
 * the dialog.
 */
#include "framework/dialogs/velabout_vo.h"

#include "framework/icons.h"
#include "framework/resources.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace framework {

namespace {
namespace velabout_vo {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kName{.face = "Times New Roman", .points = 48};
constexpr gui::FontSpec kLine{.face = "MS Sans Serif", .points = 12, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kMaker{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kYellow = gui::RGB(255, 255, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

// The rows start at 6 and are 214 wide, so they end at 220. From 73 on they touch: 73 + 13 = 86,
// 86 + 12 = 98, 98 + 12 = 110, 110 + 13 = 123, 123 + 12 = 135. The last line is shared: text 108
// ends at 166, and the button runs from 173 to 220, in line with the right edge of the other rows.
constexpr gui::ControlSpec kControls[] = {
    rows::control(
        "VXFIXEDTEXT", "FIXEDTEXT1", 100, {6, 6, 214, 43}, 0, "Velmar",
        {.style = gui::SS_CENTER, .font = kName, .textColor = kYellow, .background = kBlue}),
    rows::control(
        "VXFIXEDTEXT", "FIXEDTEXT2", 101, {6, 49, 214, 18}, 0, "Amateur Radio Logging Software",
        {.style = gui::SS_CENTER, .font = kLine, .textColor = kWhite, .background = kBlue}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT3", 102, {6, 73, 214, 13}, 0,
                  "Author:", {.font = kMaker, .textColor = kWhite, .background = kBlue}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT4", 103, {6, 86, 214, 12}, 0, "The Velmar developers",
                  {.font = kMaker, .textColor = kWhite, .background = kBlue}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT5", 104, {6, 98, 214, 12}, 0,
                  "Station logbook for radio amateurs",
                  {.font = kMaker, .textColor = kWhite, .background = kBlue}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT6", 105, {6, 110, 214, 13}, 0,
                  "Built for Linux with Qt 6",
                  {.font = kMaker, .textColor = kWhite, .background = kBlue}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT7", 106, {6, 123, 214, 12}, 0,
                  "Documentation: README in the program folder",
                  {.font = kMaker, .textColor = kWhite, .background = kBlue}),
    rows::pushButton("VX_PB", 107, {173, 135, 47, 12}, 0, "OK",
                     {.style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON}),
    rows::control("VXFIXEDTEXT", "FIXEDTEXT8", 108, {6, 135, 160, 12}, 0, {},
                  {.font = kMaker, .textColor = kWhite, .background = kBlue}),
};
// The address of this object is handed to the base class and to the listing below, so it has to
// outlive every dialog; at namespace scope it does.
constexpr gui::LayoutSpec kLayout{.name = "VelAbout_vo",
                                  .dlu = {225, 153},
                                  .caption = "Velmar",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedVelaboutVo{&kLayout};

}  // namespace velabout_vo
}  // namespace

VELABOUT_VO::VELABOUT_VO(gui::Window* owner, table::DbServer* server)
    : gui::DataDialog(owner, &velabout_vo::kLayout, server) {
  setIcon(VELAICON());
  setBackground(gui::Brush::predefined(gui::COLORBLUE));
  // This must stay the id of the VX_PB row, which also carries the default button style.
  setDefaultButton(107);
}

xbase::Symbol VELABOUT_VO::className() const {
  // The symbol is made on the first call and reused by later ones.
  static const xbase::Symbol name("VELABOUT_VO");
  return name;
}

}  // namespace framework
