#include "station/cat/catcontrol.h"

#include <fstream>

#include "framework/waits.h"
#include "platform/gui/layout.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "station/cat/kenwood_ascii.h"
#include "station/cat/yaesu_ascii.h"
#include "station/cat/yaesu_byte.h"

namespace station::cat {

namespace {

using xbase::Symbol;
using xbase::Value;

constexpr gui::LayoutSpec kLayout{.name = "CatControl_vo", .dlu = {65, 61}};

// A line that never ends an answer (a maker the controller does not speak to, a wrong baud
// rate) keeps only this much.
constexpr std::size_t kUncheckedLimit = 4096;

std::string textOf(const Value& v) {
  return v.isString() ? v.asString() : std::string();
}

bool ownerSays(gui::Window* owner, const char* property) {
  if (!owner || !xbase::hasAccess(*owner, Symbol(property))) return false;
  const Value v = xbase::get(*owner, Symbol(property));
  return v.isLogic() && v.asLogic();
}

}  // namespace

std::string& receivedCharacters() {
  static std::string received;
  return received;
}

CATCONTROL::CATCONTROL(gui::Window* owner)
    : DTAWINDOW(owner, &kLayout),
      family_(makeCatFamily(settings::definitions())),
      port_(handle()) {}

CATCONTROL::~CATCONTROL() = default;

xbase::Symbol CATCONTROL::className() const {
  static const Symbol name("CATCONTROL");
  return name;
}

bool CATCONTROL::start() {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  std::string failure;
  if (!port_.open(d.DEF_COM1)) {
    failure = "Cannot open port " + d.DEF_COM1 + " for CAT\r\n";
  } else {
    port_.setBaud(static_cast<std::uint32_t>(d.DEF_BAUD1));
    port_.setParity(d.DEF_PAR1);
    port_.setByteSize(d.DEF_DBIT1);
    port_.setStopBits(d.DEF_SBIT1);
    if (port_.setProtocol()) {
      port_.setDtr(d.DEF_CATDTR);
      port_.setRts(d.DEF_CATRTS);
      port_.enableEvents(serial::EV_RXCHAR);
      timer_ = std::make_shared<framework::VELTIMER>(this, kPollIntervalMs);
      return true;
    }
  }
  failure += "Error Code: " + port_.errorCode() + "\r\nDescription: " + port_.errorDescription();
  showError(failure);
  d.DEF_COMRIG = false;
  return false;
}

bool CATCONTROL::STARTTIMER() {
  if (!polledFamily(settings::definitions())) return true;
  return timer_ && timer_->start();
}

bool CATCONTROL::STOPTIMER(bool force) {
  if (!timer_) return true;
  gui::Window* shell = owner();
  if (force || (!ownerSays(shell, "ISCALLINACTIVE") && !ownerSays(shell, "ISTRANSCEIVERACTIVE")))
    timer_->stop();
  return true;
}

void CATCONTROL::PUTINTERVAL(std::uint16_t milliseconds) {
  if (timer_) timer_->setInterval(milliseconds);
}

void CATCONTROL::BEENDEN() {
  port_.close();
  if (timer_) timer_->stop();
  if (gui::Window* shell = owner())
    xbase::sendIfPresent(*shell, Symbol("UNREGISTERCHILD"), {Value::checked(*this)});
  windows_.removeCallInput();
}

void CATCONTROL::end() {
  BEENDEN();
  // Nobody refers to the hidden window once the shell has let go of the link.
  if (alive()) destroy();
}

bool CATCONTROL::queryClose() {
  BEENDEN();
  return true;
}

bool CATCONTROL::GETMODEFROMXCVR() {
  return family_ ? family_->readMode(*this) : true;
}

bool CATCONTROL::GETQRGFROMXCVR() {
  return family_ ? family_->readQrg(*this) : true;
}

bool CATCONTROL::GETSMETERFROMXCVR(std::string_view qsoMode) {
  return family_ ? family_->readSmeter(*this, qsoMode) : true;
}

bool CATCONTROL::PUTQRGTOXCVR(std::string_view qrg) {
  if (!family_) return true;
  return family_->sendQrg(*this, sentHz(qrg, settings::definitions()));
}

bool CATCONTROL::PUTMODETOXCVR(std::string_view mode, std::string_view qrg) {
  if (!family_) return true;
  // The radio keeps its mode rather than being switched to whatever a table's first row is.
  const auto m = translateMode(mode, qrg, family_->modeOrder(), settings::definitions());
  return !m || family_->sendMode(*this, *m);
}

bool CATCONTROL::SWITCHKENWOODAUTOINFO(bool on) {
  if (family_) family_->switchAutoInfo(*this, on);
  return true;
}

void CATCONTROL::PUTCALLINPUTOBJECT(gui::Window* window) {
  windows_.putCallInput(window);
}

void CATCONTROL::REMOVECALLINPUTOBJECT() {
  windows_.removeCallInput();
}

void CATCONTROL::PUTTRANSCEIVEROBJECT(gui::Window* window) {
  windows_.putTransceiver(window);
}

void CATCONTROL::REMOVETRANSCEIVEROBJECT() {
  windows_.removeTransceiver();
}

gui::Window* CATCONTROL::callInput() const {
  return windows_.callInput();
}

gui::Window* CATCONTROL::transceiver() const {
  return windows_.transceiver();
}

void CATCONTROL::CATWRITE(std::string_view bytes) {
  for (char c : bytes) port_.write(std::string_view(&c, 1));
}

bool CATCONTROL::PUTIFTOKENWOOD() {
  if (!dynamic_cast<KenwoodFamily*>(family_.get())) return true;
  const auto answer = KenwoodFamily::PUTIFTOKENWOOD(*this);
  currentAnswer_ = answer.value_or("");
  return answer.has_value();
}

bool CATCONTROL::PUTIFTOYAESU() {
  if (!dynamic_cast<YaesuAsciiFamily*>(family_.get())) return true;
  const auto answer = YaesuAsciiFamily::PUTIFTOYAESU(*this);
  currentAnswer_ = answer.value_or("");
  return answer.has_value();
}

bool CATCONTROL::sendBlock(std::string_view block) {
  if (dynamic_cast<YaesuByteFamily*>(family_.get())) send(block);
  return true;
}

bool CATCONTROL::WRITETRACE(std::string_view text) {
  const std::string path = os::resolvePath(os::programFolder() + "CATTRACE.TXT");
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << text << "\r\n";
  return static_cast<bool>(out);
}

void CATCONTROL::readSmeter(const xbase::Value& mode) {
  GETSMETERFROMXCVR(textOf(mode));
}

void CATCONTROL::sendQrg(const xbase::Value& qrg) {
  PUTQRGTOXCVR(textOf(qrg));
}

void CATCONTROL::sendMode(const xbase::Value& mode, const xbase::Value& qrg) {
  PUTMODETOXCVR(textOf(mode), textOf(qrg));
}

std::int64_t CATCONTROL::dispatch(const gui::Message& m) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (m.msg == gui::WM_TIMER && timer_ && m.wParam == timer_->id() && polledFamily(d)) {
    poll();
  } else if (m.msg == gui::WM_COMMNOTIFY && d.DEF_RVALUE) {
    charactersArrived();
  } else if (m.msg == serial::kWatchErrorMessage && !watchFailureShown_) {
    // Told on the GUI thread, once: the watcher only waits for its stop afterwards.
    watchFailureShown_ = true;
    gui::messageBox(nullptr, "SetCommMask failed!", "CommWatchProc Error", gui::MB_OK);
  }
  return DTAWINDOW::dispatch(m);
}

