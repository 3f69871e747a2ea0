// The Yaesu ASCII family of the models 450, 950 and 2000: commands and answers ending in ";".
// The information answer "IF" (27 characters) carries frequency and mode; "FA"/"FB" (11) and
// "MD" (5) are what the transceiver sends by itself or answers; "SM0;" reads the S-meter.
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

inline constexpr std::size_t kYaesuIfLength = 27;

// Whether the Yaesu model code speaks ASCII (450, 950, 2000).
bool yaesuAsciiModel(std::int32_t model);

// GETMODEYAESU's table for these models; nullopt for a character it does not know.
std::optional<CatMode> yaesuAsciiMode(char c);
// The first character the table gives `mode`; nullopt for packet, which has none.
std::optional<char> yaesuAsciiModeChar(CatMode mode);

// GETQRGYAESUNEW: the pair of the 8 digits in Hz (characters 3 to 10 of an 11-character answer,
// 6 to 13 of a 27-character one), the offset added in whole MHz; nullopt for another length or
// characters that are not digits.
std::optional<QrgPair> GETQRGYAESUNEW(std::string_view answer, const settings::VEL_DEFINITIONS& d);
// CHECKYAESUNEW: by length, 11 a frequency, 5 a mode, 27 mode and frequency (those three for
// the ASCII models only), 7 an S-meter report when configured; anything else nothing.
CatReading CHECKYAESUNEW(std::string_view answer, std::string_view qsoMode,
                         const settings::VEL_DEFINITIONS& d);

// "FA" + 8 digits in Hz + ";"; nullopt when `hz` does not fit.
std::optional<std::string> yaesuAsciiQrgCommand(std::int64_t hz);
// Whether the notification handler takes a received answer (ending in ";") for the check.
bool yaesuAsciiTakes(std::string_view received);

class YaesuAsciiFamily final : public CatFamily {
 public:
  bool readMode(CatSession& s) override;
  bool readSmeter(CatSession& s, std::string_view qsoMode) override;
  bool sendQrg(CatSession& s, std::int64_t hz) override;
  bool sendMode(CatSession& s, CatMode mode) override;
  void received(CatSink& s, std::string& received) override;
  std::span<const CatMode> modeOrder() const override;

  // PUTIFTOYAESU: "IF;" and the last complete information answer; nullopt when none came.
  static std::optional<std::string> PUTIFTOYAESU(CatSession& s);
};

// The Yaesu order of the modes after the sidebands, shared by both Yaesu families.
std::span<const CatMode> yaesuModeOrder();

}  // namespace station::cat
