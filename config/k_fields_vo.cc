#include "config/k_fields_vo.h"

#include "framework/icons.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_fields_vo {

constexpr gui::FontSpec kListFont{
    .face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kButtonFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr std::uint32_t kList =
    gui::WS_TABSTOP | gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_SHOWSELALWAYS;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    {.className = "LISTVIEW", .name = "LVINCLUDED", .id = 100, .dlu = {6, 43, 107, 203}, .style = kList, .font = kListFont},
    {.className = "LISTVIEW", .name = "LVEXCLUDED", .id = 101, .dlu = {166, 43, 107, 203}, .style = kList, .font = kListFont},
    {.className = "PUSHBUTTON", .name = "PBINCLUDE", .id = 102, .dlu = {120, 80, 40, 12}, .textId = 2432, .caption = "< &Field", .style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Put field into left column"},
    {.className = "PUSHBUTTON", .name = "PBINCLUDEALL", .id = 103, .dlu = {120, 98, 40, 12}, .textId = 2433, .caption = "<< &All", .style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Put all fields into left column"},
    {.className = "PUSHBUTTON", .name = "PBUP", .id = 104, .dlu = {120, 129, 40, 12}, .textId = 2434, .caption = "&Up", .style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Move field up one row"},
    {.className = "PUSHBUTTON", .name = "PBDOWN", .id = 105, .dlu = {120, 147, 40, 13}, .textId = 2435, .caption = "&Down", .style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Move field down one row"},
    {.className = "PUSHBUTTON", .name = "PBEXCLUDE", .id = 106, .dlu = {120, 178, 40, 12}, .textId = 2436, .caption = "F&ield >", .style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Put field into right column"},
    {.className = "PUSHBUTTON", .name = "PBEXCLUDEALL", .id = 107, .dlu = {120, 196, 40, 13}, .textId = 2437, .caption = "A&ll >>", .style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Put all fields into right column"},
    {.className = "PUSHBUTTON", .name = "PBSTANDARD", .id = 108, .dlu = {6, 252, 47, 12}, .caption = "&Standard", .style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Set fields to default"},
    {.className = "PUSHBUTTON", .name = "PBOK", .id = 109, .dlu = {226, 252, 47, 12}, .caption = "&OK", .style = gui::WS_TABSTOP, .font = kButtonFont, .tooltip = "Save field selection"},
    {.className = "GROUPBOX", .name = "CALLSIGNGB", .id = 110, .dlu = {6, 6, 267, 30}, .textId = 2438, .caption = "Callsign Mode", .font = kListFont},
    {.className = "CHECKBOX", .name = "CALLSIGNCB", .id = 111, .dlu = {13, 18, 253, 12}, .textId = 2439, .caption = "&Mark content of Callsign field", .style = gui::WS_TABSTOP, .tooltip = "Mark content if Callsign field is selected"},
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "k_fields_vo",
                                  .dlu = {279, 269},
                                  .textId = 1779,
                                  .caption = "QSO-Felder festlegen",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedKFieldsVo{&kLayout};

}  // namespace k_fields_vo
}  // namespace

const gui::LayoutSpec& fieldOrderLayout() {
  return k_fields_vo::kLayout;
}

K_FIELDS_VO::K_FIELDS_VO(gui::Window* owner) : gui::DataDialog(owner, &k_fields_vo::kLayout) {
  setIcon(framework::VELAICON());
}

xbase::Symbol K_FIELDS_VO::className() const {
  static const xbase::Symbol name("K_FIELDS_VO");
  return name;
}

}  // namespace config
