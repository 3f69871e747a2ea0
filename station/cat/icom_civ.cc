/*
 * Builds, checks and decodes the binary frames exchanged with the transceiver. A read or set wraps
 * its body in civFrame, hands it to the session's request with the number of characters to await,
 * then drains the input byte by byte and cuts it at each end byte. Read frames and those that
 * arrive unasked both go through CHECKICOM, which picks the decoder by frame length, and only a
 * reading that holds something is delivered. No state is kept between calls: addresses and the
 * frequency width are taken from the settings each time.
 */
#include "station/cat/icom_civ.h"

#include <algorithm>
#include <cstdio>

namespace station::cat {

namespace {

constexpr std::uint32_t kPauseMs = 300;
// Characters awaited: the echo of the request and the answer.
constexpr int kModeAwaited = 13;
// The 6-byte echo plus a 10-byte answer, which carries four frequency bytes.
constexpr int kQrgAwaited = 16;
constexpr int kSmeterAwaited = 14;
constexpr int kSetQrgAwaited = 16;
// The echo is 7 bytes with its mode byte, the acknowledgement 6.
constexpr int kSetModeAwaited = 13;
// A frame of at most this many bytes is an echo or an acknowledgement, never an answer.
constexpr std::size_t kShortFrame = 6;

constexpr std::int64_t kLargestSent = 9'999'999'999;  // 9999.999999 MHz in Hz

constexpr CatMode kModeOrder[] = {CatMode::kAm, CatMode::kCw, CatMode::kRtty, CatMode::kFm};

// Compares the whole setting, before civAddresses cuts it to one byte. Reading and sending both
// ask here, so they agree on the width.
bool fourByte(const settings::VEL_DEFINITIONS& d) {
  return d.DEF_ADDR == kCivFourByteAddress;
}

std::uint8_t byteAt(const std::string& s, std::size_t i) {
  return static_cast<std::uint8_t>(s[i]);
}

}  // namespace

CivAddresses civAddresses(const settings::VEL_DEFINITIONS& d) {
  const std::uint8_t own = d.DEF_ICOM_CTRL_ADDR;
  return {static_cast<std::uint8_t>(d.DEF_ADDR),
          static_cast<std::uint8_t>(own >= 0xE0 && own <= 0xE9 ? own : 0xE0)};
}

// The body may hold zero bytes, as its length comes from the view. With a one-byte body the frame
// is 6 bytes, which is why kShortFrame covers the echo of a plain read.
std::string civFrame(CivAddresses a, std::string_view body) {
  std::string frame{char(kCivPreamble), char(kCivPreamble), char(a.transceiver),
                    char(a.controller)};
  frame += body;
  frame += char(kCivEnd);
  return frame;
}

// The size test comes first so that the address bytes and a command byte exist. An echo carries
// the controller's address in the sender's place and so fails the comparison with the
// transceiver's.
bool civFromTransceiver(std::span<const std::uint8_t> frame, CivAddresses a) {
  return frame.size() > 4 && frame[3] == a.transceiver &&
         (frame[2] == a.controller || frame[2] == kCivBroadcast);
}

std::size_t civFrameStart(std::span<const std::uint8_t> bytes) {
  // Runs backwards, so the last pair wins: in FE FE 58 FE FE E0 58 04 01 FD the result is 3, not
  // 0. Input of fewer than two bytes never enters the loop.
  for (std::size_t i = bytes.size(); i-- > 1;)
    if (bytes[i] == kCivPreamble && bytes[i - 1] == kCivPreamble) return i - 1;
  return std::string::npos;
}

std::optional<CatMode> civMode(std::uint8_t code) {
  switch (code) {
    case 0x00:
      return CatMode::kLsb;
    case 0x01:
      return CatMode::kUsb;
    case 0x02:
      return CatMode::kAm;
    case 0x03:
    case 0x07:
      return CatMode::kCw;
    case 0x04:
    case 0x08:
      return CatMode::kRtty;
    case 0x05:
    case 0x06:
      return CatMode::kFm;
    default:
      return std::nullopt;
  }
}

// Where civMode accepts two codes for a mode, the lower one is sent: a transceiver that reported
// 07 is set to CW with 03.
std::uint8_t civModeCode(CatMode mode) {
  switch (mode) {
    case CatMode::kLsb:
      return 0x00;
    case CatMode::kUsb:
      return 0x01;
    case CatMode::kAm:
      return 0x02;
    case CatMode::kCw:
      return 0x03;
    case CatMode::kRtty:
      return 0x04;
    case CatMode::kFm:
      return 0x05;
    case CatMode::kPkt:
    case CatMode::kFsk:
      break;
  }
  return 0x00;  // never translated for this family
}

std::optional<std::uint8_t> XLT_MODE_ICOM(std::string_view mode, std::string_view qrg,
                                          const settings::VEL_DEFINITIONS& d) {
  const auto m = translateMode(mode, qrg, kModeOrder, d);
  if (!m) return std::nullopt;
  return civModeCode(*m);
}

int civSmeter(std::uint8_t high, std::uint8_t low) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X", high, low);
  int value = 0;
  // Stops at the first hex letter, so the bytes 01 2A, printed as 012A, give 12.
  for (const char* c = hex; *c >= '0' && *c <= '9'; ++c) value = value * 10 + (*c - '0');
  return std::min(value, 255);
}