void CATCONTROL::poll() {
  STOPTIMER(true);
  if (GETMODEFROMXCVR()) STARTTIMER();
}

void CATCONTROL::charactersArrived() {
  std::string& received = receivedCharacters();
  while (auto c = take()) {
    received += static_cast<char>(*c);
    if (family_) family_->received(*this, received);
    if (received.size() > kUncheckedLimit) received.erase(0, received.size() - kUncheckedLimit);
  }
}

const settings::VEL_DEFINITIONS& CATCONTROL::settings() const {
  return settings::definitions();
}

bool CATCONTROL::request(std::string_view bytes, int awaited, std::uint32_t pauseMs) {
  send(bytes);
  pause(pauseMs);
  return await(awaited);
}

void CATCONTROL::pause(std::uint32_t ms) {
  framework::waitMs(ms);
}

bool CATCONTROL::await(int awaited) {
  return framework::waitUntil([&] { return port_.receiverPending() >= awaited; }, kAnswerWaitMs,
                              kPendingStepMs);
}

void CATCONTROL::send(std::string_view bytes) {
  // Input only: the command written just before must still reach the transceiver, which a
  // purge of the output would cut short when the next one follows at once.
  port_.flushInput();
  CATWRITE(bytes);
}

std::optional<unsigned char> CATCONTROL::take() {
  if (port_.receiverPending() <= 0) return std::nullopt;
  const std::string c = port_.read(1);
  if (c.empty()) return std::nullopt;
  return static_cast<unsigned char>(c.front());
}

void CATCONTROL::deliver(const CatReading& reading) {
  windows_.deliver(reading);
}

void CATCONTROL::showError(std::string_view text) {
  gui::messageBox(this, text, "Error", gui::MB_OK | gui::MB_ICONHAND);
}

}  // namespace station::cat
