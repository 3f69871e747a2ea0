// The Kenwood family: ASCII commands and answers ending in ";". The information answer "IF"
// carries frequency, mode and VFO; "SM" the S-meter; "FA"/"FB" and "MD" set frequency and mode,
// and "AI" makes the transceiver report changes by itself. The model codes 480 and 2000 differ
// in their S-meter command, and 2000 reports "FA", "FB" and "MD" by itself instead of "IF".
// Answers are the characters as received, ";" included.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "station/cat/cat_family.h"

namespace station::cat {

inline constexpr std::int32_t kKenwood480 = 480;
inline constexpr std::int32_t kKenwood2000 = 2000;
inline constexpr std::size_t kKenwoodIfLength = 38;

// GETMODEKENWOOD's table for a mode digit; nullopt for one it does not know.
std::optional<CatMode> kenwoodMode(char digit);
// The mode digit sent for a translated mode; nullopt for packet, which has none.
std::optional<char> kenwoodModeDigit(CatMode mode);
// XLT_MODE_KENWOOD: the digit for the logbook's mode at `qrg`; nullopt when no mode matches
// (nothing is then sent, never the character 0).
std::optional<char> XLT_MODE_KENWOOD(std::string_view mode, std::string_view qrg,
                                     const settings::VEL_DEFINITIONS& d);

// GETQRGKENWOOD: the pair of the 11 digits at characters 3 to 13 of an "IF", "FA" or "FB"
// answer, the offset added in whole MHz; nullopt when they are not all digits.
std::optional<QrgPair> GETQRGKENWOOD(std::string_view answer, const settings::VEL_DEFINITIONS& d);
// GETSMETERKENWOOD: the four digits ending at character 7 (models 480, 2000) or 6, at most 30.
int GETSMETERKENWOOD(std::string_view answer, std::int32_t model);
// CHECKKENWOOD: by length, 14 (model 2000) a frequency, 4 (model 2000) a mode, 38 mode and
// frequency, 7 or 8 an S-meter report when configured; anything else nothing.
CatReading CHECKKENWOOD(std::string_view answer, std::string_view qsoMode,
                        const settings::VEL_DEFINITIONS& d);

// The S-meter request of the model and the characters its answer has.
std::string_view kenwoodSmeterRequest(std::int32_t model);
int kenwoodSmeterLength(std::int32_t model);
// "FA" (or "FB" for `vfo` '1') + 11 digits in Hz + ";"; nullopt when `hz` does not fit.
std::optional<std::string> kenwoodQrgCommand(std::int64_t hz, char vfo);
// Whether the notification handler takes a received answer (ending in ";") for the check.
bool kenwoodTakes(std::string_view received, std::int32_t model);

class KenwoodFamily final : public CatFamily {
 public:
  bool readMode(CatSession& s) override;
  bool readSmeter(CatSession& s, std::string_view qsoMode) override;
  bool sendQrg(CatSession& s, std::int64_t hz) override;
  bool sendMode(CatSession& s, CatMode mode) override;
  void switchAutoInfo(CatSession& s, bool on) override;
  void received(CatSink& s, std::string& received) override;
  std::span<const CatMode> modeOrder() const override;

  // PUTIFTOKENWOOD: "IF;" and the last complete information answer; nullopt when none came.
  static std::optional<std::string> PUTIFTOKENWOOD(CatSession& s);
};

}  // namespace station::cat
