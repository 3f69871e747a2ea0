// What every CAT protocol family hands the logbook in the same form: the frequency pair, the mode
// vocabulary with its codes, and the signal report built from the S-meter. Plain functions over
// the settings they are given; no port, no window.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace station::cat {

// A mode family as the transceiver knows it; the values are the codes of DEF_VMODE.
enum class CatMode : std::uint8_t {
  kLsb = 1,
  kUsb = 2,
  kCw = 3,
  kRtty = 4,
  kFm = 5,
  kAm = 6,
  kPkt = 7,
  // Only a program in between reports it; no family sends it.
  kFsk = 8,
};

// Whether `s` holds only the digits 0 to 9 (true for ""): the ASCII families' answer checks.
bool allDigits(std::string_view s);

// The two texts of one frequency read from the transceiver.
struct QrgPair {
  std::string manual;  // MHz, five decimals, four digits before the point ("0014.07400")
  std::string entry;   // MHz, six decimals shortened by CatXltUqrg ("14.074" at 0); unpadded
};

// How a family adds the transverter offset: the exact kHz, or its whole MHz only.
enum class OffsetRule { kExact, kWholeMhz };

// The pair for the decimal `digits` with the point in front of character `point` (0-based),
// plus DEF_CATOFFSET by `rule`, shortened by DEF_UQRG (0, 1, 2: 3, 4, 5 decimals, else 6);
// `keepOneMore` keeps one decimal more for the models that ask for it.
// REQUIRES: `digits` holds decimal digits only and point <= digits.size().
QrgPair qrgPair(std::string_view digits, std::size_t point, OffsetRule rule,
                const settings::VEL_DEFINITIONS& d, bool keepOneMore = false);

// The frequency to send, in Hz: the value of the text in MHz (a decimal comma taken for the
// point) less DEF_CATOFFSET (exact).
std::int64_t sentHz(std::string_view qrg, const settings::VEL_DEFINITIONS& d);

// The configured text of a mode (DEF_ULSB ... DEF_UPKT), padded to 8 characters.
std::string modeText(CatMode mode, const settings::VEL_DEFINITIONS& d);

// The transceiver mode for the logbook's `mode` at the frequency `qrg` (MHz text): sideband
// first by the frequency (below 10 MHz lower), then the family's `order` of the other modes. A
// configured text counts when both agree without trailing blanks and it is not blank. nullopt:
// no mode matched, and nothing is to be sent.
std::optional<CatMode> translateMode(std::string_view mode, std::string_view qrg,
                                     std::span<const CatMode> order,
                                     const settings::VEL_DEFINITIONS& d);

// Whether S-meter readings are wanted and calibrated (DEF_SMETER, 0 < DEF_SM9 < DEF_SM60).
bool smeterConfigured(const settings::VEL_DEFINITIONS& d);

// The mode texts whose reports carry the tone digit "9".
enum class ToneModes {
  kCwRttyFskPkt,  // the CAT controller's, the daemon's and the DDE program's reports
  kCwRtty,        // the automation program's reports
};

// GENSMETER: the 7-character report for the raw reading `raw` (0..255) and the QSO's mode text:
// "5" and the S digit, "9" for the CW, RTTY, FSK and packet texts, and "+dB" over S9 unless
// contest numbers are on. REQUIRES: smeterConfigured(d).
std::string GENSMETER(int raw, std::string_view qsoMode, const settings::VEL_DEFINITIONS& d,
                      ToneModes tone = ToneModes::kCwRttyFskPkt);

// The 7-character report of the S digit (0 to 9) and, above S9, the dB over it: "5" and the
// digit, "9" for the CW, RTTY, FSK and packet texts, "+dB" unless contest numbers are on.
std::string signalReport(int sDigit, std::optional<int> dbOverS9, std::string_view qsoMode,
                         const settings::VEL_DEFINITIONS& d,
                         ToneModes tone = ToneModes::kCwRttyFskPkt);

}  // namespace station::cat
