/*
 * Describes the CAT settings dialog as a constant table of controls, from which the base class
 * builds the window. The control names are the contract with K_CAT, which finds its edits, lists
 * and boxes by these strings; a name changed here has to be changed in its code as well.
 * Rectangles are x, y, width and height in dialog units: the Save button, {260, 306, 46, 12}, ends
 * at 306 across and 318 down, 6 units inside the 312 by 324 dialog. The constructor then gives the
 * bit groups their values before the derived class fills them.
 */
#include "config/k_cat_vo.h"

#include "config/serial_choices.h"
#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_cat_vo {

using namespace gui::control_rows;

// For the lists, the radio buttons and the serial captions; the remaining rows either name a bold
// font or leave the font out.
constexpr gui::FontSpec kPlain{.face = "MS Sans Serif", .points = 8};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
// CBS_DROPDOWNLIST allows no typed text, so a choice is one of the items put into the list.
// CBS_DISABLENOSCROLL greys the scroll bar of a short list instead of hiding it. The height in a
// list's row includes the dropped-down part, as Windows counts it: TRANSCEIVERBOX spans 18 to 67
// and passes over the address edit at 30, yet covers it only while open.
constexpr std::uint32_t kList =
    gui::WS_TABSTOP | gui::WS_VSCROLL | gui::CBS_DROPDOWNLIST | gui::CBS_DISABLENOSCROLL;
// ES_AUTOHSCROLL lets the text run on past the edge of the edit. Without it HRDPATHSLE, 134 units
// wide, would stop taking characters when full, well before its limit of 200.
constexpr std::uint32_t kEdit = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL;
// For check boxes and radio buttons. The first radio button of a pair adds WS_GROUP, which opens a
// group that lasts until the next control with that style, so the arrow keys stay within 7 and 8
// or within 1 and 2. Without that style between them the two pairs would form one group.
constexpr std::uint32_t kTab = gui::WS_TABSTOP;