// Walks from the highest byte down to index 5, the first after the command. Data bytes 00 40 07 14
// 00 give 0014074000, which GETQRGICOM splits after four digits into 14.074000 MHz. If a 10-byte
// frame arrives while five bytes are expected, index 9 is the end byte FD, whose half-bytes are
// not decimal, so the result is empty.
std::string civQrgDigits(std::span<const std::uint8_t> frame, bool fourBytes) {
  const std::size_t last = fourBytes ? 8 : 9;  // 0-based: positions 9 or 10 of the frame
  if (frame.size() <= last) return {};
  std::string digits;
  for (std::size_t i = last + 1; i-- > 5;) {
    const int high = frame[i] >> 4, low = frame[i] & 0x0F;
    if (high > 9 || low > 9) return {};
    digits += char('0' + high);
    digits += char('0' + low);
  }
  return digits;
}

std::optional<QrgPair> GETQRGICOM(std::span<const std::uint8_t> frame,
                                  const settings::VEL_DEFINITIONS& d) {
  const bool four = fourByte(d);
  const std::string digits = civQrgDigits(frame, four);
  if (digits.empty()) return std::nullopt;
  return qrgPair(digits, four ? 2 : 4, OffsetRule::kExact, d);
}

std::optional<std::string> civQrgBytes(std::int64_t hz, bool fourBytes) {
  // Also keeps the text below at exactly ten digits, on which the fixed indexes in pair rely.
  if (hz < 0 || hz > kLargestSent) return std::nullopt;
  char d[16];  // d[0] the 1 GHz digit ... d[9] the 1 Hz digit
  std::snprintf(d, sizeof d, "%010lld", static_cast<long long>(hz));
  auto pair = [&](int high, int low) {
    return char(((d[high] - '0') << 4) | (low < 0 ? 0 : d[low] - '0'));
  };
  // 14074125 Hz prints as 0014074125 and becomes 20 41 07 14 00: the last digit, 5, is replaced by
  // 0.
  std::string bytes{pair(8, -1), pair(6, 7), pair(4, 5), pair(2, 3)};
  if (!fourBytes) bytes += pair(0, 1);
  return bytes;
}

CatReading CHECKICOM(std::span<const std::uint8_t> answer, std::string_view qsoMode,
                     const settings::VEL_DEFINITIONS& d) {
  CatReading reading;
  if (answer.size() <= kShortFrame || !civFromTransceiver(answer, civAddresses(d))) return reading;
  const std::uint8_t command = answer[4];
  // The length counts six bytes of framing and command, so 7 means one data byte and 11 means
  // five. The cases rely on this when they index the data without further checks.
  switch (answer.size()) {
    case 7:
    case 8:
      if (command == 0x01 || command == 0x04) reading.mode = civMode(answer[5]);
      break;
    case 9:
      // An S-meter that is not wanted is ignored however its answer arrives.
      if (command == 0x15 && smeterConfigured(d))
        reading.report = GENSMETER(civSmeter(answer[6], answer[7]), qsoMode, d);
      break;
    case 10:
    case 11:
      reading.qrg = GETQRGICOM(answer, d);
      break;
    default:
      break;
  }
  return reading;
}

