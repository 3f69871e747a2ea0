#include "cluster/layouts/packetdde_vo.h"

#include "framework/icons.h"
#include "platform/gui/messages.h"

namespace cluster {
namespace {

constexpr gui::FontSpec kButtonFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kListFont{.face = "Courier New", .points = 10};
constexpr std::uint16_t kFull = 0x0580;    // grows in width and height
constexpr std::uint16_t kBottom = 0x1080;  // keeps its distance to the bottom edge

constexpr gui::ControlSpec kControls[] = {
    {.className = "PUSHBUTTON",
     .name = "PR_NEWDXCC_PB",
     .id = 100,
     .dlu = {0, 92, 60, 12},
     .caption = "D&X Spots",
     .style = gui::BS_DEFPUSHBUTTON,
     .font = kButtonFont,
     .ownerAlignment = kBottom,
     .tooltip = "Show DX Spots window"},
    {.className = "LISTVIEW",
     .name = "DXDELV",
     .id = 101,
     .dlu = {0, 0, 432, 92},
     .style = gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_SHOWSELALWAYS | gui::LVS_EDITLABELS |
              gui::WS_BORDER,
     .font = kListFont,
     .ownerAlignment = kFull},
    {.className = "PUSHBUTTON",
     .name = "PUTCALLTOQSOPB",
     .id = 102,
     .dlu = {66, 92, 87, 11},
     .caption = "&Callsign/QRG -> QSO",
     .font = kButtonFont,
     .ownerAlignment = kBottom,
     .tooltip = "Put Callsign and Frequency to QSO Input"},
    {.className = "PUSHBUTTON",
     .name = "PUTQRGMODETORIGPB",
     .id = 103,
     .dlu = {160, 92, 86, 11},
     .caption = "&QRG/Mode->RIG",
     .font = kButtonFont,
     .ownerAlignment = kBottom,
     .tooltip = "Put QRG and Mode to the Transceiver"},
};

constexpr gui::LayoutSpec kLayout{.name = "PacketDDE_vo",
                                  .dlu = {432, 103},
                                  .caption = "Packet Radio Monitor",
                                  .font = {.face = "MS Sans Serif", .points = 8},
                                  .controls = kControls};

}  // namespace

const gui::LayoutSpec& packetDdeLayout() {
  return kLayout;
}

PACKETDDE_VO::PACKETDDE_VO(gui::Window* owner) : framework::DTAWINDOW(owner, &kLayout) {
  DXDELV = dynamic_cast<gui::ListView*>(layout().control(101));
  setCaption("Packet Radio Monitor");
  setIcon(framework::INTERNETICON());
}

xbase::Symbol PACKETDDE_VO::className() const {
  static const xbase::Symbol name("PACKETDDE_VO");
  return name;
}

}  // namespace cluster
