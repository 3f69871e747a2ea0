#include "station/cat/cat_conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/band_plan_mode.h"

namespace station::cat {

bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

constexpr std::int64_t kHzPerMhz = 1'000'000;

std::string_view trimRight(std::string_view s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

// A blank configured text stands for no mode: it must not claim an empty mode field.
bool sameText(std::string_view mode, std::string_view configured) {
  const std::string_view c = trimRight(configured);
  return !c.empty() && trimRight(mode) == c;
}

bool beginsWith(std::string_view mode, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (mode.substr(0, w.size()) == w) return true;
  return false;
}

bool matches(CatMode m, std::string_view mode, const settings::VEL_DEFINITIONS& d) {
  switch (m) {
    case CatMode::kLsb:
      return beginsWith(mode, {"LSB"});
    case CatMode::kUsb:
      return beginsWith(mode, {"USB"});
    case CatMode::kAm:
      return beginsWith(mode, {"AM", "A3E"}) || sameText(mode, d.DEF_UAM);
    case CatMode::kCw:
      return beginsWith(mode, {"CW", "A1A"}) || sameText(mode, d.DEF_UCW);
    case CatMode::kRtty:
      return beginsWith(mode, {"RTTY"}) || sameText(mode, d.DEF_URTTY);
    case CatMode::kFm:
      return beginsWith(mode, {"FM", "F3E"}) || sameText(mode, d.DEF_UFM);
    case CatMode::kPkt:
      return beginsWith(mode, {"PKT", "DIG"}) || sameText(mode, d.DEF_UPKT);
    case CatMode::kFsk:
      break;
  }
  return false;
}

// Characters CatXltUqrg takes off the six decimals.
std::size_t cutOf(int precision) {
  switch (precision) {
    case 0:
      return 3;
    case 1:
      return 2;
    case 2:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

QrgPair qrgPair(std::string_view digits, std::size_t point, OffsetRule rule,
                const settings::VEL_DEFINITIONS& d, bool keepOneMore) {
  // Whole Hz throughout: the six decimals of a MHz text are Hz, so nothing is rounded twice.
  std::int64_t hz = 0;
  for (char c : digits.substr(0, point)) hz = hz * 10 + (c - '0');
  hz *= kHzPerMhz;
  std::int64_t scale = kHzPerMhz / 10;
  for (char c : digits.substr(point)) {
    if (scale == 0) break;
    hz += (c - '0') * scale;
    scale /= 10;
  }
  const std::int64_t offsetKhz = d.DEF_CATOFFSET;
  hz += rule == OffsetRule::kExact ? offsetKhz * 1000 : offsetKhz / 1000 * kHzPerMhz;

  char text[48];
  std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(hz / kHzPerMhz),
                static_cast<long long>(hz % kHzPerMhz));
  const std::string full = text;
  const std::int64_t tens = (hz + 5) / 10;  // five decimals, rounded half up
  std::snprintf(text, sizeof text, "%04lld.%05lld", static_cast<long long>(tens / 100000),
                static_cast<long long>(tens % 100000));

  std::size_t cut = cutOf(d.DEF_UQRG);
  if (keepOneMore && cut > 0) --cut;
  return {text, full.substr(0, full.size() - cut)};
}

std::int64_t sentHz(std::string_view qrg, const settings::VEL_DEFINITIONS& d) {
  // A frequency sent before its field was left may still carry a decimal comma: 7,030 is
  // 7.030 MHz, not 7 MHz.
  const double mhz = xbase::VAL(xbase::withDecimalPoint(qrg));
  return std::llround(mhz * kHzPerMhz) - static_cast<std::int64_t>(d.DEF_CATOFFSET) * 1000;
}

// The configured translation of the mode, else its own name: a configuration without the
// translations (a rig at the daemon needs none) would otherwise give the QSO no mode.
std::string modeText(CatMode mode, const settings::VEL_DEFINITIONS& d) {
  const std::string* text = &d.DEF_ULSB;
  const char* name = "LSB";
  switch (mode) {
    case CatMode::kLsb:
      break;
    case CatMode::kUsb:
      text = &d.DEF_UUSB;
      name = "USB";
      break;
    case CatMode::kCw:
      text = &d.DEF_UCW;
      name = "CW";
      break;
    case CatMode::kRtty:
      text = &d.DEF_URTTY;
      name = "RTTY";
      break;
    case CatMode::kFm:
      text = &d.DEF_UFM;
      name = "FM";
      break;
    case CatMode::kAm:
      text = &d.DEF_UAM;
      name = "AM";
      break;
    case CatMode::kPkt:
      text = &d.DEF_UPKT;
      name = "PKT";
      break;
    case CatMode::kFsk:
      text = &d.DEF_UFSK;
      name = "FSK";
      break;
  }
  if (text->find_first_not_of(' ') == std::string::npos) return xbase::PADR(name, 8);
  return xbase::PADR(*text, 8);
}

std::optional<CatMode> translateMode(std::string_view mode, std::string_view qrg,
                                     std::span<const CatMode> order,
                                     const settings::VEL_DEFINITIONS& d) {
  const bool low = radio::lowerSidebandAt(xbase::VAL(qrg));
  const bool sideband = beginsWith(mode, {"SSB", "J3E"});
  if ((sideband || sameText(mode, d.DEF_ULSB)) && low) return CatMode::kLsb;
  if (matches(CatMode::kLsb, mode, d)) return CatMode::kLsb;
  if ((sideband || sameText(mode, d.DEF_UUSB)) && !low) return CatMode::kUsb;
  if (matches(CatMode::kUsb, mode, d)) return CatMode::kUsb;
  for (CatMode m : order)
    if (matches(m, mode, d)) return m;
  return std::nullopt;
}

bool smeterConfigured(const settings::VEL_DEFINITIONS& d) {
  return d.DEF_SMETER && d.DEF_SM9 > 0 && d.DEF_SM60 > d.DEF_SM9;
}

std::string GENSMETER(int raw, std::string_view qsoMode, const settings::VEL_DEFINITIONS& d,
                      ToneModes tone) {
  const int sm9 = d.DEF_SM9, sm60 = d.DEF_SM60;
  const bool over = raw > sm9;
  return signalReport(over ? 9 : raw * 9 / sm9,
                      over ? std::optional<int>((raw - sm9) * 60 / (sm60 - sm9)) : std::nullopt,
                      qsoMode, d, tone);
}

std::string signalReport(int sDigit, std::optional<int> dbOverS9, std::string_view qsoMode,
                         const settings::VEL_DEFINITIONS& d, ToneModes tone) {
  std::string report = "5" + std::to_string(std::clamp(sDigit, 0, 9));
  // As they stand: the configured texts and the mode field are both padded to 8.
  const std::initializer_list<const std::string*> all = {&d.DEF_UCW, &d.DEF_URTTY, &d.DEF_UFSK,
                                                         &d.DEF_UPKT};
  const std::initializer_list<const std::string*> cwRtty = {&d.DEF_UCW, &d.DEF_URTTY};
  for (const std::string* text : tone == ToneModes::kCwRtty ? cwRtty : all) {
    if (qsoMode == *text) {
      report += "9";
      break;
    }
  }
  // A narrow calibration gives three digits, written in full: "599+100" still fits the seven
  // characters; beyond 999 it would not, so that is the most shown.
  if (!d.DEF_QSONR && dbOverS9) report += "+" + std::to_string(std::clamp(*dbOverS9, 0, 999));
  return xbase::PADR(report, 7);
}

}  // namespace station::cat