// True means that the awaited characters came, not that a reading was found in them. The drain
// goes on until take has nothing more, so frames the transceiver sent by itself in between are
// delivered too.
bool IcomFamily::read(CatSession& s, std::string_view body, int awaited, std::string_view qsoMode) {
  if (!s.request(civFrame(civAddresses(s.settings()), body), awaited, kPauseMs)) {
    s.reportNoResponse();
    return false;
  }
  std::vector<std::uint8_t> frame;
  while (auto c = s.take()) {
    // Dropped before it is stored, so a collision byte cannot shift the positions or the length by
    // which CHECKICOM decodes.
    if (*c == kCivCollision) continue;
    frame.push_back(*c);
    if (*c != kCivEnd) continue;
    const std::size_t begin = civFrameStart(frame);
    if (begin != std::string::npos && frame.size() - begin > kShortFrame) {
      const CatReading reading = CHECKICOM(std::span(frame).subspan(begin), qsoMode, s.settings());
      if (!reading.empty()) s.deliver(reading);
    }
    frame.clear();
  }
  return true;
}

// Success is the absence of a refusal: once enough characters have come, only a refusal frame from
// the configured transceiver turns the result to false. The loop still runs on after one, so the
// rest of the input is taken as well.
bool IcomFamily::set(CatSession& s, std::string_view body, int awaited) {
  const CivAddresses a = civAddresses(s.settings());
  bool ok = s.request(civFrame(a, body), awaited, kPauseMs);
  if (ok) {
    std::vector<std::uint8_t> frame;
    while (auto c = s.take()) {
      frame.push_back(*c);
      if (*c != kCivEnd) continue;
      const std::size_t begin = civFrameStart(frame);
      const auto answer = std::span(frame).subspan(begin == std::string::npos ? 0 : begin);
      if (answer.size() > 5 && answer[4] == kCivRefused && civFromTransceiver(answer, a))
        ok = false;
      frame.clear();
    }
  }
  if (!ok) s.reportNoResponse();
  return ok;
}

bool IcomFamily::readMode(CatSession& s) {
  return read(s, "\x04", kModeAwaited, "");
}

bool IcomFamily::readQrg(CatSession& s) {
  return read(s, "\x03", kQrgAwaited, "");
}

bool IcomFamily::readSmeter(CatSession& s, std::string_view qsoMode) {
  // Nothing is sent when no S-meter is configured, and that counts as success.
  if (!smeterConfigured(s.settings())) return true;
  return read(s, "\x15\x02", kSmeterAwaited, qsoMode);
}

bool IcomFamily::sendQrg(CatSession& s, std::int64_t hz) {
  // A value that does not fit sends the bare command, which the transceiver never acknowledges
  // in time: the operator sees the same box as for any failed send.
  std::string body = "\x05";
  if (auto bytes = civQrgBytes(hz, fourByte(s.settings()))) body += *bytes;
  return set(s, body, kSetQrgAwaited);
}

bool IcomFamily::sendMode(CatSession& s, CatMode mode) {
  // Built from single characters because the code for LSB is 0x00, which would end a plain C
  // string and lose the mode byte.
  return set(s, std::string{'\x06', char(civModeCode(mode))}, kSetModeAwaited);
}

// Works on a buffer the caller owns. Until its last byte is the end byte the content stays, so a
// partial frame can be completed by a later call; after an end byte it is emptied whether or not a
// reading came out.
void IcomFamily::received(CatSink& s, std::string& received) {
  if (received.empty()) return;
  const std::uint8_t last = byteAt(received, received.size() - 1);
  // The jam code of a collision is never part of a frame, as in the read drain.
  if (last == kCivCollision) received.pop_back();
  if (last != kCivEnd) return;
  const std::vector<std::uint8_t> bytes(received.begin(), received.end());
  const std::size_t begin = civFrameStart(bytes);
  if (begin != std::string::npos && bytes.size() - begin > kShortFrame) {
    const CatReading reading = CHECKICOM(std::span(bytes).subspan(begin), "", s.settings());
    if (!reading.empty()) s.deliver(reading);
  }
  received.clear();
}

// The view stays valid, as the array lives as long as the program.
std::span<const CatMode> IcomFamily::modeOrder() const {
  return kModeOrder;
}

}  // namespace station::cat
