// A spot to the QSO entry window and to the transceiver, from the spot lists and the monitor:
// the entry window (CALLINPUT) and the CAT services are reached through the shell by name.
// Blocks for the transceiver's pauses (framework/waits.h). GUI thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/window.h"
#include "platform/xbase/value.h"

namespace cluster {

// An operation of the shell by name (NIL without a shell or the operation), and a run-time flag
// it offers as a property (FALSE without one).
xbase::Value shellCall(gui::Window* shell, const char* operation,
                       std::initializer_list<xbase::Value> args = {});
bool shellFlag(gui::Window* shell, const char* name);

struct EntrySpot {
  std::string qrg;  // MHz, "14.0250"
  std::string call;
  std::string comment;
};

// Frequency (the transceiver's instead with `transceiverFrequency`, its reading of now), a CAT
// send when CAT runs (not when that reading did not come in time), callsign and IOTA reference
// to the open QSO entry window, which comes to the front; nothing without one.
void sendSpotToEntry(gui::Window* shell, const EntrySpot& spot, bool transceiverFrequency);

// Frequency and the band plan's mode to the transceiver, in the order its link wants them;
// nothing while CAT is off.
void sendSpotToRig(gui::Window* shell, const std::string& qrg);

// The spot of a monitor line; nullopt for a line that is not a "DX DE" spot.
std::optional<EntrySpot> monitorSpot(std::string_view line);

}  // namespace cluster
