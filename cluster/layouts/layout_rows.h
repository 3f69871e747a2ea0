// What the packet-radio and DX-cluster layouts share: their fonts, colours and buttons.
#pragma once

#include <cstdint>

#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"
#include "platform/gui/messages.h"
#include "platform/gui/owner_alignment.h"

namespace cluster::layout_rows {

constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kYellow = gui::RGB(255, 255, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

constexpr gui::FontSpec kSansBold10{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kCourier10{.face = "Courier New", .points = 10};
constexpr gui::FontSpec kSansSerif{.face = "MS Sans Serif", .points = 8};

// A push button of the spot windows: caption and tooltip, no tab stop.
constexpr gui::ControlSpec button(std::string_view name, int id, gui::Rect dlu,
                                  std::string_view caption, std::string_view tooltip,
                                  std::uint16_t rule, gui::FontSpec font = {},
                                  std::uint32_t style = gui::BS_PUSHBUTTON) {
  return gui::control_rows::pushButton(
      name, id, dlu, 0, caption,
      {.style = style, .font = font, .ownerAlignment = rule, .tooltip = tooltip});
}

// The spot buttons the monitor and the spot lists share, anchored to the bottom edge.
constexpr gui::ControlSpec toQsoButton(int id, gui::Rect dlu, gui::FontSpec font = {}) {
  return button("PUTCALLTOQSOPB", id, dlu, "&Callsign/QRG -> QSO",
                "Put Callsign and Frequency to QSO Input", gui::kFollowOwnerBottom, font);
}
constexpr gui::ControlSpec toRigButton(int id, gui::Rect dlu, gui::FontSpec font = {}) {
  return button("PUTQRGMODETORIGPB", id, dlu, "&QRG/Mode->RIG",
                "Put QRG and Mode to the Transceiver", gui::kFollowOwnerBottom, font);
}
constexpr gui::ControlSpec rotorButton(bool shortPath, int id, gui::Rect dlu) {
  return shortPath ? button("DX_ROTORS_PB", id, dlu, "Rotor &Short Path",
                            "Turn Rotor to Short Path", gui::kFollowOwnerBottom)
                   : button("DX_ROTORL_PB", id, dlu, "Rotor &Long Path", "Turn Rotor to Long Path",
                            gui::kFollowOwnerBottom);
}

}  // namespace cluster::layout_rows
