/*
 * Describes the packet settings dialog as constant data: groups for the spot source, serial line,
 * DDE names, filters, RTTY and telnet, with their positions, texts and input limits. The
 * constructor hands this layout to the dialog base and sets the icon and form keys. Filling,
 * enabling and saving are left to the derived K_PACKET, which looks the controls up by the names
 * in the table, so both sides have to use the same names.
 */
#include "config/k_packet_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_packet_vo {

using namespace gui::control_rows;

// Given explicitly to the labels, edit fields and serial combo boxes; controls without a font
// entry of their own, such as the check boxes, do not name one here.
constexpr gui::FontSpec kPlain{.face = "MS Sans Serif", .points = 8};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
// CBS_DROPDOWNLIST allows a choice from the list but no typed text, so K_PACKET reads back one of
// the items it added. For such a box the height includes the opened list: PORTNAMEBOX starts at 18
// and is 98 high, yet BAUDRATEBOX can start at 30, because the closed box takes up one line only.
constexpr std::uint32_t kDrop =
    gui::WS_TABSTOP | gui::WS_VSCROLL | gui::CBS_DROPDOWNLIST | gui::CBS_DISABLENOSCROLL;
// ES_AUTOHSCROLL lets text run past the visible width, which the file names need: they may have
// 200 characters in a field 80 units wide. The text limit bounds the length, not the value, so a
// line limit of 999 can be typed and is cut to 250 in K_PACKET's storedLines.
constexpr std::uint32_t kEdit = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL;
// For the band, message and DXCC filters, where several rows may be selected at once. LBS_NOTIFY
// reports each change to the dialog, on which the handling of "ALL" in K_PACKET::listBoxSelect
// depends. LBS_DISABLENOSCROLL keeps the scroll bar in place, greyed, when the rows fit.
constexpr std::uint32_t kMulti = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::LBS_NOTIFY |
                                 gui::LBS_MULTIPLESEL | gui::LBS_NOINTEGRALHEIGHT |
                                 gui::LBS_DISABLENOSCROLL;
// WS_GROUP starts a new group of controls, within which Windows moves the focus with the arrow
// keys. The frame of the mode group is written out separately because it sets no text colour.
constexpr Extras kFrame{.style = gui::WS_GROUP, .font = kMsSansSerifBold, .textColor = kBlack};
// Shared by every control made through label, so a change here alters all those captions together.
constexpr Extras kText{.font = kPlain, .textColor = kBlack};