// The program's own labels.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption) {
  // Passes no Extras, so these labels get the default font and colour. The three serial captions
  // are made with fixedText instead and name their own.
  return control("VXFIXEDTEXT", name, id, dlu, textId, caption);
}

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    groupBox("TRANSCEIVERGROUP", 100, {6, 6, 127, 55}, 0, "Transceiver", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    comboBox("TRANSCEIVERBOX", 101, {13, 18, 113, 49}, {.style = kList, .font = kPlain, .tooltip = "Select Transceiver"}),
    label("ICOMADDRTEXT", 102, {13, 31, 67, 12}, 0, "ICOM Address"),
    edit("SLEBACKGROUND", "ICOMADDRSLE", 103, {93, 30, 33, 13}, {.style = kEdit, .picture = "9999", .textLimit = 4, .tooltip = "Address of ICOM transceivers"}),
    label("YAESUPOLLTEXT", 104, {13, 43, 80, 12}, 0, "YAESU Polling in Sec."),
    comboBox("YAESUPOLLBOX", 105, {93, 43, 33, 55}, {.style = kList, .font = kPlain, .tooltip = "Polling rate for YAESU transceiver", .helpContext = "YaesuPollBox"}),
    groupBox("SMETERGROUP", 106, {140, 6, 93, 55}, 0, "S-Meter", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    checkBox("SMETERCB", 107, {146, 18, 60, 12}, 0, "Read S-Meter", {.style = kTab, .tooltip = "Read S-Meter automatically"}),
    label("S9VALUETEXT", 108, {146, 30, 47, 13}, 0, "S9 Value"),
    label("S960VALUETEXT", 109, {146, 43, 47, 12}, 0, "S9 +60 Value"),
    edit("SLEBACKGROUND", "S9VALUESLE", 110, {200, 30, 26, 13}, {.style = kEdit, .textLimit = 3, .tooltip = "Value from RIG for S9"}),
    edit("SLEBACKGROUND", "S960VALUESLE", 111, {200, 43, 26, 12}, {.style = kEdit, .textLimit = 3, .tooltip = "Value from RIG for S9+60"}),
    groupBox("TRANSVERTERGROUP", 112, {240, 6, 66, 55}, 0, "Transverter", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    label("OFFSETTEXT", 113, {246, 18, 54, 12}, 0, "Offset in KHz"),
    edit("SLEBACKGROUND", "OFFSETSLE", 114, {246, 36, 54, 13}, {.style = kEdit, .picture = "999999999", .textLimit = 9, .tooltip = "Offset for Transverter operation"}),
    groupBox("SERIALBOX", 115, {6, 67, 300, 62}, 0, "Serial Protocol", {.style = gui::WS_GROUP, .font = kMsSansSerifBold, .textColor = kBlack}),
    comboBox("PORTNAMEBOX", 116, {60, 80, 60, 98}, {.style = kList, .font = kPlain, .tooltip = "COM port name", .helpContext = "PortnameBox"}),
    comboBox("BAUDRATEBOX", 117, {60, 92, 60, 74}, {.style = kList, .font = kPlain, .tooltip = "Baud rate", .helpContext = "BaudrateBox"}),
    comboBox("PARITYBOX", 118, {60, 104, 60, 74}, {.style = kList, .font = kPlain, .tooltip = "Parity bit", .helpContext = "ParityBox"}),
    fixedText("PORTNAMETEXT", 119, {13, 80, 40, 12}, 0, "Port name", {.font = kPlain, .textColor = kBlack}),
    fixedText("BAUDRATETEXT", 120, {13, 92, 40, 12}, 0, "Baud rate", {.font = kPlain, .textColor = kBlack}),
    fixedText("PARITYTEXT", 121, {13, 104, 40, 12}, 0, "Parity", {.font = kPlain, .textColor = kBlack}),
    radioGroup("DATABITSGRP", 122, {126, 80, 47, 43}, 0, "Data bits", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    radioButton("SEVENBITSRB", 123, {133, 92, 33, 12}, 0, "7", {.style = kTab | gui::WS_GROUP, .font = kPlain, .tooltip = "seven data bits"}),
    radioButton("EIGHTBITSRB", 124, {133, 104, 33, 12}, 0, "8", {.style = kTab, .font = kPlain, .tooltip = "eight data bits"}),
    radioGroup("STOPBITSGRP", 125, {180, 80, 46, 43}, 0, "Stop bits", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    radioButton("STOP1BITRB", 126, {186, 92, 34, 12}, 0, "1", {.style = kTab | gui::WS_GROUP, .font = kPlain, .tooltip = "one stop bit"}),
    radioButton("STOP2BITRB", 127, {186, 104, 34, 12}, 0, "2", {.style = kTab, .font = kPlain, .tooltip = "two stop bits"}),
    radioGroup("FLOWCTRLGRP", 128, {233, 80, 67, 43}, 0, "Flow Control", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    checkBox("CATDTRCB", 129, {240, 92, 53, 11}, 0, "DTR/DSR", {.style = kTab, .tooltip = "DTR/DSR Flow Control"}),
    checkBox("CATRTSCB", 130, {240, 104, 53, 11}, 0, "RTS/CTS", {.style = kTab, .tooltip = "RTS/CTS Flow Control"}),
    groupBox("TRXGROUP", 131, {6, 135, 300, 31}, 0, "TRX-Manager Mode", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    checkBox("TRXACTIVECB", 132, {13, 147, 133, 13}, 0, "Use TRX Manager", {.style = kTab, .tooltip = "Use TRX Manager"}),
    label("TRXPOLLTEXT", 133, {166, 147, 80, 13}, 0, "TRX Polling in Sec."),
    comboBox("TRXPOLLBOX", 134, {253, 147, 40, 41}, {.style = kList, .font = kPlain, .tooltip = "Polling rate for TRX Manager", .helpContext = "TRXPollBox"}),
    groupBox("CATMODEGROUP", 135, {6, 172, 147, 92}, 0, "C.A.T. Mode", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    checkBox("CATACTIVECB", 136, {13, 184, 133, 12}, 2271, "C.A.T. active", {.style = kTab, .tooltip = "C.A.T. activated"}),
    checkBox("CATREADCB", 137, {13, 196, 133, 13}, 2272, "Read QRG/Mode automatically", {.style = kTab, .tooltip = "Read QRG/Mode automatically"}),
    checkBox("CATWRITECB", 138, {13, 209, 133, 12}, 2273, "Set QRG/Mode automatically", {.style = kTab, .tooltip = "Set QRG/Mode automatically"}),
    checkBox("CATSETMODECB", 139, {13, 221, 133, 12}, 2274, "Set Mode depending on band limits", {.style = kTab, .tooltip = "Set Mode depending on band limits"}),
    checkBox("CATNOMODEXFERCB", 140, {13, 233, 133, 13}, 2343, "Do not read Mode from transceiver", {.style = kTab, .tooltip = "Do not read Mode from transceiver"}),
    groupBox("HRDGROUP", 141, {160, 172, 146, 74}, 0, "HamRadioDeluxe", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    checkBox("HRDACTIVECB", 142, {166, 184, 94, 12}, 0, "Use Ham Radio Deluxe", {.style = kTab, .tooltip = "use Ham Radio Deluxe"}),
    label("K_CAT_HRD_PATH_TXT", 143, {166, 196, 134, 13}, 2395, "Location of program"),
    edit("SLEBACKGROUND", "HRDPATHSLE", 144, {166, 209, 134, 12}, {.style = kEdit, .textLimit = 200, .tooltip = "Path to HamRadioDeluxe.exe"}),
    pushButton("K_CAT_HRDBROWSEPB", 145, {233, 227, 67, 13}, 0, "&Browse", {.font = kBoldFont, .tooltip = "Find HamRadioDeluxe program"}),
    pushButton("K_CAT_SAVE_PB", 146, {260, 306, 46, 12}, 869, "Speichern", {.font = kMsSansSerifBold, .tooltip = "Save configuration"}),
    pushButton("K_CAT_XLT_PB", 147, {160, 306, 93, 12}, 1362, "Übernahmewerte", {.font = kMsSansSerifBold, .tooltip = "Set RIG/Mode translation values"}),
    // The rig daemon's link, below the others.
    groupBox("RIGCTLDGROUP", 148, {6, 270, 300, 31}, 3940, "rigctld", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    checkBox("RIGCTLDACTIVECB", 149, {13, 282, 70, 13}, 3941, "Use rigctld", {.style = kTab, .tooltip = "CAT through the rigctld daemon"}),
    label("RIGCTLDHOSTTEXT", 150, {88, 283, 22, 12}, 3942, "Host"),
    edit("SLEBACKGROUND", "RIGCTLDHOSTSLE", 151, {110, 282, 62, 13}, {.style = kEdit, .textLimit = 100, .tooltip = "Host of the rigctld daemon"}),
    label("RIGCTLDPORTTEXT", 152, {178, 283, 18, 12}, 3943, "Port"),
    edit("SLEBACKGROUND", "RIGCTLDPORTSLE", 153, {197, 282, 28, 13}, {.style = kEdit, .picture = "99999", .textLimit = 5, .tooltip = "TCP port of the rigctld daemon"}),
    label("RIGCTLDPOLLTEXT", 154, {231, 283, 20, 12}, 3944, "Poll"),
    comboBox("RIGCTLDPOLLBOX", 155, {253, 282, 40, 41}, {.style = kList, .font = kPlain, .tooltip = "Polling rate for rigctld in sec."}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "K_CAT_VO",
                                  .dlu = {312, 324},
                                  .caption = "C.A.T. Configuration",
                                  .font = kDialogFont,
                                  .controls = kControls};

// Nothing here refers to this object again: its construction hands the layout to
// gui::ListedLayouts, so it must not be removed as unused. The pointer stays valid because kLayout
// has static storage.
const gui::ListedLayouts kListedKCatVo{&kLayout};

}  // namespace k_cat_vo
}  // namespace

// Gives the layout without creating a window. It is the very object the constructor uses, so a
// caller sees the same rows the dialog is built from.
const gui::LayoutSpec& catSettingsLayout() {
  return k_cat_vo::kLayout;
}

// The base constructor receives the table first; the body can then look controls up by name.
// K_CAT's own constructor body runs after this one, so its fill finds the groups already bound.
K_CAT_VO::K_CAT_VO(gui::Window* owner) : gui::DataDialog(owner, &k_cat_vo::kLayout) {
  // Has to happen before showBits and chosenBits are used on the two groups. Caption and value
  // differ for the stop bits: the button labelled 1 stands for 0 and the one labelled 2 for 2,
  // while the data bits buttons stand for their captions, 7 and 8.
  bindBitGroups([this](const char* name) { return control(name); });
  setIcon(framework::INTERNETICON());
}

xbase::Symbol K_CAT_VO::className() const {
  static const xbase::Symbol name("K_CAT_VO");
  return name;
}

}  // namespace config
