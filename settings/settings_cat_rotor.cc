/*
 * Reads and writes the settings of transceiver and rotor control through key tables shared by both
 * directions. For the transceiver, the daemon's keys come first, since its switch and the serial
 * port's name together decide whether the rest of the section is read. The rotor side has no such
 * gate: it walks the list of controllers and treats their port and flow keys alike. Flow control
 * has its own reading step, because a missing DTR key sets both switches. The small predicates
 * sort the stored rotor number into kinds and say what a kind needs.
 */
#include "settings/settings_cat_rotor.h"

#include <array>

#include "platform/net/url.h"

namespace settings {
namespace {

using V = VEL_DEFINITIONS;

constexpr std::string_view kCatSection = "velmar_cat";
constexpr std::string_view kRotorSection = "velmar_Rotor";
constexpr Case U = Case::kUpper;
// Given for port names and program paths, which have to keep the case they were typed in.
constexpr Case S = Case::kStored;

const auto kCatKeys = std::to_array<KeySpec>({
    {"CatCom", &V::DEF_COM1, S, S},
    {"CatBaud", &V::DEF_BAUD1},
    {"CatParity", &V::DEF_PAR1},
    {"CatDbit", &V::DEF_DBIT1},
    {"CatSbit", &V::DEF_SBIT1},
    {"CatTransceiver", &V::DEF_RIG},
    {"CatIcomAddr", &V::DEF_ADDR},
    {"CatSmeter", &V::DEF_SMETER},
    {"CatSM9", &V::DEF_SM9},
    {"CatSM60", &V::DEF_SM60},
    {"CatActive", &V::DEF_COMRIG},
    {"CatReadAuto", &V::DEF_RVALUE},
    {"CatSendAuto", &V::DEF_SVALUE},
    {"CatSetMode", &V::DEF_CATMODE},
    {"CatNoModeXfer", &V::DEF_CAT_NO_MODE_XFER},
    {"CatRigCompany", &V::DEF_CPNY},
    {"YaesuPollTime", &V::DEF_YAESUPOLL},
    {"TrxManActive", &V::DEF_TRXMAN},
    {"TrxManPollTime", &V::DEF_TRXPOLL},
    {"HamRadioDeluxeActive", &V::DEF_HRD_DDE},
    {"HamRadioDeluxeExe", &V::DEF_HRD_EXE, S, S},
});

// Read whether or not a serial port is configured: the daemon needs none.
const auto kRigctldKeys = std::to_array<KeySpec>({
    {"RigctldActive", &V::DEF_RIGCTLD},
    {"RigctldHost", &V::DEF_RIGCTLD_HOST, S, S},
    {"RigctldPort", &V::DEF_RIGCTLD_PORT},
    {"RigctldPollTime", &V::DEF_RIGCTLD_POLL},
});

// Apart from kCatKeys because readFlow handles the pair together. The DTR key has to stay first,
// as readFlow goes by position.
const auto kCatFlowKeys = std::to_array<KeySpec>({
    {"CatDtrFlow", &V::DEF_CATDTR},
    {"CatRtsFlow", &V::DEF_CATRTS},
});

// The trailing number of a spec comes after the two cases, so these rows spell out U, U to reach
// it.
const auto kCatModeKeys = std::to_array<KeySpec>({
    {"CatXltLSB", &V::DEF_ULSB, U, U, 8},
    {"CatXltUSB", &V::DEF_UUSB, U, U, 8},
    {"CatXltCWW", &V::DEF_UCW, U, U, 8},
    {"CatXltFSK", &V::DEF_UFSK, U, U, 8},
    {"CatXltAM", &V::DEF_UAM, U, U, 8},
    {"CatXltFM", &V::DEF_UFM, U, U, 8},
    {"CatXltRTTY", &V::DEF_URTTY, U, U, 8},
    {"CatXltPKT", &V::DEF_UPKT, U, U, 8},
    {"CatXltUqrg", &V::DEF_UQRG},
    {"CatOffset", &V::DEF_CATOFFSET},
});

// One serial rotor controller. Its port and flow keys are separate because the port keys are read
// plainly and the flow keys through readFlow.
struct Controller {
  std::array<KeySpec, 5> port;  // Com, Baud, Parity, Databit, Stopbit
  std::array<KeySpec, 2> flow;  // DtrFlow, RtsFlow
};

// Reader and writer both loop over this list, so a further controller needs an entry here and a
// larger array size, not new code in the loops.
const std::array<Controller, 2> kControllers = {{
    {{{{"BigBoyCom", &V::DEF_BIGBOY_COM, S, S},
       {"BigBoyBaud", &V::DEF_BIGBOY_BAUD},
       {"BigBoyParity", &V::DEF_BIGBOY_PAR},
       {"BigBoyDatabit", &V::DEF_BIGBOY_DBIT},
       {"BigBoyStopbit", &V::DEF_BIGBOY_SBIT}}},
     {{{"BigBoyDtrFlow", &V::DEF_BIGBOY_DTR}, {"BigBoyRtsFlow", &V::DEF_BIGBOY_RTS}}}},
    {{{{"ProSisTelCom", &V::DEF_PROSISTEL_COM, S, S},
       {"ProSisTelBaud", &V::DEF_PROSISTEL_BAUD},
       {"ProSisTelParity", &V::DEF_PROSISTEL_PAR},
       {"ProSisTelDatabit", &V::DEF_PROSISTEL_DBIT},
       {"ProSisTelStopbit", &V::DEF_PROSISTEL_SBIT}}},
     {{{"ProSisTelDtrFlow", &V::DEF_PROSISTEL_DTR}, {"ProSisTelRtsFlow", &V::DEF_PROSISTEL_RTS}}}},
}};

const auto kRotorKeys = std::to_array<KeySpec>({
    {"RotorInterface", &V::DEF_ROTOR_IF},
    {"RotorExe", &V::DEF_ROTOR_EXE, S, S},
});

// A DTR key absent or empty turns both switches on and leaves the RTS key unread.
void readFlow(const ConfigReader& reader, std::string_view section,
              const std::array<KeySpec, 2>& flow, VEL_DEFINITIONS& record) {
  // The references reach into the record through the specs' member pointers. std::get throws if a
  // spec does not point to a bool field, so a flow table may hold only bool fields.
  bool& dtr = record.*std::get<bool V::*>(flow[0].field);
  bool& rts = record.*std::get<bool V::*>(flow[1].field);
  // With BigBoyDtrFlow empty and BigBoyRtsFlow set to NO, for example, both switches still end up
  // on.
  if (reader.upper(section, flow[0].key).empty()) {
    dtr = rts = true;
    return;
  }
  readKeys(reader, section, flow, record);
}

}  // namespace

RotorKind rotorKind(const VEL_DEFINITIONS& record) {
  // The bound is the highest RotorKind. A new kind has to raise it too, or its number would be
  // read as kNone.
  return record.DEF_ROTOR_IF <= 5 ? static_cast<RotorKind>(record.DEF_ROTOR_IF) : RotorKind::kNone;
}

bool rotorUsesSerialPort(RotorKind kind) {
  return kind == RotorKind::kBigBoy || kind == RotorKind::kProSisTel;
}

bool rotorNeedsOwnServer(RotorKind kind) {
  return kind == RotorKind::kWinRotor;
}

void readCat(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  // Has to come first: the test on CatCom below also looks at DEF_RIGCTLD, which is filled here.
  readKeys(reader, kCatSection, kRigctldKeys, record);
  // The daemon's tools write its address "host:port". The port written so is the one meant: the
  // CAT save writes the port key whatever was typed, the usual 4532 when nothing was.
  const net::HostPort daemon = net::splitHostPort(record.DEF_RIGCTLD_HOST);
  record.DEF_RIGCTLD_HOST = daemon.host;
  // A port in the address wins over RigctldPort: "shack:4533" with a port key of 4532 gives host
  // "shack" and port 4533. An address without a port leaves the key's value.
  if (daemon.port != 0) record.DEF_RIGCTLD_PORT = daemon.port;
  // An absent address or port means the daemon's usual place.
  if (record.DEF_RIGCTLD_HOST.empty()) record.DEF_RIGCTLD_HOST = "127.0.0.1";
  if (record.DEF_RIGCTLD_PORT == 0) record.DEF_RIGCTLD_PORT = 4532;
  // The daemon needs no port, but CAT's switch and the mode texts all the same.
  if (reader.upper(kCatSection, "CatCom").empty() && !record.DEF_RIGCTLD) return;
  // Not reached when CatCom is empty and the daemon is off; the fields from here on, the Icom
  // controller address among them, then keep what the caller had put in the record.
  readKeys(reader, kCatSection, kCatKeys, record);
  readFlow(reader, kCatSection, kCatFlowKeys, record);
  readKeys(reader, kCatSection, kCatModeKeys, record);
  // The wider range 0-255 is only the limit for reading the number; the next test narrows it. So
  // 230 is kept and 100 becomes 224.
  auto address = wholeNumber(reader.upper(kCatSection, "IcomCtrlAddr"), 0, 255);
  record.DEF_ICOM_CTRL_ADDR = address >= 224 && address <= 233 ? static_cast<std::uint8_t>(address)
                                                               : kDefaultIcomControllerAddress;
}

void readRotor(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  readKeys(reader, kRotorSection, kRotorKeys, record);
  for (const Controller& controller : kControllers) {
    readKeys(reader, kRotorSection, controller.port, record);
    readFlow(reader, kRotorSection, controller.flow, record);
  }
}

std::error_code PUTINICAT(const VEL_DEFINITIONS& record) {
  ConfigWriter writer;
  writeKeys(writer, kCatSection, kCatKeys, record);
  writeKeys(writer, kCatSection, kCatFlowKeys, record);
  writeKeys(writer, kCatSection, kCatModeKeys, record);
  // Host and port go out as separate keys, so an address that readCat split is saved in its split
  // form.
  writeKeys(writer, kCatSection, kRigctldKeys, record);
  return writer.status();
}

std::error_code PUTINIROTOR(const VEL_DEFINITIONS& record) {
  ConfigWriter writer;
  writeKeys(writer, kRotorSection, kRotorKeys, record);
  for (const Controller& controller : kControllers) {
    writeKeys(writer, kRotorSection, controller.port, record);
    writeKeys(writer, kRotorSection, controller.flow, record);
  }
  return writer.status();
}

}  // namespace settings
