/*
 * Queues each read or setting to a worker thread and turns the answers into window readings or
 * message boxes on the GUI thread. ask records the request and queues it, awaitAnswers gives it a
 * short wait, and answered takes what has come, whether called from there, from AWAITREADINGS or
 * on the posted kAnswerMessage. Delivering a reading or showing a box can end the link, which
 * resets worker_, so code that goes on afterwards checks worker_ again. asked_ and verdict_ follow
 * the last request alone, while lastTry_, told_ and behind_ describe the daemon.
 */
#include "station/links/rigctld_link.h"

#include <algorithm>
#include <charconv>

#include "platform/gui/desktop.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/class_registry.h"
#include "radio/messages.h"
#include "station/links/hrd_link.h"

namespace station::links {

namespace {

using cat::CatMode;
using Request = RigctldWorker::Kind;
using xbase::Symbol;
using xbase::Value;

constexpr gui::LayoutSpec kLayout{.name = "Rigctld_vo", .dlu = {65, 61}, .caption = "Rigctld"};

const gui::ListedLayouts kListedRigctldLink{&kLayout};

constexpr int kNotAnsweringText = 3883;

constexpr CatMode kModeOrder[] = {CatMode::kCw, CatMode::kRtty, CatMode::kFm, CatMode::kAm,
                                  CatMode::kPkt};

std::string textOf(const Value& v) {
  return v.isString() ? v.asString() : std::string();
}

// The text must be a number from end to end: "-12" gives -12, while "12x", "+5", an empty text and
// a value too large for long long give nullopt.
std::optional<long long> wholeNumber(std::string_view s) {
  long long n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return n;
}

}  // namespace

// hrdMode is asked first, so a row here counts only for a word it does not know. Words match whole
// and in upper case as written.
std::optional<CatMode> rigctldMode(std::string_view word) {
  if (const std::optional<CatMode> mode = hrdMode(word)) return mode;
  struct Row {
    std::string_view word;
    CatMode mode;
  };
  // The narrow and data variants the daemon reports are the mode a ham logs. It names its
  // FM and AM data modes FM-D and AM-D, and a rig's own PSK mode is a digital mode.
  static constexpr Row kRows[] = {
      {"CWR", CatMode::kCw},     {"CWN", CatMode::kCw},    {"PKTUSB", CatMode::kPkt},
      {"PKTLSB", CatMode::kPkt}, {"PKTFM", CatMode::kPkt}, {"PKTFMN", CatMode::kPkt},
      {"FM-D", CatMode::kPkt},   {"PKTAM", CatMode::kPkt}, {"AM-D", CatMode::kPkt},
      {"PSK", CatMode::kPkt},    {"PSKR", CatMode::kPkt},  {"FMN", CatMode::kFm},
      {"AMN", CatMode::kAm},     {"RTTYR", CatMode::kRtty}};
  for (const Row& r : kRows)
    if (r.word == word) return r.mode;
  return std::nullopt;
}

// Several reported words share one family, so a mode read and sent back can change: PKTFM is read
// as kPkt, and kPkt is sent as PKTUSB.
std::string_view rigctldModeWord(CatMode mode) {
  switch (mode) {
    case CatMode::kLsb:
      return "LSB";
    case CatMode::kUsb:
      return "USB";
    case CatMode::kCw:
      return "CW";
    case CatMode::kRtty:
    case CatMode::kFsk:
      return "RTTY";
    case CatMode::kFm:
      return "FM";
    case CatMode::kAm:
      return "AM";
    case CatMode::kPkt:
      break;
  }
  return "PKTUSB";
}

std::string rigctldReport(int dbOverS9, std::string_view qsoMode,
                          const settings::VEL_DEFINITIONS& d) {
  // The division truncates toward zero: -5 dB stays S9, -6 gives S8, -13 gives S7, and -60 would
  // give -1, which is raised to 1. At +20 the sum 12 is cut to 9 and the 20 goes into the plus
  // part; 0 dB has none.
  const int digit = std::clamp(9 + dbOverS9 / 6, 1, 9);
  return cat::signalReport(digit, dbOverS9 > 0 ? std::optional<int>(dbOverS9) : std::nullopt,
                           qsoMode, d);
}

RIGCTLDLINK::RIGCTLDLINK(gui::Window* owner)
    : RigProgramLink(owner, &kLayout),
      worker_(std::make_unique<RigctldWorker>(handle(), kAnswerMessage)) {
  setCaption("Rigctld");
  makeTimer();
  ask(Request::kConnect, {}, 0);
  const int poll = settings::definitions().DEF_RIGCTLD_POLL;
  if (poll > 0) {
    putInterval(std::uint16_t(std::min(poll * 1000, 65535)));
    startTimer();
  }
}

RIGCTLDLINK::~RIGCTLDLINK() = default;

xbase::Symbol RIGCTLDLINK::className() const {
  static const Symbol name("RIGCTLDLINK");
  return name;
}

void RIGCTLDLINK::end() {
  // The worker goes first: with worker_ null, ask, answered and AWAITREADINGS return at once if
  // they are called while the window is being taken down.
  worker_.reset();
  endWindow();
  if (alive()) destroy();
}

bool RIGCTLDLINK::ask(RigctldWorker::Kind kind, std::string command, int lines,
                      std::string qsoMode) {
  if (!worker_) return false;
  asked_ = kind;
  // Cleared before the checks below, so an earlier request's verdict cannot stand for this one
  // even when nothing is queued.
  verdict_.reset();
  // After a failure the daemon is left alone for a while, also before the failure is seen here.
  if (worker_->failed() && (!lastTry_ || xbase::clock().now() - *lastTry_ < kRetryAfter))
    return false;
  const auto& d = settings::definitions();
  if (!worker_->queue({.kind = kind,
                       .command = std::move(command),
                       .lines = lines,
                       .host = d.DEF_RIGCTLD_HOST,
                       .port = d.DEF_RIGCTLD_PORT,
                       .qsoMode = std::move(qsoMode)}))
    return false;
  awaitAnswers();
  return true;
}

void RIGCTLDLINK::awaitAnswers() {
  // Once one wait runs out, later calls skip it, so a slow daemon costs the GUI thread the 20 ms
  // once and not per request; answered clears behind_ when the worker is idle.
  if (!behind_ && !worker_->waitAnswered(kAnswerBudget)) behind_ = true;
  answered();
}

bool RIGCTLDLINK::AWAITREADINGS() {
  if (!worker_) return false;
  // Held: a window a reading reaches may end CAT.
  std::shared_ptr<gui::Window> keep = shared_from_this();
  const bool came = worker_->waitAnswered(kReadingWait);
  answered();
  return came && worker_ && !worker_->failed() && verdict_.value_or(true);
}

std::int64_t RIGCTLDLINK::dispatch(const gui::Message& m) {
  if (m.msg == kAnswerMessage) {
    // Held: a window a reading reaches may end CAT.
    std::shared_ptr<gui::Window> keep = shared_from_this();
    answered();
    return 0;
  }
  return RigProgramLink::dispatch(m);
}

void RIGCTLDLINK::answered() {
  if (!worker_) return;
  for (const RigctldWorker::Answer& a : worker_->take()) {
    if (a.failed) {
      if (a.kind == asked_) verdict_ = false;
      away(a.why);
    } else {
      lastTry_.reset();
      told_ = false;
      const bool setting = a.kind == Request::kSetQrg || a.kind == Request::kSetMode;
      const std::optional<cat::CatReading> reading = readingOf(a);
      // A read the daemon answered with an error report, or with nothing a window takes, gave
      // no reading of now.
      if (a.kind == asked_)
        verdict_ = a.refusal.empty() && (reading || setting || a.kind == Request::kConnect);
      // The verdict is already set here, because a window may ask again while it takes the
      // reading, and ask then clears verdict_ for the new request.
      if (reading) deliver(*reading);
      if (!a.refusal.empty() && setting) refused(a);
    }
    // A box or a window a reading reached may have ended the link.
    if (!alive() || !worker_) return;
  }
  if (worker_->idle()) behind_ = false;
}

void RIGCTLDLINK::away(net::LineClient::Failure why) {
  // Set before the told_ check, so each failure seen restarts the 10 s pause, also one that shows
  // no box.
  lastTry_ = xbase::clock().now();
  if (told_) return;
  told_ = true;
  const auto& d = settings::definitions();
  const std::string port = std::to_string(d.DEF_RIGCTLD_PORT);
  // A peer that floods or sends endless lines answers, but nothing a daemon would say.
  const bool junk =
      why == net::LineClient::Failure::kOverlong || why == net::LineClient::Failure::kFlood;
  std::string text =
      junk ? std::string() : radio::ERR_MSG(kNotAnsweringText, d.DEF_RIGCTLD_HOST, port);
  if (junk)
    text = "rigctld at " + d.DEF_RIGCTLD_HOST + ", port " + port +
           " sends more than answers; the connection was closed.";
  else if (text.empty())
    text = "rigctld at " + d.DEF_RIGCTLD_HOST + ", port " + port + " does not answer.";
  gui::messageBox(owner(), text, "C.A.T. Control", gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

void RIGCTLDLINK::refused(const RigctldWorker::Answer& a) {
  const auto& d = settings::definitions();
  // "F <Hz>" or "M <mode> <passband>": the value is the second word.
  std::string value = a.command.substr(std::min(a.command.size(), std::size_t(2)));
  // "M PKTUSB 0" has become "PKTUSB 0" and is cut at the blank to "PKTUSB"; "F 14074000" has no
  // second blank and keeps all its digits.
  value = value.substr(0, value.find(' '));
  const std::string what =
      a.kind == Request::kSetQrg ? "the frequency " + value + " Hz" : "the mode " + value;
  gui::messageBox(owner(),
                  "rigctld at " + d.DEF_RIGCTLD_HOST + ", port " +
                      std::to_string(d.DEF_RIGCTLD_PORT) + " did not set " + what + " (" +
                      a.refusal + ").",
                  "C.A.T. Control", gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

std::optional<cat::CatReading> RIGCTLDLINK::readingOf(const RigctldWorker::Answer& a) {
  // lines is unset after an error report or a failure, and empty when the daemon answered a read
  // with only "RPRT 0".
  if (!a.lines || a.lines->empty()) return std::nullopt;
  const std::string& first = a.lines->front();
  const auto& d = settings::definitions();
  switch (a.kind) {
    case Request::kMode: {
      // An unknown word still makes a reading, with modeUnknown set, so the windows hear of it and
      // the verdict is good.
      const std::optional<CatMode> mode = rigctldMode(first);
      return cat::CatReading{
          .mode = mode, .modeUnknown = !mode, .order = cat::DeliveryOrder::kManualFirst};
    }
    case Request::kQrg: {
      // Whole hertz; some back ends add a decimal part.
      std::string digits = first.substr(0, first.find('.'));
      const std::optional<long long> hz = wholeNumber(digits);
      if (!hz || *hz <= 0) return std::nullopt;
      digits = std::to_string(*hz);
      // Seven digits leave at least one before the six of the fraction: 472000 becomes "0472000"
      // with 1 digit of MHz, and 14074000 has 2.
      if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
      return cat::CatReading{
          .qrg = cat::qrgPair(digits, digits.size() - 6, cat::OffsetRule::kExact, d),
          .order = cat::DeliveryOrder::kManualFirst};
    }
    case Request::kSmeter: {
      const std::optional<long long> db = wholeNumber(first);
      if (!db) return std::nullopt;
      // Clamped while still a long long, as a huge value would not survive the cast to int.
      return cat::CatReading{
          .report = rigctldReport(int(std::clamp(*db, -200LL, 200LL)), a.qsoMode, d),
          .order = cat::DeliveryOrder::kManualFirst};
    }
    case Request::kConnect:
    case Request::kSetQrg:
    case Request::kSetMode:
      break;
  }
  return std::nullopt;
}

bool RIGCTLDLINK::readMode() {
  return ask(Request::kMode, "m", 2);
}

void RIGCTLDLINK::readQrg() {
  ask(Request::kQrg, "f", 1);
}

void RIGCTLDLINK::readSmeter(const Value& mode) {
  if (!settings::definitions().DEF_SMETER || !windows().callInput()) return;
  // The mode goes with the request and returns in the answer, since the report's form depends on
  // it and the answer may come after the mode has changed.
  ask(Request::kSmeter, "l STRENGTH", 1, textOf(mode));
}

void RIGCTLDLINK::sendQrg(const Value& qrg) {
  const std::int64_t hz = cat::sentHz(textOf(qrg), settings::definitions());
  if (hz <= 0) return;
  ask(Request::kSetQrg, "F " + std::to_string(hz), 1);
}

void RIGCTLDLINK::sendMode(const Value& mode, const Value& qrg) {
  const auto m = cat::translateMode(textOf(mode), textOf(qrg), kModeOrder, settings::definitions());
  if (!m) return;
  ask(Request::kSetMode, "M " + std::string(rigctldModeWord(*m)) + " 0", 1);
}

void RIGCTLDLINK::stopTimer(bool force) {
  if (force) RigProgramLink::stopTimer(true);
}

void registerRigctldClass() {
  using R = RIGCTLDLINK;
  xbase::defineClass<R>("RIGCTLDLINK")
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner) { return gui::create<R>(owner).get(); })
      .method("AWAITREADINGS", &R::AWAITREADINGS);
}

}  // namespace station::links
