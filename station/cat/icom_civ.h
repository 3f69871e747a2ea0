// The Icom CI-V family: frames FE FE <to> <from> <command> <data> FD on a line every device
// shares, so each frame sent comes back as an echo and a transceiver in transceive mode sends
// frequency and mode changes by itself. Frequencies are BCD, least significant byte first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "station/cat/cat_family.h"

namespace station::cat {

inline constexpr std::uint8_t kCivPreamble = 0xFE;
inline constexpr std::uint8_t kCivEnd = 0xFD;
inline constexpr std::uint8_t kCivRefused = 0xFA;
inline constexpr std::uint8_t kCivCollision = 0xFC;
inline constexpr std::uint8_t kCivBroadcast = 0x00;
// The transceiver address whose frequencies have four bytes (1 Hz to 10 MHz).
inline constexpr std::int32_t kCivFourByteAddress = 4;

struct CivAddresses {
  std::uint8_t transceiver;  // DEF_ADDR
  std::uint8_t controller;   // DEF_ICOM_CTRL_ADDR within 0xE0..0xE9, else 0xE0
};
CivAddresses civAddresses(const settings::VEL_DEFINITIONS& d);

// FE FE <transceiver> <controller> <body> FD.
std::string civFrame(CivAddresses a, std::string_view body);

// Where the frame that ends `bytes` begins: at its last preamble pair, past a frame a collision
// cut short or noise before it (no data byte of a frame is a preamble byte); npos for none.
std::size_t civFrameStart(std::span<const std::uint8_t> bytes);

// Whether `frame` comes from the configured transceiver and is meant for this controller or for
// everyone; frames of other devices on the line are not taken.
bool civFromTransceiver(std::span<const std::uint8_t> frame, CivAddresses a);

// GETMODEICOM's table; nullopt for a byte it does not know.
std::optional<CatMode> civMode(std::uint8_t code);
// The mode byte sent for a translated mode.
std::uint8_t civModeCode(CatMode mode);
// XLT_MODE_ICOM: the mode byte for the logbook's mode at `qrg`; nullopt when no mode matches.
std::optional<std::uint8_t> XLT_MODE_ICOM(std::string_view mode, std::string_view qrg,
                                          const settings::VEL_DEFINITIONS& d);

// GETSMETERICOM: the two S-meter bytes read as four decimal digits (0x01 0x20 gives 120), at
// most 255; reading stops at the first digit that is not decimal.
int civSmeter(std::uint8_t high, std::uint8_t low);

// The frequency digits of a frequency frame, most significant first: ten (point before the
// fifth), or eight for four-byte transceivers (point before the third). Empty when the frame is
// too short or a digit is not decimal.
std::string civQrgDigits(std::span<const std::uint8_t> frame, bool fourBytes);
// GETQRGICOM: the frequency pair of a frequency frame; nullopt as for civQrgDigits.
std::optional<QrgPair> GETQRGICOM(std::span<const std::uint8_t> frame,
                                  const settings::VEL_DEFINITIONS& d);

// The frequency bytes sent for `hz`, least significant first, the 1 Hz digit always 0; four for
// four-byte transceivers. nullopt when the value does not fit 9999.999999 MHz or is negative.
std::optional<std::string> civQrgBytes(std::int64_t hz, bool fourBytes);

// CHECKICOM: what an answer of more than six bytes holds, by its length: 7 or 8 bytes with
// command 01 or 04 a mode, 9 with command 15 an S-meter report (when configured; `qsoMode`
// forms it), 10 or 11 a frequency; anything else, or a frame not from the transceiver, nothing.
CatReading CHECKICOM(std::span<const std::uint8_t> answer, std::string_view qsoMode,
                     const settings::VEL_DEFINITIONS& d);

class IcomFamily final : public CatFamily {
 public:
  bool readMode(CatSession& s) override;
  bool readQrg(CatSession& s) override;
  bool readSmeter(CatSession& s, std::string_view qsoMode) override;
  bool sendQrg(CatSession& s, std::int64_t hz) override;
  bool sendMode(CatSession& s, CatMode mode) override;
  void received(CatSink& s, std::string& received) override;
  std::span<const CatMode> modeOrder() const override;

 private:
  // A read request and its drain: every complete frame of more than six bytes is checked.
  bool read(CatSession& s, std::string_view body, int awaited, std::string_view qsoMode);
  // A set request: false (with the box) on a time-out or a refusal.
  bool set(CatSession& s, std::string_view body, int awaited);
};

}  // namespace station::cat
