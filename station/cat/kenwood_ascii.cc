/*
 * Speaks the Kenwood text commands, each closed by a semicolon. One IF answer serves several
 * purposes: it gives mode and frequency together for a mode read, and it names the VFO that a
 * frequency send must address. CHECKKENWOOD sorts answers by their exact length, for requested
 * ones and for those the transceiver sends by itself, and an empty reading is never delivered. The
 * model in DEF_ADDR decides the S-meter format, the auto-information command and which unasked
 * answers count.
 */
#include "station/cat/kenwood_ascii.h"

#include <algorithm>
#include <cstdio>

#include "platform/lang/texts.h"

namespace station::cat {

namespace {

constexpr std::uint32_t kPauseMs = 300;
constexpr std::int64_t kLargestSent = 99'999'999'999;  // 11 digits in Hz
constexpr int kSmeterMost = 30;
constexpr std::size_t kModeAt = 29, kVfoAt = 30;  // 0-based: characters 30 and 31

constexpr CatMode kModeOrder[] = {CatMode::kCw, CatMode::kFm, CatMode::kAm, CatMode::kRtty};

// An unknown digit sets modeUnknown, so the receiver can tell it from an answer that carries no
// mode at all.
CatReading modeReading(char digit) {
  CatReading r;
  r.mode = kenwoodMode(digit);
  r.modeUnknown = !r.mode;
  return r;
}

}  // namespace

std::optional<CatMode> kenwoodMode(char digit) {
  switch (digit) {
    case '1':
      return CatMode::kLsb;
    case '2':
      return CatMode::kUsb;
    case '3':
    case '7':
      return CatMode::kCw;
    case '4':
      return CatMode::kFm;
    case '5':
      return CatMode::kAm;
    case '6':
    case '9':
      return CatMode::kRtty;
    default:
      return std::nullopt;
  }
}

// Sends 3 for CW and 6 for RTTY, though kenwoodMode also reads 7 and 9 as these. Packet and FSK
// have no digit here.
std::optional<char> kenwoodModeDigit(CatMode mode) {
  switch (mode) {
    case CatMode::kLsb:
      return '1';
    case CatMode::kUsb:
      return '2';
    case CatMode::kCw:
      return '3';
    case CatMode::kFm:
      return '4';
    case CatMode::kAm:
      return '5';
    case CatMode::kRtty:
      return '6';
    case CatMode::kPkt:
    case CatMode::kFsk:
      break;
  }
  return std::nullopt;
}

std::optional<char> XLT_MODE_KENWOOD(std::string_view mode, std::string_view qrg,
                                     const settings::VEL_DEFINITIONS& d) {
  const auto m = translateMode(mode, qrg, kModeOrder, d);
  return m ? kenwoodModeDigit(*m) : std::nullopt;
}

// Both the FA or FB answer and the IF answer have two letters and then eleven digits, so one cut
// serves them: FA00014074000; gives 00014074000, split after five digits into 14.074000 MHz. The
// shortest length, 13, leaves out the semicolon.
std::optional<QrgPair> GETQRGKENWOOD(std::string_view answer, const settings::VEL_DEFINITIONS& d) {
  if (answer.size() < 13) return std::nullopt;
  const std::string_view digits = answer.substr(2, 11);
  if (!allDigits(digits)) return std::nullopt;
  return qrgPair(digits, 5, OffsetRule::kWholeMhz, d);
}

int GETSMETERKENWOOD(std::string_view answer, std::int32_t model) {
  // The position just past the four value digits. SM00015; has an extra digit after the letters
  // and is read from index 3, SM0015; from index 2; both give 15.
  const std::size_t last = model == kKenwood480 || model == kKenwood2000 ? 7 : 6;
  if (answer.size() < last) return 0;
  int value = 0;
  for (char c : answer.substr(last - 4, 4)) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return std::min(value, kSmeterMost);
}

CatReading CHECKKENWOOD(std::string_view answer, std::string_view qsoMode,
                        const settings::VEL_DEFINITIONS& d) {
  // Frequency and mode answers of their own, 14 and 4 characters long, are evaluated for this
  // model only; the others deliver both through the IF answer.
  const bool model2000 = d.DEF_ADDR == kKenwood2000;
  CatReading r;
  switch (answer.size()) {
    case 14:
      if (model2000) r.qrg = GETQRGKENWOOD(answer, d);
      break;
    case 4:
      if (model2000) r = modeReading(answer[2]);
      break;
    case kKenwoodIfLength:
      r = modeReading(answer[kModeAt]);
      r.qrg = GETQRGKENWOOD(answer, d);
      break;
    case 7:
    case 8:
      if (smeterConfigured(d))
        r.report = GENSMETER(GETSMETERKENWOOD(answer, d.DEF_ADDR), qsoMode, d);
      break;
    default:
      break;
  }
  return r;
}

std::string_view kenwoodSmeterRequest(std::int32_t model) {
  return model == kKenwood480 || model == kKenwood2000 ? "SM0;" : "SM;";
}

// Must match kenwoodSmeterRequest: the longer request brings an answer one character longer, and a
// wrong count would wait in vain or stop too early.
int kenwoodSmeterLength(std::int32_t model) {
  return model == kKenwood480 || model == kKenwood2000 ? 8 : 7;
}

// The eleven digits are filled with zeros: 14074000 on VFO 1 gives FB00014074000;. Every other VFO
// character selects FA, so sendQrg turns down higher ones beforehand.
std::optional<std::string> kenwoodQrgCommand(std::int64_t hz, char vfo) {
  if (hz < 0 || hz > kLargestSent) return std::nullopt;
  char text[24];
  std::snprintf(text, sizeof text, "%s%011lld;", vfo == '1' ? "FB" : "FA",
                static_cast<long long>(hz));
  return std::string(text);
}

// Filters unasked answers before they are decoded. For the 2000 it wants FA, FB or MD, for other
// models at least the length of an IF answer, in line with what switchAutoInfo turns on.
bool kenwoodTakes(std::string_view received, std::int32_t model) {
  const std::size_t n = received.size();
  if (model != kKenwood2000) return n >= kKenwoodIfLength;
  if (n > 13) return received.starts_with("FA") || received.starts_with("FB");
  return n >= 4 && received.starts_with("MD");
}

// Empty on a time-out and also when only shorter answers came. If several are long enough, the
// last one is kept.
std::optional<std::string> KenwoodFamily::PUTIFTOKENWOOD(CatSession& s) {
  if (!s.request("IF;", static_cast<int>(kKenwoodIfLength), kPauseMs)) return std::nullopt;
  // Each answer on its own: one the transceiver sent by itself meanwhile is not glued to it.
  std::optional<std::string> info;
  drainAnswers(s, ';', [&](std::string_view a) {
    if (a.size() >= kKenwoodIfLength) info = std::string(a);
  });
  return info;
}

bool KenwoodFamily::readMode(CatSession& s) {
  const auto info = PUTIFTOKENWOOD(s);
  if (!info) return false;
  const CatReading r = CHECKKENWOOD(*info, "", s.settings());
  if (!r.empty()) s.deliver(r);
  // True once an IF answer came, even if it held nothing to deliver.
  return true;
}

bool KenwoodFamily::readSmeter(CatSession& s, std::string_view qsoMode) {
  const settings::VEL_DEFINITIONS& d = s.settings();
  if (!smeterConfigured(d)) return true;
  // No pause here: the wait for the answer begins directly after the request is sent.
  if (!s.request(kenwoodSmeterRequest(d.DEF_ADDR), kenwoodSmeterLength(d.DEF_ADDR), 0))
    return false;
  drainAnswers(s, ';', [&](std::string_view a) {
    if (a.size() <= 6) return;
    const CatReading r = CHECKKENWOOD(a, qsoMode, d);
    if (!r.empty()) s.deliver(r);
  });
  return true;
}

// Asks for the IF answer first, since the command must name the VFO in use. True means the command
// was handed to the session; no acknowledgement is awaited.
bool KenwoodFamily::sendQrg(CatSession& s, std::int64_t hz) {
  const auto info = PUTIFTOKENWOOD(s);
  if (!info || info->size() <= kVfoAt) return false;
  const char vfo = (*info)[kVfoAt];
  if (vfo > '1') {
    s.showError(
        lang::pick("Transceiver auf VFO A oder B schalten!", "Switch Transceiver to VFO A or B!"));
    return false;
  }
  const auto command = kenwoodQrgCommand(hz, vfo);
  if (!command) return false;
  s.send(*command);
  return true;
}

bool KenwoodFamily::sendMode(CatSession& s, CatMode mode) {
  const auto digit = kenwoodModeDigit(mode);
  // CW goes out as MD3;. A mode without a digit sends nothing and still counts as done.
  if (digit) s.send(std::string("MD") + *digit + ";");
  return true;
}

void KenwoodFamily::switchAutoInfo(CatSession& s, bool on) {
  // Switched off first in either case, with a pause before the wanted state is sent.
  s.send("AI0;");
  s.pause(kPauseMs);
  if (!on)
    s.send("AI0;");
  else
    s.send(s.settings().DEF_ADDR == kKenwood2000 ? "AI2;" : "AI1;");
}

void KenwoodFamily::received(CatSink& s, std::string& received) {
  if (received.empty() || received.back() != ';') return;
  const settings::VEL_DEFINITIONS& d = s.settings();
  if (kenwoodTakes(received, d.DEF_ADDR)) {
    const CatReading r = CHECKKENWOOD(received, "", d);
    if (!r.empty()) s.deliver(r);
  }
  // Emptied for ignored answers too, otherwise they would stand before the next one and spoil its
  // length and prefix.
  received.clear();
}

std::span<const CatMode> KenwoodFamily::modeOrder() const {
  return kModeOrder;
}

}  // namespace station::cat
