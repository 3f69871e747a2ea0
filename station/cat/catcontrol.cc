#include "station/cat/catcontrol.h"

#include <algorithm>
#include <fstream>
#include <thread>

#include "platform/gui/event_loop.h"
#include "platform/gui/layout.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/serial/port_name.h"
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

const gui::ListedLayouts kListedCatcontrol{&kLayout};

using Request = CatRequestKind;
using Clock = std::chrono::steady_clock;

// Characters read from the port at a time by the notification handler.
constexpr std::size_t kReadChunk = 256;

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
      port_(std::make_shared<SharedPort>(handle())) {}

CATCONTROL::~CATCONTROL() = default;

xbase::Symbol CATCONTROL::className() const {
  static const Symbol name("CATCONTROL");
  return name;
}

bool CATCONTROL::start() {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  std::string failure;
  std::string cause;
  serial::Serial& port = port_->port;
  portName_ = d.DEF_COM1;
  if (!port.open(d.DEF_COM1)) {
    failure = "Cannot open port " + d.DEF_COM1 + " for CAT\r\n";
    cause = "\r\n" + serial::openFailureText(port.errorNumber(), d.DEF_COM1);
  } else {
    port.setBaud(static_cast<std::uint32_t>(d.DEF_BAUD1));
    port.setParity(d.DEF_PAR1);
    port.setByteSize(d.DEF_DBIT1);
    port.setStopBits(d.DEF_SBIT1);
    if (port.setProtocol()) {
      port.setDtr(d.DEF_CATDTR);
      port.setRts(d.DEF_CATRTS);
      port.enableEvents(serial::EV_RXCHAR);
      timer_ = std::make_shared<framework::VELTIMER>(this, kPollIntervalMs);
      if (family_) worker_ = std::make_unique<CatWorker>(handle(), kAnswerMessage, port_, d);
      return true;
    }
  }
  failure +=
      "Error Code: " + port.errorCode() + "\r\nDescription: " + port.errorDescription() + cause;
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
  if (!ended_) {
    ended_ = true;
    if (worker_) worker_->end(std::chrono::milliseconds(0));
    closePort();
    worker_.reset();
  }
  answers_.clear();
  if (timer_) timer_->stop();
  if (gui::Window* shell = owner())
    xbase::sendIfPresent(*shell, Symbol("UNREGISTERCHILD"), {Value::checked(*this)});
  windows_.removeCallInput();
}

bool CATCONTROL::closePort() {
  // Between two port calls the thread holds no lock, also in its pauses, so the port is free
  // at once for a new controller. (Tried in steps: a timed lock is not seen by the thread
  // checker.)
  const Clock::time_point until = Clock::now() + kCloseBudget;
  std::unique_lock lock(port_->mutex, std::defer_lock);
  while (!lock.try_lock() && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!lock) return false;
  port_->port.close();
  return true;
}

