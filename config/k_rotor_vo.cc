/*
 * Describes the rotor dialog's controls in a constant table and gives its radio groups their
 * values. The constructor passes the layout to gui::DataDialog, then looks controls up by name to
 * tie the interface buttons to numbers and to bind the bit groups. This is finished before the
 * constructor of the derived K_ROTOR runs, which sets and reads those groups. The control names
 * are the link between the classes, so a name changed in the table must also change in the
 * lookups.
 */
#include "config/k_rotor_vo.h"

#include <string>

#include "config/serial_choices.h"
#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_rotor_vo {

using namespace gui::control_rows;

constexpr gui::FontSpec kPlain{.face = "MS Sans Serif", .points = 8};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
// CBS_DROPDOWNLIST allows only a choice from the list, no typed text. The height of such a box in
// the table includes its dropped list: 160 + 67, 172 + 55 and 184 + 43 all end at 227, just inside
// the dialog's height of 228.
constexpr std::uint32_t kList =
    gui::WS_TABSTOP | gui::WS_VSCROLL | gui::CBS_DROPDOWNLIST | gui::CBS_DISABLENOSCROLL;
// In the table WS_GROUP is added to the first radio button of each set (ROTOR0RB, SEVENBITSRB,
// STOP1BITRB). Windows starts a new group at each control with that style, which keeps the arrow
// keys within one set.
constexpr std::uint32_t kTab = gui::WS_TABSTOP;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    groupBox("K_ROTOR_PATH_GB", 100, {6, 110, 294, 31}, 1746, "Pfad/Name des Steuerprogramms", {.style = gui::WS_GROUP, .font = kMsSansSerifBold, .textColor = kBlack}),
    edit("SLEBACKGROUND", "K_ROTOR_PATH_SLE", 101, {13, 123, 207, 12}, {.style = kTab | gui::ES_AUTOHSCROLL, .tooltip = "Path and name of rotor control program"}),
    pushButton("K_ROTOR_PATH_PB", 102, {226, 123, 67, 12}, 1747, "&Durchsuchen...", {.font = kMsSansSerifBold}),
    radioGroup("ROTORRBG", 103, {6, 6, 294, 98}, 0, "Rotor Interface", {.style = gui::WS_GROUP, .font = kMsSansSerifBold, .textColor = kBlack}),
    radioButton("ROTOR0RB", 104, {13, 18, 240, 12}, 0, "&No Rotor", {.style = kTab | gui::WS_GROUP}),
    radioButton("ROTOR1RB", 105, {13, 36, 240, 13}, 0, "Rotor Control (ARSWIN)", {.style = kTab}),
    radioButton("ROTOR2RB", 106, {13, 49, 240, 12}, 0, "&SARtek Universal Antenna Rotor Interface", {.style = kTab}),
    radioButton("ROTOR3RB", 107, {13, 61, 240, 12}, 0, "&FUNKBOX WinRotor Interface", {.style = kTab}),
    radioButton("ROTOR4RB", 108, {13, 73, 240, 13}, 0, "&BigBoy Rotor Interface", {.style = kTab}),
    radioButton("ROTOR5RB", 109, {13, 86, 240, 12}, 0, "&ProSisTel Rotor Interface", {.style = kTab}),
    groupBox("SERIALBOX", 110, {6, 147, 294, 56}, 0, "Serial Protocol", {.style = gui::WS_GROUP, .font = kMsSansSerifBold, .textColor = kBlack}),
    fixedText("PORTNAMETEXT", 111, {13, 160, 40, 12}, 0, "Port name", {.font = kPlain, .textColor = kBlack}),
    comboBox("PORTNAMEBOX", 112, {53, 160, 60, 67}, {.style = kList, .font = kPlain, .tooltip = "COM port name", .helpContext = "PortnameBox"}),
    fixedText("BAUDRATETEXT", 113, {13, 172, 40, 12}, 0, "Baud rate", {.font = kPlain, .textColor = kBlack}),
    comboBox("BAUDRATEBOX", 114, {53, 172, 60, 55}, {.style = kList, .font = kPlain, .tooltip = "Baud rate", .helpContext = "BaudrateBox"}),
    fixedText("PARITYTEXT", 115, {13, 184, 40, 12}, 0, "Parity", {.font = kPlain, .textColor = kBlack}),
    comboBox("PARITYBOX", 116, {53, 184, 60, 43}, {.style = kList, .font = kPlain, .tooltip = "Parity bit", .helpContext = "ParityBox"}),
    radioGroup("DATABITSGRP", 117, {120, 153, 46, 43}, 0, "Data bits", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    radioButton("SEVENBITSRB", 118, {126, 166, 34, 12}, 0, "7", {.style = kTab | gui::WS_GROUP, .font = kPlain, .tooltip = "seven data bits"}),
    radioButton("EIGHTBITSRB", 119, {126, 178, 34, 12}, 0, "8", {.style = kTab, .font = kPlain, .tooltip = "eight data bits"}),
    radioGroup("STOPBITSGRP", 120, {173, 153, 47, 43}, 0, "Stop bits", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    radioButton("STOP1BITRB", 121, {180, 166, 33, 12}, 0, "1", {.style = kTab | gui::WS_GROUP, .font = kPlain, .tooltip = "one stop bit"}),
    radioButton("STOP2BITRB", 122, {180, 178, 33, 12}, 0, "2", {.style = kTab, .font = kPlain, .tooltip = "two stop bits"}),
    radioGroup("FLOWCTRLGRP", 123, {226, 153, 67, 43}, 0, "Flow Control", {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    checkBox("DTRDSRCB", 124, {233, 166, 53, 11}, 0, "DTR/DSR", {.style = kTab, .tooltip = "DTR/DSR Flow Control"}),
    checkBox("RTSCTSCB", 125, {233, 178, 53, 11}, 0, "RTS/CTS", {.style = kTab, .tooltip = "RTS/CTS Flow Control"}),
    pushButton("K_ROTOR_OKPB", 126, {260, 209, 40, 12}, 0, "&OK", {.font = kMsSansSerifBold}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "K_ROTOR_VO",
                                  .dlu = {307, 228},
                                  .textId = 1748,
                                  .caption = "Rotor Control",
                                  .font = kDialogFont,
                                  .controls = kControls};

// A namespace-scope object, so its constructor receives the layout's address during static
// initialisation. The layout has static storage, so the address stays valid for the whole run.
const gui::ListedLayouts kListedKRotorVo{&kLayout};

}  // namespace k_rotor_vo
}  // namespace

// Gives out the same object the dialog is built from, so a caller can read the layout without
// opening a window.
const gui::LayoutSpec& rotorSettingsLayout() {
  return k_rotor_vo::kLayout;
}

// The lookups stand in the body because control() needs the base class to be constructed with its
// layout first.
K_ROTOR_VO::K_ROTOR_VO(gui::Window* owner) : gui::DataDialog(owner, &k_rotor_vo::kLayout) {
  auto button = [this](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("ROTORRBG"))) {
    std::vector<std::pair<gui::RadioButton*, xbase::Value>> pairs;
    // The values are numbers because K_ROTOR sets the group from the numeric setting and
    // chosenCode accepts only a number. Code 3 pairs ROTOR3RB with 3.0. The temporary name string
    // lives until the end of the whole expression, so its c_str() is still valid during the
    // lookup.
    for (int code = 0; code <= 5; ++code)
      pairs.emplace_back(button(("ROTOR" + std::to_string(code) + "RB").c_str()),
                         xbase::Value(double(code)));
    group->fillUsing(pairs);
  }
  // Must happen in this constructor, since K_ROTOR's constructor may call showBits on DATABITSGRP
  // and STOPBITSGRP straight afterwards.
  bindBitGroups([this](const char* name) { return control(name); });
  setIcon(framework::VELAICON());
}

xbase::Symbol K_ROTOR_VO::className() const {
  static const xbase::Symbol name("K_ROTOR_VO");
  return name;
}

}  // namespace config
