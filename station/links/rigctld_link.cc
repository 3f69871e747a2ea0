#include "station/links/rigctld_link.h"

#include <algorithm>
#include <charconv>

#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/class_registry.h"
#include "radio/messages.h"
#include "station/links/hrd_link.h"

namespace station::links {

namespace {

using cat::CatMode;
using xbase::Symbol;
using xbase::Value;

constexpr gui::LayoutSpec kLayout{.name = "Rigctld_vo", .dlu = {65, 61}, .caption = "Rigctld"};

constexpr int kNotAnsweringText = 3883;

constexpr CatMode kModeOrder[] = {CatMode::kCw, CatMode::kRtty, CatMode::kFm, CatMode::kAm,
                                  CatMode::kPkt};

std::string textOf(const Value& v) {
  return v.isString() ? v.asString() : std::string();
}

std::optional<long long> wholeNumber(std::string_view s) {
  long long n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return n;
}

}  // namespace

std::optional<CatMode> rigctldMode(std::string_view word) {
  if (const std::optional<CatMode> mode = hrdMode(word)) return mode;
  struct Row {
    std::string_view word;
    CatMode mode;
  };
  static constexpr Row kRows[] = {{"CWR", CatMode::kCw},
                                  {"PKTUSB", CatMode::kPkt},
                                  {"PKTLSB", CatMode::kPkt},
                                  {"PKTFM", CatMode::kPkt},
                                  {"RTTYR", CatMode::kRtty}};
  for (const Row& r : kRows)
    if (r.word == word) return r.mode;
  return std::nullopt;
}

std::string_view rigctldModeWord(CatMode mode) {
  switch (mode) {
    case CatMode::kLsb:
      return "LSB";
    case CatMode::kUsb:
      return "USB";
    case CatMode::kCw:
      return "CW";
    case CatMode::kRtty:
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
  const int digit = std::clamp(9 + dbOverS9 / 6, 1, 9);
  return cat::signalReport(digit, dbOverS9 > 0 ? std::optional<int>(dbOverS9) : std::nullopt,
                           qsoMode, d);
}

RIGCTLDLINK::RIGCTLDLINK(gui::Window* owner) : RigProgramLink(owner, &kLayout) {
  setCaption("Rigctld");
  makeTimer();
  reachable();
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
  client_.close();
  endWindow();
  if (alive()) destroy();
}

bool RIGCTLDLINK::reachable() {
  if (client_.connected()) return true;
  const xbase::Clock::TimePoint now = xbase::clock().now();
  if (lastTry_ && now - *lastTry_ < kRetryAfter) return false;
  const auto& d = settings::definitions();
  if (client_.connect(d.DEF_RIGCTLD_HOST, d.DEF_RIGCTLD_PORT, kAnswerWait)) {
    lastTry_.reset();
    told_ = false;
    return true;
  }
  lastTry_ = now;
  away();
  return false;
}

void RIGCTLDLINK::away() {
  const net::LineClient::Failure why = client_.failure();
  client_.close();
  if (!lastTry_) lastTry_ = xbase::clock().now();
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

std::optional<std::vector<std::string>> RIGCTLDLINK::ask(const std::string& command, int lines) {
  if (!reachable()) return std::nullopt;
  client_.discardPending();
  if (!client_.send(command)) {
    away();
    return std::nullopt;
  }
  std::vector<std::string> answer;
  while (int(answer.size()) < lines) {
    std::optional<std::string> line = client_.readLine(kAnswerWait);
    if (!line) {
      away();
      return std::nullopt;
    }
    // An error report ends the answer early.
    if (line->rfind("RPRT ", 0) == 0) {
      if (*line != "RPRT 0") return std::nullopt;
      break;
    }
    answer.push_back(*line);
  }
  return answer;
}

bool RIGCTLDLINK::readMode() {
  const auto answer = ask("m", 2);
  if (!answer || answer->empty()) return false;
  const std::optional<CatMode> mode = rigctldMode(answer->front());
  deliver({.mode = mode, .modeUnknown = !mode, .order = cat::DeliveryOrder::kManualFirst});
  return true;
}

void RIGCTLDLINK::readQrg() {
  const auto answer = ask("f", 1);
  if (!answer || answer->empty()) return;
  // Whole hertz; some back ends add a decimal part.
  std::string digits = answer->front().substr(0, answer->front().find('.'));
  const std::optional<long long> hz = wholeNumber(digits);
  if (!hz || *hz <= 0) return;
  digits = std::to_string(*hz);
  if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
  deliver({.qrg = cat::qrgPair(digits, digits.size() - 6, cat::OffsetRule::kExact,
                               settings::definitions()),
           .order = cat::DeliveryOrder::kManualFirst});
}

void RIGCTLDLINK::readSmeter(const Value& mode) {
  const auto& d = settings::definitions();
  if (!d.DEF_SMETER || !windows().callInput()) return;
  const auto answer = ask("l STRENGTH", 1);
  if (!answer || answer->empty()) return;
  const std::optional<long long> db = wholeNumber(answer->front());
  if (!db) return;
  deliver({.report = rigctldReport(int(std::clamp(*db, -200LL, 200LL)), textOf(mode), d),
           .order = cat::DeliveryOrder::kManualFirst});
}

void RIGCTLDLINK::sendQrg(const Value& qrg) {
  const std::int64_t hz = cat::sentHz(textOf(qrg), settings::definitions());
  if (hz <= 0) return;
  ask("F " + std::to_string(hz), 1);
}

void RIGCTLDLINK::sendMode(const Value& mode, const Value& qrg) {
  const auto m = cat::translateMode(textOf(mode), textOf(qrg), kModeOrder, settings::definitions());
  if (!m) return;
  ask("M " + std::string(rigctldModeWord(*m)) + " 0", 1);
}

void RIGCTLDLINK::stopTimer(bool force) {
  if (force) RigProgramLink::stopTimer(true);
}

void registerRigctldClass() {
  using R = RIGCTLDLINK;
  xbase::defineClass<R>("RIGCTLDLINK").inherits("DTAWINDOW").factory([](gui::Window* owner) {
    return gui::create<R>(owner).get();
  });
}

}  // namespace station::links
