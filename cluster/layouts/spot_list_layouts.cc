#include "cluster/layouts/spot_list_layouts.h"

#include "cluster/layouts/layout_rows.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/owner_alignment.h"

namespace cluster {
namespace {

using namespace gui::control_rows;
using namespace layout_rows;

constexpr std::uint32_t kSpotListStyle =
    gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_SHOWSELALWAYS | gui::WS_BORDER;

// The list shows a dozen spots at the desktop's font (the buttons keep their distance to the
// bottom edge below it).
constexpr int kListHeight = 143;

constexpr gui::ControlSpec spotList(std::string_view name) {
  return listView(name, 100, {0, 0, 346, kListHeight},
                  {.style = kSpotListStyle, .ownerAlignment = gui::kFollowOwnerSize});
}

constexpr gui::ControlSpec kNewDxccControls[] = {
    spotList("NEWDXCCLV"),
    toQsoButton(101, {0, kListHeight, 86, 11}),
    toRigButton(102, {86, kListHeight, 87, 11}),
    button("DXWORKEDCALLPB", 103, {173, kListHeight, 87, 11}, "&Worked Call",
           "Lists all QSOs of selected Callsign", gui::kFollowOwnerBottom),
    pushButton("GETDXSPOTSPB", 104, {86, kListHeight + 12, 87, 11}, 0, "&Read DX-Spots",
               {.style = gui::WS_DISABLED,
                .ownerAlignment = gui::kFollowOwnerBottom,
                .tooltip = "Read DX Spots from internet"}),
    rotorButton(true, 105, {173, kListHeight + 12, 87, 11}),
    rotorButton(false, 106, {260, kListHeight + 12, 86, 11}),
    button("SHOWDXCCSTATUSPB", 107, {260, kListHeight, 86, 11}, "D&XCC Status",
           "Shows a QSL matrix for the selected DXCC", gui::kFollowOwnerBottom),
    button("PUTCALLTOWINDOWPB", 108, {0, kListHeight + 12, 86, 11}, "&Extra Window for Callsign",
           "Show extra window for selected Callsign", gui::kFollowOwnerBottom),
};

constexpr gui::LayoutSpec kNewDxcc{.name = "PktNewDXCC_vo",
                                   .dlu = {347, kListHeight + 24},
                                   .caption = "DX Spots",
                                   .font = kDialogFont,
                                   .controls = kNewDxccControls};

constexpr gui::ControlSpec kNewCallControls[] = {
    spotList("EXTRACALLLV"),
    toQsoButton(101, {0, kListHeight, 86, 11}),
    toRigButton(102, {86, kListHeight, 87, 11}),
    rotorButton(true, 103, {173, kListHeight, 87, 11}),
    rotorButton(false, 104, {260, kListHeight, 86, 11}),
};

constexpr gui::LayoutSpec kNewCall{.name = "PktNewCall_vo",
                                   .dlu = {346, kListHeight + 11},
                                   .caption = "DX Spots for Callsign",
                                   .font = kDialogFont,
                                   .controls = kNewCallControls};

constexpr gui::ControlSpec kWorkedCallControls[] = {
    edit("BRWBBROWSER", "WKDCALLUPDATEBROWSER", 100, {6, 6, 300, 49},
         {.style = gui::WS_BORDER | gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize}),
    checkBox("BAND_CB", 101, {6, 61, 67, 11}, 0, "Check Band",
             {.style = gui::BS_AUTOCHECKBOX,
              .ownerAlignment = gui::kFollowOwnerBottom,
              .tooltip = "Check Callsign and band"}),
};

constexpr gui::LayoutSpec kWorkedCall{.name = "PktWorkedCallUpdate_vo",
                                      .dlu = {312, 72},
                                      .caption = "Worked Callsigns",
                                      .font = kDialogFont,
                                      .controls = kWorkedCallControls};

constexpr gui::ControlSpec sample(std::string_view name, int id, gui::Rect dlu,
                                  std::string_view text) {
  return control("VXFIXEDTEXT", name, id, dlu, 0, text,
                 {.style = gui::SS_LEFT, .font = kSansBold10});
}

constexpr gui::ControlSpec colourButton(std::string_view name, int id, gui::Rect dlu, int textId,
                                        std::string_view text) {
  return pushButton(name, id, dlu, textId, text,
                    {.style = gui::WS_TABSTOP, .font = kMsSansSerifBold});
}

constexpr gui::ControlSpec kColourControls[] = {
    colourButton("DXSAVEPB", 100, {153, 73, 60, 13}, 0, "&OK"),
    groupBox("GROUPBOX1", 101, {6, 0, 214, 67}, 0, "", {.style = gui::WS_GROUP}),
    sample("KFCSELTXT", 102, {13, 12, 133, 12}, "New DX Spots"),
    sample("KFCNOTSELTXT", 103, {13, 30, 133, 13}, "Worked DX Spots"),
    sample("KFCNOTKONFTXT", 104, {13, 49, 133, 12}, "Confirmed DX Spots"),
    colourButton("DXNEWPB", 105, {153, 12, 60, 12}, 1393, "&Farbe"),
    colourButton("DXWORKEDPB", 106, {153, 30, 60, 13}, 1394, "F&arbe"),
    colourButton("DXCONFRMDPB", 107, {153, 49, 60, 12}, 1395, "Fa&rbe"),
};

constexpr gui::LayoutSpec kColour{.name = "SetDxSpotColor_vo",
                                  .dlu = {225, 91},
                                  .caption = "DX Spots Colors",
                                  .font = kDialogFont,
                                  .controls = kColourControls};

}  // namespace

const gui::LayoutSpec& pktNewDxccLayout() {
  return kNewDxcc;
}

const gui::LayoutSpec& pktNewCallLayout() {
  return kNewCall;
}

const gui::LayoutSpec& pktWorkedCallUpdateLayout() {
  return kWorkedCall;
}

const gui::LayoutSpec& setDxSpotColorLayout() {
  return kColour;
}

}  // namespace cluster
