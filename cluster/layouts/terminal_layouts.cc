#include "cluster/layouts/terminal_layouts.h"

#include "cluster/layouts/layout_rows.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/owner_alignment.h"

namespace cluster {
namespace {

using namespace gui::control_rows;
using namespace layout_rows;

constexpr std::uint32_t kPaneStyle =
    gui::WS_BORDER | gui::WS_VSCROLL | gui::ES_MULTILINE | gui::ES_AUTOVSCROLL | gui::ES_WANTRETURN;

// A pane the monitor writes received text to, in `color` on white.
constexpr gui::ControlSpec pane(std::string_view name, int id, gui::Rect dlu, std::uint32_t color,
                                std::uint16_t rule) {
  return edit("MULTILINEEDIT", name, id, dlu,
              {.style = kPaneStyle,
               .font = kCourier10,
               .textColor = color,
               .background = kWhite,
               .ownerAlignment = rule});
}

// The panes hold a whole cluster line (with a locator after the time) in the monitor's font.
constexpr int kWider = 62;

constexpr gui::ControlSpec kPacketControls[] = {
    control("SERIALMLE", "PACKETINPUTWIN", 100, {0, 123, 458 + kWider, 24}, 0, "",
            {.style = gui::WS_BORDER | gui::WS_TABSTOP | gui::ES_MULTILINE | gui::ES_AUTOHSCROLL |
                      gui::ES_WANTRETURN,
             .font = {.face = "Courier New", .points = 10, .weight = gui::FW_BOLD},
             .textColor = kRed,
             .background = kYellow,
             .ownerAlignment = gui::kFollowOwnerBottomAndWidth}),
    pane("PACKETRECEIVEWIN", 101, {0, 0, 458 + kWider, 123}, kBlack, gui::kFollowOwnerSize),
    pane("PACKETDXWIN", 102, {0, 147, 458 + kWider, 74}, kBlue, gui::kFollowOwnerBottomAndWidth),
    button("PR_INI_PB", 103, {313 + kWider, 227, 67, 13}, "&Send INI",
           "Send contents of INI-File to the TNC", gui::kFollowOwnerCorner, kMsSansSerifBold),
    button("PR_FILE_PB", 104, {233 + kWider, 227, 73, 13}, "Write &File=OFF",
           "Write received data to a file or not", gui::kFollowOwnerCorner, kMsSansSerifBold),
    button("PR_NEWDXCC_PB", 105, {6, 227, 67, 13}, "D&X Spots", "Show new DXCCs only",
           gui::kFollowOwnerBottom, kMsSansSerifBold),
    button("PR_DISPLAY_PB", 106, {80, 227, 66, 13}, "&Display=ON", "Display received data on/off",
           gui::kFollowOwnerBottom, kMsSansSerifBold),
    button("PR_ENTERKEY_PB", 107, {153, 227, 73, 13}, "Packet-&Mode",
           "Toggle between Packet and RTTY", gui::kFollowOwnerBottom, kMsSansSerifBold),
    button("PR_TEXT_PB", 108, {386 + kWider, 227, 67, 13}, "Send &Text",
           "Send text out of a INI-File to the TNC", gui::kFollowOwnerCorner, kMsSansSerifBold),
};

constexpr gui::LayoutSpec kPacket{.name = "Packet_vo",
                                  .dlu = {460 + kWider, 245},
                                  .caption = "Packet Radio Monitor",
                                  .font = kSansSerif,
                                  .controls = kPacketControls};

constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view text) {
  return fixedText(name, id, dlu, textId, text, {.style = gui::SS_LEFT});
}

constexpr gui::ControlSpec dxMsgField(std::string_view name, int id, gui::Rect dlu, int limit,
                                      std::string_view picture, std::string_view tooltip) {
  return edit("SLEBACKGROUND", name, id, dlu,
              {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
               .picture = picture,
               .textLimit = limit,
               .tooltip = tooltip});
}

constexpr gui::ControlSpec kDxMsgControls[] = {
    label("DXMSGCALLSIGNTEXT", 100, {6, 6, 54, 12}, 1450, "Callsign"),
    label("DXMSGQRGTEXT", 101, {6, 24, 54, 12}, 1451, "Frequency"),
    label("DXMSGREMARKSTEXT", 102, {6, 43, 54, 12}, 1452, "Remarks"),
    dxMsgField("DXMSGCALLSLE", 103, {60, 6, 86, 12}, 13, "!!!!!!!!!!!!!", "Callsign of DX-Station"),
    dxMsgField("DXMSGQRGSLE", 104, {60, 24, 86, 12}, 10, "!!!!!!!!!!", "QRG of DX-Station"),
    dxMsgField("DXMSGREMSLE", 105, {60, 43, 153, 12}, 30, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
               "Remarks of DX-Station"),
    pushButton("DXSENDPB", 106, {133, 61, 80, 12}, 1453, "&Send Message",
               {.style = gui::BS_PUSHBUTTON, .font = kBoldFont}),
};

constexpr gui::LayoutSpec kDxMsg{.name = "DxMsg_vo",
                                 .dlu = {216, 82},
                                 .textId = 1449,
                                 .caption = "Send DX Msg",
                                 .font = kDialogFont,
                                 .controls = kDxMsgControls};

constexpr gui::ControlSpec kPacketTextControls[] = {
    listBox("PACKETTEXTBOX", 100, {6, 6, 320, 154},
            {.style = gui::WS_BORDER | gui::WS_TABSTOP | gui::WS_VSCROLL |
                      gui::LBS_DISABLENOSCROLL | gui::LBS_NOINTEGRALHEIGHT | gui::LBS_NOTIFY,
             .font = {.face = "Courier New", .points = 8},
             .textColor = kBlue,
             .background = kWhite}),
    pushButton("PACKETTEXTOKPB", 101, {253, 166, 73, 12}, 1743, "&Send Text",
               {.style = gui::WS_TABSTOP, .tooltip = "Put text to the controller"}),
    pushButton("PACKETTEXTTOINPUTPB", 102, {173, 166, 73, 12}, 1744, "&Text->Input",
               {.style = gui::WS_TABSTOP, .tooltip = "Put text to the input field"}),
};

constexpr gui::LayoutSpec kPacketText{.name = "PacketText_vo",
                                      .dlu = {332, 183},
                                      .caption = "Packet Text Strings",
                                      .font = kDialogFont,
                                      .controls = kPacketTextControls};

}  // namespace

const gui::LayoutSpec& packetLayout() {
  return kPacket;
}

const gui::LayoutSpec& dxMsgLayout() {
  return kDxMsg;
}

const gui::LayoutSpec& packetTextLayout() {
  return kPacketText;
}

}  // namespace cluster