void CATCONTROL::portLost() {
  // The link's thread finds the port closed from now on and gives up each request at once.
  if (!ended_) closePort();
  const std::string device = serial::deviceLabel(portName_);
  showError(lang::pick("Die CAT-Schnittstelle " + device +
                           " ist weg (Kabel gezogen oder Gerät ausgeschaltet?). Ist sie wieder "
                           "da, CAT neu starten, z.B. durch Speichern der CAT-Einstellungen.",
                       "The CAT port " + device +
                           " has gone (cable pulled or device switched off?). Once it is back, "
                           "restart CAT, for example by saving the CAT settings."));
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

bool CATCONTROL::ask(CatRequest r) {
  if (!worker_) return false;
  r.settings = std::make_shared<const settings::VEL_DEFINITIONS>(settings::definitions());
  asked_ = r.kind;
  verdict_.reset();
  if (!worker_->queue(std::move(r))) return false;
  if (!behind_ && !worker_->waitAnswered(kAnswerBudget)) behind_ = true;
  answered();
  return verdict_.value_or(true);
}

bool CATCONTROL::GETMODEFROMXCVR() {
  return family_ ? ask({.kind = Request::kMode}) : true;
}

bool CATCONTROL::AWAITREADINGS() {
  if (!worker_) return false;
  // Held: a window a reading reaches may end CAT.
  std::shared_ptr<gui::Window> keep = shared_from_this();
  const bool came = worker_->waitAnswered(kReadingWait);
  answered();
  return came && worker_ && !ended_ && !worker_->failed() && verdict_.value_or(true);
}

bool CATCONTROL::GETQRGFROMXCVR() {
  return family_ ? ask({.kind = Request::kQrg}) : true;
}

bool CATCONTROL::GETSMETERFROMXCVR(std::string_view qsoMode) {
  return family_ ? ask({.kind = Request::kSmeter, .text = std::string(qsoMode)}) : true;
}

bool CATCONTROL::PUTQRGTOXCVR(std::string_view qrg) {
  if (!family_) return true;
  return ask({.kind = Request::kSetQrg, .hz = sentHz(qrg, settings::definitions())});
}

bool CATCONTROL::PUTMODETOXCVR(std::string_view mode, std::string_view qrg) {
  if (!family_) return true;
  // The radio keeps its mode rather than being switched to whatever a table's first row is.
  const auto m = translateMode(mode, qrg, family_->modeOrder(), settings::definitions());
  return !m || ask({.kind = Request::kSetMode, .mode = *m});
}

bool CATCONTROL::SWITCHKENWOODAUTOINFO(bool on) {
  if (family_) ask({.kind = Request::kAutoInfo, .on = on});
  return true;
}

void CATCONTROL::SETDTRFLOW(bool on) {
  if (!ended_) port_->port.setDtr(on);
}

void CATCONTROL::SETRTSFLOW(bool on) {
  if (!ended_) port_->port.setRts(on);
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
  ask({.kind = Request::kWrite, .text = std::string(bytes)});
}

bool CATCONTROL::PUTIFTOKENWOOD() {
  if (!dynamic_cast<KenwoodFamily*>(family_.get())) return true;
  return ask({.kind = Request::kInfo});
}

bool CATCONTROL::PUTIFTOYAESU() {
  if (!dynamic_cast<YaesuAsciiFamily*>(family_.get())) return true;
  return ask({.kind = Request::kInfo});
}

bool CATCONTROL::sendBlock(std::string_view block) {
  if (dynamic_cast<YaesuByteFamily*>(family_.get()))
    ask({.kind = Request::kWrite, .text = std::string(block), .on = true});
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
  // Held: a window a reading reaches, or a box, may end CAT.
  std::shared_ptr<gui::Window> keep;
  if (m.msg == gui::WM_TIMER || m.msg == gui::WM_COMMNOTIFY || m.msg == kAnswerMessage)
    keep = shared_from_this();
  if (m.msg == gui::WM_TIMER && timer_ && m.wParam == timer_->id() && polledFamily(d)) {
    poll();
  } else if (m.msg == kAnswerMessage) {
    answered();
    // What came after the request's own drain was not read by it.
    if (d.DEF_RVALUE && !ended_) charactersArrived();
    return 0;
  } else if (m.msg == gui::WM_COMMNOTIFY && d.DEF_RVALUE) {
    charactersArrived();
  } else if (m.msg == serial::kWatchErrorMessage && !watchFailureShown_) {
    // Told on the GUI thread, once: the watcher only waits for its stop afterwards.
    watchFailureShown_ = true;
    keep = shared_from_this();
    portLost();
  }
  return DTAWINDOW::dispatch(m);
}

void CATCONTROL::poll() {
  STOPTIMER(true);
  // The timer starts again when the cycle has answered (handOn); a cycle that cannot be
  // queued is tried at the next tick.
  if (!ask({.kind = Request::kPoll}) && !verdict_ && !ended_) STARTTIMER();
}

void CATCONTROL::answered() {
  if (!worker_) return;
  for (CatAnswer& a : worker_->take()) answers_.push_back(std::move(a));
  // One at a time from the member: a box or a window handed a reading may run a message loop
  // that takes the next answers, which must still come after these.
  while (!answers_.empty()) {
    const CatAnswer a = std::move(answers_.front());
    answers_.pop_front();
    handOn(a);
    if (!alive() || ended_) return;
  }
  if (worker_->idle()) behind_ = false;
}

void CATCONTROL::handOn(const CatAnswer& a) {
  switch (a.what) {
    case CatAnswer::What::kReading:
      deliver(a.reading);
      return;
    case CatAnswer::What::kError:
      showError(a.text);
      return;
    case CatAnswer::What::kFlood:
      tellFlood();
      return;
    case CatAnswer::What::kDone:
      if (a.kind == asked_) verdict_ = a.ok;
      if (a.kind == Request::kInfo) currentAnswer_ = a.text;
      if (a.kind == Request::kPoll && a.ok) STARTTIMER();
      return;
  }
}

void CATCONTROL::charactersArrived() {
  if (ended_) return;
  // Only the GUI thread queues, so a thread found quiet stays so while this reads; what a
  // request under way finds is its own.
  auto quiet = [&] { return !worker_ || worker_->quiet(); };
  if (quiet()) answered();  // what the thread delivered came first
  if (!alive() || ended_) return;
  std::string& received = receivedCharacters();
  const Clock::time_point until = Clock::now() + kReadBudget;
  bool more = false;
  for (;;) {
    if (chunkAt_ == chunk_.size()) {
      if (!quiet()) break;
      std::lock_guard lock(port_->mutex);
      const int pending = port_->port.receiverPending();
      if (pending <= 0) break;
      chunk_ = port_->port.read(std::min<std::size_t>(std::size_t(pending), kReadChunk));
      chunkAt_ = 0;
      if (chunk_.empty()) break;
    }
    if (Clock::now() >= until) {
      more = true;
      break;
    }
    // One character at a time from the member, so that a window a reading reaches may run a
    // message loop that reads on without disturbing the order.
    received += chunk_[chunkAt_++];
    if (family_) family_->received(*this, received);
    if (!alive() || ended_) return;
    if (received.size() >= 2 * kLongestKept) {
      received.erase(0, received.size() - kLongestKept);
      dropped_ = true;
    }
  }
  if (received.size() > kLongestKept) {
    received.erase(0, received.size() - kLongestKept);
    dropped_ = true;
  }
  // A transceiver that keeps sending is read on in the next message, after the others.
  if (more) gui::postMessage(handle(), gui::WM_COMMNOTIFY, 1, 0);
  if (dropped_) tellFlood();
}

void CATCONTROL::tellFlood() {
  if (floodTold_) return;
  floodTold_ = true;
  showError(lang::pick(
      "Der Transceiver sendet mehr als Antworten; was nicht zu halten war, wurde verworfen.",
      "The transceiver sends more than answers; what could not be kept was dropped."));
}

const settings::VEL_DEFINITIONS& CATCONTROL::settings() const {
  return settings::definitions();
}

void CATCONTROL::deliver(const CatReading& reading) {
  windows_.deliver(reading);
}

void CATCONTROL::showError(std::string_view text) {
  gui::messageBox(this, text, "Error", gui::MB_OK | gui::MB_ICONHAND);
}

}  // namespace station::cat
