/*
 * Describes the controls of the spot filter dialog as constant data and passes that layout to the
 * dialog base class. K_PACKET_DXSPOT finds the controls by the names in the table, so a renamed
 * control has to be renamed there as well.
 */
#include "config/k_packet_dxspot_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_packet_dxspot_vo {

using namespace gui::control_rows;

constexpr gui::FontSpec kFixedPitch{.face = "Courier New", .points = 8};
// LBS_NOTIFY makes a list report selection changes to its parent; LBS_NOINTEGRALHEIGHT keeps the
// given height instead of trimming it to whole rows.
constexpr std::uint32_t kList = gui::WS_TABSTOP | gui::LBS_NOTIFY | gui::LBS_NOINTEGRALHEIGHT;
// With LBS_MULTIPLESEL each click toggles one row.
constexpr std::uint32_t kMulti = kList | gui::LBS_MULTIPLESEL;
// The scroll bar stays visible but disabled when all rows fit.
constexpr std::uint32_t kScroll = gui::WS_VSCROLL | gui::LBS_DISABLENOSCROLL;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    groupBox("GB1", 100, {6, 6, 287, 209}, 0, "", {.style = gui::WS_GROUP}),
    fixedText("BANDFT", 101, {13, 18, 53, 12}, 0, "Band", {.font = kBoldFont}),
    listBox("BANDLB", 102, {13, 30, 47, 179}, {.style = kList | kScroll}),
    fixedText("CONTINENTFT", 103, {66, 18, 54, 12}, 0, "Continent", {.font = kBoldFont}),
    listBox("CONTINENTLB", 104, {66, 30, 54, 62}, {.style = kMulti}),
    checkBox("SELDXCCCB", 105, {126, 18, 67, 12}, 0, "Select &DXCCs", {.style = gui::WS_TABSTOP, .font = kBoldFont, .tooltip = "Select several DXCCs"}),
    checkBox("SORTCONTCB", 106, {200, 18, 86, 12}, 0, "Sort on &Continent", {.style = gui::WS_TABSTOP, .font = kBoldFont, .tooltip = "Sort on Continent"}),
    listBox("DXCCLB", 107, {126, 30, 160, 179}, {.style = kMulti | kScroll, .font = kFixedPitch}),
    pushButton("SAVEPB", 108, {220, 221, 73, 12}, 869, "&Save", {.font = kBoldFont, .tooltip = "Save configuration"}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "K_PACKET_DXSPOT_VO",
                                  .dlu = {299, 239},
                                  .caption = "DX Spot Settings",
                                  .font = kDialogFont,
                                  .controls = kControls};

// A namespace-scope object, constructed at program start; kLayout is constexpr and therefore ready
// by then.
const gui::ListedLayouts kListedKPacketDxspotVo{&kLayout};

}  // namespace k_packet_dxspot_vo
}  // namespace

const gui::LayoutSpec& dxSpotFilterLayout() {
  return k_packet_dxspot_vo::kLayout;
}

// The base receives a pointer to the layout, which has static storage and outlives every dialog.
K_PACKET_DXSPOT_VO::K_PACKET_DXSPOT_VO(gui::Window* owner)
    : gui::DataDialog(owner, &k_packet_dxspot_vo::kLayout) {
  setIcon(framework::INTERNETICON());
}

xbase::Symbol K_PACKET_DXSPOT_VO::className() const {
  static const xbase::Symbol name("K_PACKET_DXSPOT_VO");
  return name;
}

}  // namespace config
