// Transceiver control (section velmar_cat) and rotor control (section velmar_Rotor). Both share
// the serial coding: parity 0 none, 1 odd, 2 even, 3 mark, 4 space; data bits 7 or 8; stop-bit
// code 0 for one stop bit, 2 for two; the port by its name ("COM1").
#pragma once

#include <cstdint>
#include <system_error>

#include "settings/config_file.h"
#include "settings/settings.h"

namespace settings {

// The controller address used in Icom frames when the file holds none in 224-233.
inline constexpr std::uint8_t kDefaultIcomControllerAddress = 224;

// The kinds of rotor control (DEF_ROTOR_IF).
enum class RotorKind : std::uint8_t {
  kNone = 0,
  kArsWin = 1,     // outside program, DDE client (topic "RCI", item "AZIMUTH")
  kSarTek = 2,     // outside program, DDE client (topic "AIM")
  kWinRotor = 3,   // outside program reading our own rotor DDE server
  kBigBoy = 4,     // BigBoy controller on its serial port
  kProSisTel = 5,  // ProSisTel controller on its serial port
};
// The kind of the record; any value above 5 counts as no rotor.
RotorKind rotorKind(const VEL_DEFINITIONS& record);
// Whether the kind drives a serial controller itself / needs the shell's rotor DDE server.
bool rotorUsesSerialPort(RotorKind kind);
bool rotorNeedsOwnServer(RotorKind kind);

// Reads the section when CatCom is not empty. An empty CatDtrFlow turns both flow-control
// switches on; IcomCtrlAddr outside 224-233 gives 224.
void readCat(const ConfigReader& reader, VEL_DEFINITIONS& record);
// Reads every key. An empty DtrFlow key turns both flow-control switches of its controller on.
void readRotor(const ConfigReader& reader, VEL_DEFINITIONS& record);

// Writers; each returns the first failed write (empty on success).
// Every CAT key except IcomCtrlAddr, which is set in the file by hand.
std::error_code PUTINICAT(const VEL_DEFINITIONS& record = definitions());
// The sixteen rotor keys, upper-cased but for the program path and the two ports.
std::error_code PUTINIROTOR(const VEL_DEFINITIONS& record = definitions());

}  // namespace settings
