#include "framework/dialogs/velabout_vo.h"

#include "framework/icons.h"
#include "framework/resources.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace framework {

namespace {
namespace velabout_vo {

constexpr gui::FontSpec kName{.face = "Times New Roman", .points = 48};
constexpr gui::FontSpec kLine{.face = "MS Sans Serif", .points = 12, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kMaker{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kYellow = gui::RGB(255, 255, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

constexpr gui::ControlSpec kControls[] = {
    {.className = "VXFIXEDTEXT",
     .name = "FIXEDTEXT1",
     .id = 100,
     .dlu = {6, 6, 214, 43},
     .caption = "Velmar",
     .style = gui::SS_CENTER,
     .font = kName,
     .textColor = kYellow,
     .background = kBlue},
    {.className = "VXFIXEDTEXT",
     .name = "FIXEDTEXT2",
     .id = 101,
     .dlu = {6, 49, 214, 18},
     .caption = "Amateur Radio Logging Software",
     .style = gui::SS_CENTER,
     .font = kLine,
     .textColor = kWhite,
     .background = kBlue},
    {.className = "VXFIXEDTEXT",
     .name = "FIXEDTEXT3",
     .id = 102,
     .dlu = {6, 73, 214, 13},
     .caption = "Author:",
     .font = kMaker,
     .textColor = kWhite,
     .background = kBlue},
    {.className = "VXFIXEDTEXT",
     .name = "FIXEDTEXT4",
     .id = 103,
     .dlu = {6, 86, 214, 12},
     .caption = "The Velmar developers",
     .font = kMaker,
     .textColor = kWhite,
     .background = kBlue},
    {.className = "VXFIXEDTEXT",
     .name = "FIXEDTEXT5",
     .id = 104,
     .dlu = {6, 98, 214, 12},
     .caption = "Station logbook for radio amateurs",
     .font = kMaker,
     .textColor = kWhite,
     .background = kBlue},
    {.className = "VXFIXEDTEXT",
     .name = "FIXEDTEXT6",
     .id = 105,
     .dlu = {6, 110, 214, 13},
     .caption = "Built for Linux with Qt 6",
     .font = kMaker,
     .textColor = kWhite,
     .background = kBlue},
    {.className = "VXFIXEDTEXT",
     .name = "FIXEDTEXT7",
     .id = 106,
     .dlu = {6, 123, 214, 12},
     .caption = "Documentation: README in the program folder",
     .font = kMaker,
     .textColor = kWhite,
     .background = kBlue},
    {.className = "PUSHBUTTON",
     .name = "VX_PB",
     .id = 107,
     .dlu = {173, 135, 47, 12},
     .caption = "OK",
     .style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON},
    {.className = "VXFIXEDTEXT",
     .name = "FIXEDTEXT8",
     .id = 108,
     .dlu = {6, 135, 160, 12},
     .font = kMaker,
     .textColor = kWhite,
     .background = kBlue},
};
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
  setDefaultButton(107);
}

xbase::Symbol VELABOUT_VO::className() const {
  static const xbase::Symbol name("VELABOUT_VO");
  return name;
}

}  // namespace framework
