#include "station/links/trx_manager_link.h"

#include <cmath>
#include <cstdio>

#include "platform/gui/desktop.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/band_plan_mode.h"

namespace station::links {

namespace {

using cat::CatMode;
using xbase::Symbol;
using xbase::Value;

constexpr gui::LayoutSpec kLayout{.name = "TrxManager_vo", .dlu = {65, 61}, .caption = "TrxMan"};

const gui::ListedLayouts kListedTrxManagerLink{&kLayout};

bool german() {
  return settings::definitions().DEF_LANGUAGE == 1;
}

std::string textOf(const Value& v) {
  return v.isString() ? v.asString() : std::string();
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<CatMode> trxManagerMode(int code) {
  static constexpr CatMode kModes[] = {
      CatMode::kLsb, CatMode::kUsb, CatMode::kCw,   CatMode::kCw,   CatMode::kAm,  CatMode::kAm,
      CatMode::kFm,  CatMode::kFm,  CatMode::kRtty, CatMode::kRtty, CatMode::kPkt, CatMode::kPkt};
  if (code < 0 || code > 11) return std::nullopt;
  return kModes[code];
}

std::optional<int> trxManagerModeCode(std::string_view mode, std::string_view qrg) {
  const bool ssb = startsWith(mode, "SSB") || startsWith(mode, "J3E");
  if (ssb && radio::lowerSidebandAt(xbase::VAL(qrg))) return 0;
  if (startsWith(mode, "LSB")) return 0;
  if (ssb || startsWith(mode, "USB")) return 1;
  if (startsWith(mode, "AM") || startsWith(mode, "A3E")) return 4;
  if (startsWith(mode, "CW") || startsWith(mode, "A1A")) return 2;
  // The mode field pads its text with blanks.
  if (xbase::TRIM(std::string(mode)) == "RTTY") return 8;
  if (startsWith(mode, "FM") || startsWith(mode, "F3E")) return 6;
  return std::nullopt;
}

cat::QrgPair trxManagerQrg(double mhz, const settings::VEL_DEFINITIONS& d) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%12.6f", mhz);
  std::string entry = buffer;
  const int drop = d.DEF_UQRG == 0 ? 3 : d.DEF_UQRG == 1 ? 2 : d.DEF_UQRG == 2 ? 1 : 0;
  entry.resize(entry.size() - drop);
  std::snprintf(buffer, sizeof buffer, "%010.5f", mhz);
  return {.manual = buffer, .entry = xbase::ALLTRIM(entry)};
}

std::string trxManagerReport(int smeter, std::string_view qsoMode,
                             const settings::VEL_DEFINITIONS& d) {
  settings::VEL_DEFINITIONS scale = d;
  scale.DEF_SM9 = 127;
  scale.DEF_SM60 = 255;
  return cat::GENSMETER(std::clamp(smeter, 0, 255), qsoMode, scale, cat::ToneModes::kCwRtty);
}

TRXMANAGEROLE::TRXMANAGEROLE(gui::Window* owner) : RigProgramLink(owner, &kLayout) {
  setCaption("TrxMan");
  connector_ = ipc::createObject("FTLink.FTConnector");
  if (connector_) rig_ = ipc::createObject("FTLink.FTMan");
  if (!connector_ || !rig_) {
    connector_.reset();
    rig_.reset();
    gui::messageBox(owner,
                    german() ? "TRX-Manager wurde nicht gefunden!" : "TRX-Manager not found!",
                    "Error", gui::MB_OK | gui::MB_ICONHAND);
    return;
  }
  state_ = 1;
  makeTimer();
  showCatState();
}

TRXMANAGEROLE::~TRXMANAGEROLE() = default;

xbase::Symbol TRXMANAGEROLE::className() const {
  static const Symbol name("TRXMANAGEROLE");
  return name;
}

void TRXMANAGEROLE::showCatState() {
  const int cat = number("CAT");
  std::string text;
  if (cat == 0)
    text = german() ? "TRX-Manager ist nicht gestartet!\r\nBitte den TRX-Manager jetzt starten..."
                    : "TRX-Manager not running!\r\nPlease start TRX-Manager now...";
  else if (cat == 1)
    text = german() ? "TRX-Manager ist als Icon gestartet!\r\nBitte das Icon zum Fenster ändern!"
                    : "TRX-Manager running as Icon!\r\nPlease change the Icon to a window!";
  if (!text.empty())
    gui::messageBox(owner(), text, "TrxManager", gui::MB_OK | gui::MB_ICONINFORMATION);
}

int TRXMANAGEROLE::number(std::string_view property) {
  const Value v = rig_->get(property);
  return v.isNumber() ? int(v.asNumber()) : 0;
}

void TRXMANAGEROLE::DESTROYTRX() {
  state_ = 0;
  rig_.reset();
  connector_.reset();
}

void TRXMANAGEROLE::end() {
  DESTROYTRX();
  endWindow();
  if (alive()) destroy();
}

void TRXMANAGEROLE::READQRGFROMRIG() {
  if (state_ != 1) return;
  const Value f = rig_->get("Freq");
  if (!f.isNumber() || !(f.asNumber() > 0)) return;
  cat::CatReading reading{.qrg = trxManagerQrg(f.asNumber(), settings::definitions()),
                          .order = cat::DeliveryOrder::kManualFirst};
  deliver(reading);
}

void TRXMANAGEROLE::READMODEFROMRIG() {
  if (state_ != 1) return;
  const std::optional<CatMode> mode = trxManagerMode(number("Mode"));
  cat::CatReading reading{
      .mode = mode, .modeUnknown = !mode, .order = cat::DeliveryOrder::kManualFirst};
  deliver(reading);
}

void TRXMANAGEROLE::READSMETERFROMRIG(std::string_view qsoMode) {
  const auto& d = settings::definitions();
  if (!d.DEF_SMETER || state_ != 1) return;
  const int s = number("SMeter");
  if (!windows().callInput()) return;
  cat::CatReading reading{.report = trxManagerReport(s, qsoMode, d),
                          .order = cat::DeliveryOrder::kManualFirst};
  deliver(reading);
}

void TRXMANAGEROLE::SENDQRGTORIG(std::string_view qrg) {
  if (state_ != 1) return;
  std::vector<Value> args{Value(xbase::VAL(qrg))};
  rig_->call("SetFreq", args);
  if (state_ == 1 && number("AutoMode") == 1) READMODEFROMRIG();
}

void TRXMANAGEROLE::SENDMODETORIG(std::string_view mode, std::string_view qrg) {
  if (state_ != 1 || number("AutoMode") != 0) return;
  if (const std::optional<int> code = trxManagerModeCode(mode, qrg)) {
    std::vector<Value> args{Value(double(*code))};
    rig_->call("SetMode", args);
  }
}

bool TRXMANAGEROLE::readMode() {
  READMODEFROMRIG();
  return true;
}

void TRXMANAGEROLE::readSmeter(const Value& mode) {
  READSMETERFROMRIG(textOf(mode));
}

void TRXMANAGEROLE::sendQrg(const Value& qrg) {
  SENDQRGTORIG(textOf(qrg));
}

void TRXMANAGEROLE::sendMode(const Value& mode, const Value& qrg) {
  SENDMODETORIG(textOf(mode), textOf(qrg));
}

void registerTrxManagerClass() {
  using T = TRXMANAGEROLE;
  xbase::defineClass<T>("TRXMANAGEROLE")
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner) { return gui::create<T>(owner).get(); })
      .access("GETTRXSTATE", &T::GETTRXSTATE)
      .method("DESTROYTRX", &T::DESTROYTRX)
      .method("PUTCALLINPUTOBJECT", [](T& t, gui::Window* w) { t.putCallInput(w); })
      .method("REMOVECALLINPUTOBJECT", [](T& t) { t.removeCallInput(); })
      .method("PUTTRANSCEIVEROBJECT", [](T& t, gui::Window* w) { t.putTransceiver(w); })
      .method("REMOVETRANSCEIVEROBJECT", [](T& t) { t.removeTransceiver(); })
      .method("READQRGFROMRIG", &T::READQRGFROMRIG)
      .method("READMODEFROMRIG", &T::READMODEFROMRIG)
      .method("READSMETERFROMRIG", [](T& t, std::string mode) { t.READSMETERFROMRIG(mode); })
      .method("SENDQRGTORIG", [](T& t, std::string qrg) { t.SENDQRGTORIG(qrg); })
      .method("SENDMODETORIG",
              [](T& t, std::string mode, std::string qrg) { t.SENDMODETORIG(mode, qrg); })
      .method("XLT_MODE",
              [](T&, std::string mode, std::string qrg) {
                return trxManagerModeCode(mode, qrg).value_or(-1);
              })
      .method("GENSMETER",
              [](T&, int s, std::string mode) {
                return trxManagerReport(s, mode, settings::definitions());
              })
      .method("STARTTIMER",
              [](T& t) {
                t.startTimer();
                return true;
              })
      .method("STOPTIMER",
              [](T& t, bool force) {
                t.stopTimer(force);
                return true;
              })
      .method("PUTINTERVAL", [](T& t, int ms) { t.putInterval(std::uint16_t(ms)); });
}

}  // namespace station::links
