// The Yaesu five-byte family: every command is a block of five bytes whose last is the command
// code, and a status request is answered with a block of a length fixed by the model, without
// terminator, so everything is read synchronously and nothing the transceiver sends by itself
// is taken. The model 767 wants a handshake around every exchange, the 847 a CAT switch.
// Answers are byte values as received.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "station/cat/cat_family.h"

namespace station::cat {

// The fixed blocks.
inline constexpr std::string_view kYaesuAck{"\x00\x00\x00\x00\x0B", 5};        // ACKYAESU
inline constexpr std::string_view kYaesuCatOn{"\x00\x00\x00\x00\x00", 5};      // CATONYAESU847
inline constexpr std::string_view kYaesuCatOff767{"\x00\x00\x00\x01\x00", 5};  // CATOFFYAESU767
inline constexpr std::string_view kYaesuCatOff847{"\x00\x00\x00\x00\x80", 5};  // CATOFFYAESU847

// How a model's status block holds the frequency.
enum class YaesuDigits {
  kBcd,      // four BCD bytes at `bytes`, in that order
  kCount24,  // a big-endian count from bytes[0] to bytes[0] + 2
  kCount32,  // a big-endian count from bytes[0] to bytes[0] + 3
};

enum class YaesuModeBits {
  kModel747,
  kModel757,
  kModel767,
  kSmallSets,
  kWideSets,
  kModel1001,
  kModel920
};

// One row of the model table; positions count from 1.
struct YaesuModel {
  std::int32_t code;
  bool statusCommand02;  // the status request is 00 00 00 02 10 (else 00 00 00 00 10 or 03)
  int statusLength;
  int modeAt;
  YaesuDigits digits;
  std::array<int, 4> bytes;
  int multiply, divide;  // applied to a count
  int point;             // the point goes in front of this digit (1-based)
  YaesuModeBits modes;
};

// The row of the model code; nullptr for a code outside the table.
const YaesuModel* yaesuModel(std::int32_t code);
// The models 847, 817, 857 and 897 (five-byte status, most significant frequency byte first).
bool yaesuSmallSet(std::int32_t code);

// The status request of the model.
std::string yaesuStatusRequest(const YaesuModel& m);
// GETMODEYAESU: the mode of a mode byte for the model; nullopt for a value it does not know.
std::optional<CatMode> yaesuByteMode(const YaesuModel& m, std::uint8_t byte);
// XLT_MODE_YAESU's column for the model: the mode byte for a translated mode.
std::uint8_t yaesuModeCode(std::int32_t model, CatMode mode);
// XLT_MODE_YAESU: the mode byte for the logbook's mode at `qrg`; nullopt when no mode matches.
std::optional<std::uint8_t> XLT_MODE_YAESU(std::string_view mode, std::string_view qrg,
                                           const settings::VEL_DEFINITIONS& d);
// The frequency digits of a status block with the point's position, or empty when the block is
// too short, a BCD digit is not decimal or a count does not fit.
std::string yaesuQrgDigits(const YaesuModel& m, std::span<const std::uint8_t> status);
// The frequency pair of a status block, exact offset, one decimal more for the models that
// show it; nullopt as for yaesuQrgDigits.
std::optional<QrgPair> yaesuQrg(const YaesuModel& m, std::span<const std::uint8_t> status,
                                const settings::VEL_DEFINITIONS& d);
// GETSMETERYAESU.
int GETSMETERYAESU(std::int32_t model, std::span<const std::uint8_t> answer);
// CHECKYAESU: a status block of the model's length gives mode and frequency, manual window
// first; 1, 5 (other than the five-byte-status models) or 9 bytes an S-meter report when
// configured; anything else nothing.
CatReading CHECKYAESU(std::span<const std::uint8_t> answer, std::string_view qsoMode,
                      const settings::VEL_DEFINITIONS& d);

// The frequency block for `hz` (10 Hz resolution); nullopt when it does not fit 999.99999 MHz.
std::optional<std::string> yaesuQrgBlock(std::int32_t model, std::int64_t hz);
// The mode block for the mode byte `code`.
std::string yaesuModeBlock(std::int32_t model, std::uint8_t code);

class YaesuByteFamily final : public CatFamily {
 public:
  bool readMode(CatSession& s) override;
  bool readSmeter(CatSession& s, std::string_view qsoMode) override;
  bool sendQrg(CatSession& s, std::int64_t hz) override;
  bool sendMode(CatSession& s, CatMode mode) override;
  void received(CatSink& s, std::string& received) override;
  std::span<const CatMode> modeOrder() const override;

 private:
  // Writes a set block with the model's handshake; false when a wait of the 767 ran out.
  bool sendBlock(CatSession& s, const YaesuModel& m, std::string_view block);
  // The 767's end of an exchange: CAT off, its echo, the acknowledgement.
  bool catOff767(CatSession& s);
};

}  // namespace station::cat