// The program's own labels.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption) {
  // The class name "VXFIXEDTEXT" is what sets these apart from plain fixed texts. Where textId is
  // 0 the caption is the only text given; a number such as 3942 for "Host" comes with a caption as
  // well. Being constexpr, the function can be used inside the constant control table.
  return control("VXFIXEDTEXT", name, id, dlu, textId, caption, kText);
}

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    groupBox("PACKETPROGRAMBOX", 100, {6, 6, 80, 86}, 0, "Packet Program", kFrame),
    listBox("PRPROGRAMBOX", 101, {13, 18, 67, 68}, {.style = gui::WS_TABSTOP | gui::LBS_NOTIFY | gui::LBS_NOINTEGRALHEIGHT, .helpContext = "Packet Radio Program"}),
    groupBox("SERIALBOX", 102, {93, 6, 107, 86}, 0, "Serial Protocol", kFrame),
    comboBox("PORTNAMEBOX", 103, {140, 18, 53, 98}, {.style = kDrop, .font = kPlain, .helpContext = "Port name Packet Radio"}),
    comboBox("BAUDRATEBOX", 104, {140, 30, 53, 74}, {.style = kDrop, .font = kPlain, .helpContext = "Baudrate Packet Radio"}),
    comboBox("PARITYBOX", 105, {140, 43, 53, 73}, {.style = kDrop, .font = kPlain, .helpContext = "Parity Packet Radio"}),
    comboBox("DATA_BITSBOX", 106, {140, 55, 53, 43}, {.style = kDrop, .font = kPlain, .helpContext = "Data bits Packet Radio"}),
    comboBox("STOP_BITSBOX", 107, {140, 67, 53, 43}, {.style = kDrop, .font = kPlain, .helpContext = "Stop bits Packet Radio"}),
    label("PORTNAMETEXT", 108, {100, 18, 40, 12}, 0, "Port name"),
    label("BAUDRATETEXT", 109, {100, 30, 40, 13}, 0, "Baud rate"),
    label("PARITYTEXT", 110, {100, 43, 40, 12}, 0, "Parity"),
    label("DATABITSTEXT", 111, {100, 55, 40, 12}, 0, "Data bits"),
    label("STOPBITSTEXT", 112, {100, 67, 40, 13}, 0, "Stop bits"),
    groupBox("PRDDEBOX", 113, {206, 6, 127, 86}, 0, "DDE Definitions", kFrame),
    edit("SLEBACKGROUND", "PRDDESERVER_VAR", 114, {246, 18, 80, 12}, {.style = kEdit, .font = kPlain, .picture = "@!", .textLimit = 50, .tooltip = "DDE Server name", .helpContext = "DDE Server Packet Radio"}),
    edit("SLEBACKGROUND", "PRDDETOPIC_VAR", 115, {246, 30, 80, 13}, {.style = kEdit, .font = kPlain, .textLimit = 50, .tooltip = "DDE Topic", .helpContext = "DDE Topic Packet Radio"}),
    edit("SLEBACKGROUND", "PRDDEITEM_VAR", 116, {246, 43, 80, 12}, {.style = kEdit, .font = kPlain, .textLimit = 50, .tooltip = "DDE Item", .helpContext = "DDE Item Packet Radio"}),
    pushButton("PRDDEPROGPB", 117, {280, 61, 46, 12}, 0, "Browse...", {.style = gui::WS_TABSTOP}),
    edit("SLEBACKGROUND", "PRDDEPROG_VAR", 118, {213, 73, 113, 13}, {.style = kEdit, .font = kPlain, .textLimit = 200, .tooltip = "DDE Programmname", .helpContext = "DDE Item Packet Radio"}),
    label("PRSERVERTEXT", 119, {213, 18, 27, 12}, 0, "Server"),
    label("PRTOPICTEXT", 120, {213, 30, 27, 13}, 0, "Topic"),
    label("PRITEMTEXT", 121, {213, 43, 27, 12}, 0, "Item"),
    label("PRITEMTEXT1", 122, {213, 61, 60, 12}, 0, "Path/Program"),
    groupBox("PRBOX", 123, {6, 98, 327, 148}, 0, "Packet Radio Mode", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    listBox("PRBANDBOX", 124, {13, 123, 53, 110}, {.style = kMulti, .helpContext = "Bandfilter Packet Radio"}),
    listBox("PRMSGFILTER", 125, {80, 123, 73, 30}, {.style = kMulti | gui::WS_BORDER, .helpContext = "Messagefilter Packet Radio"}),
    listBox("PRDXCCFILTER", 126, {80, 172, 73, 31}, {.style = kMulti | gui::WS_BORDER, .helpContext = "Messagefilter Packet Radio"}),
    label("PRBNDTXT", 127, {13, 110, 53, 13}, 0, "Band Filter"),
    label("PRMSGTXT", 128, {80, 110, 73, 13}, 0, "Message Filter"),
    label("PRDXCCTXT", 129, {80, 160, 73, 12}, 0, "DX Spot Filter"),
    checkBox("MODECHECKBOX", 130, {166, 190, 74, 13}, 0, "Check &Mode", {.style = gui::WS_TABSTOP, .tooltip = "Check Mode of DX-Spot to search logfile"}),
    checkBox("SAVEDXCHECKBOX", 131, {166, 203, 74, 12}, 0, "Save D&X Spots", {.style = gui::WS_TABSTOP, .tooltip = "Save DX-Spots into a file"}),
    checkBox("CHECKDXSPOTREMBOX", 132, {166, 215, 160, 12}, 0, "Check DX Spots remarks", {.style = gui::WS_TABSTOP, .tooltip = "Check if DX Spots remarks are different"}),
    checkBox("TXQRGCHECKBOX", 133, {166, 227, 160, 13}, 2323, "Use TX QRG", {.style = gui::WS_TABSTOP, .tooltip = "Use TX-QRG for DX-Spot to Call Input"}),
    edit("SLEBACKGROUND", "PRMAXRX_VAR", 134, {246, 110, 80, 13}, {.style = kEdit, .font = kPlain, .picture = "999", .textLimit = 3, .tooltip = "Max RX lines", .helpContext = "RX Lines Packet Radio"}),
    edit("SLEBACKGROUND", "PRMAXDX_VAR", 135, {246, 123, 80, 12}, {.style = kEdit, .font = kPlain, .picture = "999", .textLimit = 3, .tooltip = "Max DX lines", .helpContext = "DX Lines Packet Radio"}),
    edit("SLEBACKGROUND", "PRCMDCHARVAR", 136, {246, 135, 80, 12}, {.style = kEdit, .font = kPlain, .picture = "999", .textLimit = 3, .tooltip = "PR command in decimal", .helpContext = "Command char. Packet Radio"}),
    edit("SLEBACKGROUND", "PRINITFILE_VAR", 137, {246, 147, 80, 13}, {.style = kEdit, .font = kPlain, .textLimit = 200, .tooltip = "PR init filename", .helpContext = "Init-Datei Packet Radio"}),
    edit("SLEBACKGROUND", "PRTRACEFILE_VAR", 138, {246, 160, 80, 12}, {.style = kEdit, .font = kPlain, .textLimit = 200, .tooltip = "PR Trace filename", .helpContext = "Trace-Datei Packet Radio"}),
    comboBox("PRSOUNDBOX", 139, {246, 178, 80, 68}, {.style = kDrop}),
    label("PRSOUNDTXT", 140, {166, 178, 80, 12}, 0, "New DXCC Sound"),
    label("PRMAXRXTEXT", 141, {166, 110, 80, 13}, 0, "Maximum RX Lines"),
    label("PRMAXDXTEXT", 142, {166, 123, 80, 12}, 0, "Maximum DX Lines"),
    label("PRCMDCHARTXT", 143, {166, 135, 80, 12}, 0, "PR command char"),
    label("PRINITFILETEXT", 144, {166, 147, 80, 13}, 0, "Init. Filename"),
    label("PRTRACEFILETEXT", 145, {166, 160, 80, 12}, 0, "Trace Filename"),
    groupBox("RTTYBOX", 146, {6, 246, 154, 30}, 0, "RTTY Mode", kFrame),
    checkBox("RTTYSPACECHECKBOX", 147, {13, 258, 140, 12}, 1775, "Send on space key", {.style = gui::WS_TABSTOP, .tooltip = "RTTY: Send text only if space key is pressed"}),
    pushButton("K_PACKET_TCPIP_PB", 148, {166, 258, 80, 18}, 0, "&TCP/IP Config", {.font = kMsSansSerifBold, .tooltip = "Save values"}),
    pushButton("K_PACKET_SAVE_PB", 149, {253, 258, 80, 18}, 869, "&Speichern", {.font = kMsSansSerifBold, .tooltip = "Save values"}),
    pushButton("K_PACKET_DXSPOT_PB", 150, {80, 215, 73, 18}, 0, "&DX Spot DXCC", {.font = kMsSansSerifBold, .tooltip = "Set DXCCs for DX Spots"}),
    // The own telnet cluster client of the choice "DXTelnet", below the rest.
    groupBox("TELNETBOX", 151, {6, 282, 327, 31}, 4120, "Telnet Cluster", kFrame),
    label("TELNETHOSTTEXT", 152, {13, 294, 27, 12}, 3942, "Host"),
    edit("SLEBACKGROUND", "TELNETHOST_VAR", 153, {40, 294, 133, 12}, {.style = kEdit, .font = kPlain, .textLimit = 200, .tooltip = "Host name or address of the DX cluster", .helpContext = "Telnet Host Packet Radio"}),
    label("TELNETPORTTEXT", 154, {180, 294, 20, 12}, 3943, "Port"),
    edit("SLEBACKGROUND", "TELNETPORT_VAR", 155, {200, 294, 27, 12}, {.style = kEdit, .font = kPlain, .picture = "99999", .textLimit = 5, .tooltip = "Telnet port of the DX cluster (default = 23)", .helpContext = "Telnet Port Packet Radio"}),
    label("TELNETLOGINTEXT", 156, {233, 294, 27, 12}, 4121, "Login"),
    edit("SLEBACKGROUND", "TELNETLOGIN_VAR", 157, {260, 294, 66, 12}, {.style = kEdit, .font = kPlain, .textLimit = 20, .tooltip = "Callsign sent at the cluster's login prompt", .helpContext = "Telnet Login Packet Radio"}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "K_PACKET_VO",
                                  .dlu = {339, 319},
                                  .caption = "Packet Radio Configuration",
                                  .font = kDialogFont,
                                  .controls = kControls};

// Constructed at program start with the address of kLayout, which is constexpr and so already
// initialised. Nothing refers to the object by name, but removing it would take the layout out of
// what ListedLayouts collects.
const gui::ListedLayouts kListedKPacketVo{&kLayout};

}  // namespace k_packet_vo
}  // namespace

// Gives other code the layout without making a dialog. Its size leaves a margin of 6 units: the
// telnet group ends at 282 + 31 = 313 of 319 in height, and the widest groups at 6 + 327 = 333 of
// 339 in width. A row added below the telnet group therefore needs a larger dlu height too.
const gui::LayoutSpec& packetSettingsLayout() {
  return k_packet_vo::kLayout;
}

// This constructor finishes before the body of K_PACKET's begins, so the layout is in place when
// K_PACKET starts to look up and fill its controls.
K_PACKET_VO::K_PACKET_VO(gui::Window* owner) : gui::DataDialog(owner, &k_packet_vo::kLayout) {
  setIcon(framework::INTERNETICON());
  // Set in code because the layout data has no entry for it here; the spot filter dialog's
  // constructor makes no such call.
  setFormKeys(FormKeys::kEnterAndArrows);
}

// K_PACKET overrides this with its own name, so this one is returned only for an object of the
// layout class itself. The static symbol is made once, on the first call.
xbase::Symbol K_PACKET_VO::className() const {
  static const xbase::Symbol name("K_PACKET_VO");
  return name;
}

}  // namespace config
