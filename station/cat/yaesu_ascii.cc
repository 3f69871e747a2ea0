#include "station/cat/yaesu_ascii.h"

#include <algorithm>
#include <cstdio>

namespace station::cat {

namespace {

constexpr std::uint32_t kPauseMs = 300;
constexpr std::int64_t kLargestSent = 99'999'999;  // 8 digits in Hz
constexpr int kSmeterMost = 255;
constexpr std::size_t kSmeterLength = 7;

constexpr CatMode kModeOrder[] = {CatMode::kCw, CatMode::kAm, CatMode::kFm, CatMode::kRtty,
                                  CatMode::kPkt};

CatReading modeReading(char c) {
  CatReading r;
  r.mode = yaesuAsciiMode(c);
  r.modeUnknown = !r.mode;
  return r;
}

}  // namespace

std::span<const CatMode> yaesuModeOrder() {
  return kModeOrder;
}

bool yaesuAsciiModel(std::int32_t model) {
  return model == 450 || model == 950 || model == 2000;
}

std::optional<CatMode> yaesuAsciiMode(char c) {
  switch (c) {
    case '1':
      return CatMode::kLsb;
    case '2':
      return CatMode::kUsb;
    case '3':
    case '7':
      return CatMode::kCw;
    case '4':
    case 'B':
      return CatMode::kFm;
    case '5':
    case 'D':
      return CatMode::kAm;
    case '6':
    case '9':
      return CatMode::kRtty;
    default:
      return std::nullopt;
  }
}

std::optional<char> yaesuAsciiModeChar(CatMode mode) {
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

std::optional<QrgPair> GETQRGYAESUNEW(std::string_view answer, const settings::VEL_DEFINITIONS& d) {
  std::string_view digits;
  if (answer.size() == 11)
    digits = answer.substr(2, 8);
  else if (answer.size() == kYaesuIfLength)
    digits = answer.substr(5, 8);
  if (digits.empty() || !allDigits(digits)) return std::nullopt;
  return qrgPair(digits, 2, OffsetRule::kWholeMhz, d);
}

CatReading CHECKYAESUNEW(std::string_view answer, std::string_view qsoMode,
                         const settings::VEL_DEFINITIONS& d) {
  const bool ascii = yaesuAsciiModel(d.DEF_ADDR);
  CatReading r;
  switch (answer.size()) {
    case 11:
      if (ascii) r.qrg = GETQRGYAESUNEW(answer, d);
      break;
    case 5:
      if (ascii) r = modeReading(answer[3]);
      break;
    case kYaesuIfLength:
      if (!ascii) break;
      r = modeReading(answer[20]);
      r.qrg = GETQRGYAESUNEW(answer, d);
      break;
    case kSmeterLength:
      if (smeterConfigured(d)) {
        int value = 0;
        for (char c : answer.substr(3, 3)) {
          if (c < '0' || c > '9') break;
          value = value * 10 + (c - '0');
        }
        r.report = GENSMETER(std::min(value, kSmeterMost), qsoMode, d);
      }
      break;
    default:
      break;
  }
  return r;
}

std::optional<std::string> yaesuAsciiQrgCommand(std::int64_t hz) {
  if (hz < 0 || hz > kLargestSent) return std::nullopt;
  char text[16];
  std::snprintf(text, sizeof text, "FA%08lld;", static_cast<long long>(hz));
  return std::string(text);
}

bool yaesuAsciiTakes(std::string_view a) {
  const std::size_t n = a.size();
  if (n >= kYaesuIfLength) return a.starts_with("IF");
  if (n >= 11) return a.starts_with("FA") || a.starts_with("FB");
  return n >= 5 && a.starts_with("MD");
}

std::optional<std::string> YaesuAsciiFamily::PUTIFTOYAESU(CatSession& s) {
  if (!s.request("IF;", static_cast<int>(kYaesuIfLength), kPauseMs)) return std::nullopt;
  std::optional<std::string> info;
  drainAnswers(s, ';', [&](std::string_view a) {
    if (a.size() >= kYaesuIfLength) info = std::string(a);
  });
  return info;
}

bool YaesuAsciiFamily::readMode(CatSession& s) {
  const auto info = PUTIFTOYAESU(s);
  if (!info) return false;
  const CatReading r = CHECKYAESUNEW(*info, "", s.settings());
  if (!r.empty()) s.deliver(r);
  return true;
}

bool YaesuAsciiFamily::readSmeter(CatSession& s, std::string_view qsoMode) {
  const settings::VEL_DEFINITIONS& d = s.settings();
  if (!smeterConfigured(d)) return true;
  if (!s.request("SM0;", static_cast<int>(kSmeterLength), 0)) return false;
  drainAnswers(s, ';', [&](std::string_view a) {
    if (a.size() < kSmeterLength) return;
    const CatReading r = CHECKYAESUNEW(a, qsoMode, d);
    if (!r.empty()) s.deliver(r);
  });
  return true;
}

bool YaesuAsciiFamily::sendQrg(CatSession& s, std::int64_t hz) {
  const auto command = yaesuAsciiQrgCommand(hz);
  if (!command) return false;
  s.send(*command);
  return true;
}

bool YaesuAsciiFamily::sendMode(CatSession& s, CatMode mode) {
  const auto c = yaesuAsciiModeChar(mode);
  if (c) s.send(std::string("MD0") + *c + ";");
  return true;
}

void YaesuAsciiFamily::received(CatSink& s, std::string& received) {
  if (received.empty() || received.back() != ';') return;
  const settings::VEL_DEFINITIONS& d = s.settings();
  if (yaesuAsciiTakes(received)) {
    const CatReading r = CHECKYAESUNEW(received, "", d);
    if (!r.empty()) s.deliver(r);
  }
  received.clear();
}

std::span<const CatMode> YaesuAsciiFamily::modeOrder() const {
  return kModeOrder;
}

}  // namespace station::cat
