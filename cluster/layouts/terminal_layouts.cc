#include "cluster/layouts/terminal_layouts.h"

#include "cluster/layouts/layout_rows.h"

namespace cluster {
namespace {

using namespace layout_rows;

constexpr std::uint32_t kPaneStyle =
    gui::WS_BORDER | gui::WS_VSCROLL | gui::ES_MULTILINE | gui::ES_AUTOVSCROLL | gui::ES_WANTRETURN;

constexpr gui::ControlSpec kPacketControls[] = {
    {.className = "SERIALMLE",
     .name = "PACKETINPUTWIN",
     .id = 100,
     .dlu = {0, 123, 458, 24},
     .style = gui::WS_BORDER | gui::WS_TABSTOP | gui::ES_MULTILINE | gui::ES_AUTOHSCROLL |
              gui::ES_WANTRETURN,
     .font = {.face = "Courier New", .points = 10, .weight = gui::FW_BOLD},
     .textColor = kRed,
     .background = kYellow,
     .ownerAlignment = kBottomWidth},
    {.className = "MULTILINEEDIT",
     .name = "PACKETRECEIVEWIN",
     .id = 101,
     .dlu = {0, 0, 458, 123},
     .style = kPaneStyle,
     .font = kCourier10,
     .textColor = kBlack,
     .background = kWhite,
     .ownerAlignment = kFull},
    {.className = "MULTILINEEDIT",
     .name = "PACKETDXWIN",
     .id = 102,
     .dlu = {0, 147, 458, 74},
     .style = kPaneStyle,
     .font = kCourier10,
     .textColor = kBlue,
     .background = kWhite,
     .ownerAlignment = kBottomWidth},
    button("PR_INI_PB", 103, {313, 227, 67, 13}, "&Send INI",
           "Send contents of INI-File to the TNC", kBottomRight, kSansBold),
    button("PR_FILE_PB", 104, {233, 227, 73, 13}, "Write &File=OFF",
           "Write received data to a file or not", kBottomRight, kSansBold),
    button("PR_NEWDXCC_PB", 105, {6, 227, 67, 13}, "D&X Spots", "Show new DXCCs only", kBottom,
           kSansBold),
    button("PR_DISPLAY_PB", 106, {80, 227, 66, 13}, "&Display=ON", "Display received data on/off",
           kBottom, kSansBold),
    button("PR_ENTERKEY_PB", 107, {153, 227, 73, 13}, "Packet-&Mode",
           "Toggle between Packet and RTTY", kBottom, kSansBold),
    button("PR_TEXT_PB", 108, {386, 227, 67, 13}, "Send &Text",
           "Send text out of a INI-File to the TNC", kBottomRight, kSansBold),
};

constexpr gui::LayoutSpec kPacket{.name = "Packet_vo",
                                  .dlu = {460, 245},
                                  .caption = "Packet Radio Monitor",
                                  .font = kSansSerif,
                                  .controls = kPacketControls};

constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view text) {
  return {.className = "FIXEDTEXT",
          .name = name,
          .id = id,
          .dlu = dlu,
          .textId = textId,
          .caption = text,
          .style = gui::SS_LEFT};
}

constexpr gui::ControlSpec dxMsgField(std::string_view name, int id, gui::Rect dlu, int limit,
                                      std::string_view picture, std::string_view tooltip) {
  return {.className = "SLEBACKGROUND",
          .name = name,
          .id = id,
          .dlu = dlu,
          .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
          .picture = picture,
          .textLimit = limit,
          .tooltip = tooltip};
}

constexpr gui::ControlSpec kDxMsgControls[] = {
    label("DXMSGCALLSIGNTEXT", 100, {6, 6, 54, 12}, 1450, "Callsign"),
    label("DXMSGQRGTEXT", 101, {6, 24, 54, 12}, 1451, "Frequency"),
    label("DXMSGREMARKSTEXT", 102, {6, 43, 54, 12}, 1452, "Remarks"),
    dxMsgField("DXMSGCALLSLE", 103, {60, 6, 86, 12}, 13, "!!!!!!!!!!!!!", "Callsign of DX-Station"),
    dxMsgField("DXMSGQRGSLE", 104, {60, 24, 86, 12}, 10, "!!!!!!!!!!", "QRG of DX-Station"),
    dxMsgField("DXMSGREMSLE", 105, {60, 43, 153, 12}, 30, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
               "Remarks of DX-Station"),
    {.className = "PUSHBUTTON",
     .name = "DXSENDPB",
     .id = 106,
     .dlu = {133, 61, 80, 12},
     .textId = 1453,
     .caption = "&Send Message",
     .style = gui::BS_PUSHBUTTON,
     .font = kMicrosoftBold},
};

constexpr gui::LayoutSpec kDxMsg{.name = "DxMsg_vo",
                                 .dlu = {216, 82},
                                 .textId = 1449,
                                 .caption = "Send DX Msg",
                                 .font = kShellDlg,
                                 .controls = kDxMsgControls};

constexpr gui::ControlSpec kPacketTextControls[] = {
    {.className = "LISTBOX",
     .name = "PACKETTEXTBOX",
     .id = 100,
     .dlu = {6, 6, 320, 154},
     .style = gui::WS_BORDER | gui::WS_TABSTOP | gui::WS_VSCROLL | gui::LBS_DISABLENOSCROLL |
              gui::LBS_NOINTEGRALHEIGHT | gui::LBS_NOTIFY,
     .font = {.face = "Courier New", .points = 8},
     .textColor = kBlue,
     .background = kWhite},
    {.className = "PUSHBUTTON",
     .name = "PACKETTEXTOKPB",
     .id = 101,
     .dlu = {253, 166, 73, 12},
     .textId = 1743,
     .caption = "&Send Text",
     .style = gui::WS_TABSTOP,
     .tooltip = "Put text to the controller"},
    {.className = "PUSHBUTTON",
     .name = "PACKETTEXTTOINPUTPB",
     .id = 102,
     .dlu = {173, 166, 73, 12},
     .textId = 1744,
     .caption = "&Text->Input",
     .style = gui::WS_TABSTOP,
     .tooltip = "Put text to the input field"},
};

constexpr gui::LayoutSpec kPacketText{.name = "PacketText_vo",
                                      .dlu = {332, 183},
                                      .caption = "Packet Text Strings",
                                      .font = kShellDlg,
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
