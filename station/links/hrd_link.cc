/*
 * Links the program with Ham Radio Deluxe over DDE in both directions. The constructor finds or
 * starts the peer and, if that works, INITTOPICS connects and requests the items. Updates then
 * arrive in DATAUPDATE, which keeps the last frequency, mode and S-meter reading and delivers them
 * to the windows held by `windows_`. The signal report also depends on the last mode received. In
 * the other direction sendQrg and sendMode turn text into commands on the same topic.
 */
#include "station/links/hrd_link.h"

#include <cctype>

#include "framework/programs.h"
#include "framework/waits.h"
#include "platform/gui/message_box.h"
#include "platform/ipc/peer_windows.h"
#include "platform/lang/texts.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/band_plan_mode.h"
#include "station/links/trx_manager_link.h"

namespace station::links {

namespace {

using cat::CatMode;
using xbase::Symbol;
using xbase::Value;

// Requested in this order by INITTOPICS, which puts the mode ahead of the S-meter reading whose
// report depends on it.
constexpr const char* kItems[] = {"HRD_HERTZ", "HRD_MODE", "HRD_EXEC_RESULT", "HRD_SMETER"};

// A value that is not a string counts as empty text, which makes sendQrg send nothing.
std::string textOf(const Value& v) {
  return v.isString() ? v.asString() : std::string();
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

void catBox(const std::string& text) {
  gui::messageBox(nullptr, text, "C.A.T. Control", gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

}  // namespace

// The match is exact and case-sensitive. Reverse variants fold into their base mode, so "CW-R"
// gives kCw, and an unknown word gives nullopt.
std::optional<CatMode> hrdMode(std::string_view word) {
  struct Row {
    std::string_view word;
    CatMode mode;
  };
  static constexpr Row kRows[] = {
      {"LSB", CatMode::kLsb},   {"USB", CatMode::kUsb},     {"CW", CatMode::kCw},
      {"CW-R", CatMode::kCw},   {"AM", CatMode::kAm},       {"FM", CatMode::kFm},
      {"WFM", CatMode::kFm},    {"DIG", CatMode::kPkt},     {"PKT", CatMode::kPkt},
      {"RTTY", CatMode::kRtty}, {"RTTY-R", CatMode::kRtty}, {"FSK", CatMode::kFsk},
      {"FSK-R", CatMode::kFsk},
  };
  for (const Row& r : kRows)
    if (r.word == word) return r.mode;
  return std::nullopt;
}

// Compares prefixes, so the order of the tests matters. SSB and J3E become LSB where the frequency
// calls for the lower sideband and otherwise fall through to USB, while an explicit LSB or USB is
// kept whatever the frequency.
std::string hrdModeWord(std::string_view mode, std::string_view qrg) {
  const bool ssb = startsWith(mode, "SSB") || startsWith(mode, "J3E");
  if (ssb && radio::lowerSidebandAt(xbase::VAL(qrg))) return "LSB";
  if (startsWith(mode, "LSB")) return "LSB";
  if (ssb || startsWith(mode, "USB")) return "USB";
  if (startsWith(mode, "AM") || startsWith(mode, "A3E")) return "AM";
  if (startsWith(mode, "CW") || startsWith(mode, "A1A")) return "CW";
  if (startsWith(mode, "RTTY")) return "RTTY";
  if (startsWith(mode, "FM") || startsWith(mode, "F3E")) return "FM";
  return {};
}

// Turns MHz text into whole hertz without floating point: "14.074" becomes "14" plus "074000", so
// "14074000". A comma is tried only when there is no point, and text with neither gives nullopt.
std::optional<std::string> hrdHertz(std::string_view qrg) {
  std::size_t at = qrg.find('.');
  if (at == std::string_view::npos) at = qrg.find(',');
  if (at == std::string_view::npos) return std::nullopt;
  std::string fraction = xbase::TRIM(std::string(qrg.substr(at + 1)));
  // Pads or cuts to six digits, since 1 MHz is 1,000,000 Hz; digits below one hertz are dropped.
  fraction.resize(6, '0');
  return xbase::LTRIM(std::string(qrg.substr(0, at))) + fraction;
}

// Reads "S7" as strength 7 and "S9+20dB" as strength 9 with 20 over. One digit after the S is
// used, and other text gives an empty report.
std::string hrdReport(std::string_view smeter, std::string_view modeName,
                      const settings::VEL_DEFINITIONS& d) {
  if (smeter.size() <= 1 || smeter.front() != 'S') return {};
  const std::string_view rest = smeter.substr(1);
  if (!std::isdigit(static_cast<unsigned char>(rest.front()))) return {};
  std::optional<int> over;
  if (const auto plus = rest.find('+'); plus != std::string_view::npos)
    over = int(xbase::VAL(xbase::STRTRAN(xbase::UPPER(std::string(rest.substr(plus + 1))), "DB")));
  return cat::signalReport(rest.front() - '0', over, modeName, d);
}

HAMRADIODELUXECLIENT::HAMRADIODELUXECLIENT(gui::Window* owner, std::string service)
    : owner_(owner ? Value::checked(*owner) : Value()),
      client_(std::make_unique<ipc::DdeClient>(
          service,
          [this](const std::string& topic, const std::string& item, const std::string& data) {
            DATAUPDATE(topic, item, data);
          },
          [this](int kind) { CLIENTERROR(kind); })),
      service_(std::move(service)) {
  // This may hold up the constructor while the peer starts. If it fails, the object still exists
  // but is not connected.
  if (startProgram()) INITTOPICS();
}

HAMRADIODELUXECLIENT::~HAMRADIODELUXECLIENT() = default;

xbase::Symbol HAMRADIODELUXECLIENT::className() const {
  static const Symbol name("HAMRADIODELUXECLIENT");
  return name;
}

// Returns true at once when the service or the program is already running. Otherwise it starts the
// configured program and waits for it, for at most the idle timeout.
bool HAMRADIODELUXECLIENT::startProgram() {
  const std::string service = service_;
  auto runs = [service] {
    return ipc::serviceRunning(service) || framework::ISAPPLRUNNING("HAMRADIODELUXE");
  };
  if (runs()) return true;
  const std::string program = xbase::ALLTRIM(settings::definitions().DEF_HRD_EXE);
  // No arguments; the program's own folder is its working folder.
  os::Process started;
  // An empty path leaves `started` unset, so it ends in the same "not found" branch as a failed
  // start.
  if (!program.empty()) started = os::startProcess({os::resolvePath(program)});
  if (!started.started()) {
    catBox("DDE Error: HamRadioDeluxe program not found!");
    resetOwner();
    return false;
  }
  os::IdleWait idle(std::move(started), os::kIdleSettle, os::kIdleTimeout,
                    [service] { return ipc::serviceRunning(service); });
  framework::waitUntil([&] { return idle.poll() != os::IdleState::kPending; },
                       static_cast<std::uint32_t>(os::kIdleTimeout.count()));
  if (idle.state() == os::IdleState::kTimeout)
    gui::messageBox(nullptr,
                    lang::pick("Bitte HamRadioDeluxe vor Velmar starten",
                               "Please start HamRadioDeluxe before running Velmar"),
                    "HamRadioDeluxe Program", gui::MB_OK | gui::MB_ICONEXCLAMATION);
  // Only a peer that became idle counts as started; after a timeout the user has been told and no
  // topics are opened.
  return idle.state() == os::IdleState::kIdle;
}

// Stops at the first failure, so `ready_` is set only after the connection and all requests have
// succeeded.
void HAMRADIODELUXECLIENT::INITTOPICS() {
  if (!client_->connect(std::string(kTopic))) return;
  for (const char* item : kItems)
    if (!client_->request(std::string(kTopic), item, true)) return;
  ready_ = true;
}

void HAMRADIODELUXECLIENT::DATAUPDATE(const std::string& topic, const std::string& item,
                                      const std::string& data) {
  if (topic != kTopic) return;
  if (item == "HRD_HERTZ") {
    qrg_ = data;
    readQrg();
  } else if (item == "HRD_MODE") {
    // An unknown word clears the stored mode but leaves DEF_VMODE at its last value; the windows
    // are then told that the mode is unknown.
    mode_ = hrdMode(data);
    if (mode_) settings::definitions().DEF_VMODE = static_cast<std::uint8_t>(*mode_);
    // The mode is passed on whatever CatNoModeXfer says.
    deliverMode();
  } else if (item == "HRD_SMETER") {
    smeter_ = data;
    readSmeter(Value());
  }
}

// Kinds 0 to 3 show their text, reset the owner and return false. Other kinds return true without
// a message.
bool HAMRADIODELUXECLIENT::CLIENTERROR(int kind) {
  static constexpr const char* kTexts[] = {"DDE Error: Ham Radio Deluxe program not found!",
                                           "DDE Error: Out of Memory", "DDE Error: Topic not found",
                                           "DDE Error: Item not found"};
  if (kind < 0 || kind > 3) return true;
  catBox(kTexts[kind]);
  resetOwner();
  return false;
}

// Does nothing without an owner, or when the owner has no RESETDDE method.
void HAMRADIODELUXECLIENT::resetOwner() {
  if (auto* owner = owner_.objectAs<xbase::Object>())
    xbase::sendIfPresent(*owner, Symbol("RESETDDE"));
}

void HAMRADIODELUXECLIENT::end() {
  // Disconnecting comes first, so that updates stop before the windows they would go to are
  // removed.
  client_->disconnect();
  windows_.removeCallInput();
  windows_.removeTransceiver();
}

void HAMRADIODELUXECLIENT::deliverMode() {
  windows_.deliver({.mode = mode_,
                    .modeUnknown = !mode_,
                    .order = cat::DeliveryOrder::kManualFirst,
                    .modeAlways = true});
}

bool HAMRADIODELUXECLIENT::readMode() {
  deliverMode();
  return true;
}

void HAMRADIODELUXECLIENT::readQrg() {
  const double mhz = xbase::VAL(qrg_) / 1000000.0;
  // "14074000" gives 14.074 MHz. The negated comparison turns away zero and negative values and
  // would also catch NaN.
  if (!(mhz > 0)) return;
  windows_.deliver({.qrg = trxManagerQrg(mhz, settings::definitions()),
                    .order = cat::DeliveryOrder::kManualFirst});
}

void HAMRADIODELUXECLIENT::readSmeter(const Value& /*mode*/) {
  const auto& d = settings::definitions();
  // The report is meant for the call entry window, so without one, or with the S-meter setting
  // off, nothing is delivered.
  if (!d.DEF_SMETER || !windows_.callInput()) return;
  const std::string name = mode_ ? cat::modeText(*mode_, d) : std::string();
  windows_.deliver(
      {.report = hrdReport(smeter_, name, d), .order = cat::DeliveryOrder::kManualFirst});
}

void HAMRADIODELUXECLIENT::sendQrg(const Value& qrg) {
  if (const auto hz = hrdHertz(textOf(qrg))) client_->execute(std::string(kTopic), "freq " + *hz);
}

void HAMRADIODELUXECLIENT::sendMode(const Value& mode, const Value& qrg) {
  // A mode no row matches sends the bare command, which changes nothing at the peer.
  client_->execute(std::string(kTopic), "mode " + hrdModeWord(textOf(mode), textOf(qrg)));
}

void registerHamRadioDeluxeClass() {
  using H = HAMRADIODELUXECLIENT;
  xbase::defineClass<H>("HAMRADIODELUXECLIENT")
      .factory([](gui::Window* owner, std::string service) {
        return std::make_shared<H>(owner, std::move(service));
      })
      .method("INITTOPICS", &H::INITTOPICS)
      .method("DATAUPDATE", &H::DATAUPDATE)
      .method("CLIENTERROR", &H::CLIENTERROR)
      .method("XLT_MODE",
              [](H&, std::string mode, std::string qrg) { return hrdModeWord(mode, qrg); })
      .method("XLT_HRD_MODE", [](H&, std::string word) {
        // More than a translation: a known word also sets DEF_VMODE, while an unknown one returns
        // empty text and leaves the setting alone.
        const auto mode = hrdMode(word);
        if (!mode) return std::string();
        settings::definitions().DEF_VMODE = static_cast<std::uint8_t>(*mode);
        return cat::modeText(*mode, settings::definitions());
      });
}

}  // namespace station::links
