#include "station/cat/yaesu_byte.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "station/cat/yaesu_ascii.h"

namespace station::cat {

namespace {

using Bits = YaesuModeBits;
using Digits = YaesuDigits;

constexpr int kEchoLength = 5;
constexpr std::uint32_t kSettleMs = 100, kCloseMs = 200;
constexpr std::int64_t kLargestTens = 99'999'999;  // 999.99999 MHz in 10 Hz

constexpr YaesuModel kModels[] = {
    {747, false, 345, 23, Digits::kBcd, {3, 4, 5, 6}, 1, 1, 3, Bits::kModel747},
    {757, false, 75, 10, Digits::kBcd, {9, 8, 7, 6}, 1, 1, 4, Bits::kModel757},
    {767, false, 86, 80, Digits::kBcd, {85, 84, 83, 82}, 1, 1, 4, Bits::kModel767},
    {840, true, 19, 8, Digits::kCount24, {3}, 1, 1, 3, Bits::kWideSets},
    {890, true, 19, 8, Digits::kCount24, {3}, 1, 1, 3, Bits::kWideSets},
    {900, true, 19, 8, Digits::kCount24, {3}, 1, 1, 3, Bits::kWideSets},
    {920, true, 28, 8, Digits::kCount32, {2}, 1, 10, 3, Bits::kModel920},
    {990, false, 1492, 12, Digits::kCount24, {6}, 1, 1, 3, Bits::kWideSets},
    {1000, false, 1636, 12, Digits::kCount24, {6}, 1, 1, 3, Bits::kWideSets},
    {1001, true, 16, 8, Digits::kCount32, {2}, 1, 16, 3, Bits::kModel1001},
    {7100, false, 32, 6, Digits::kCount32, {2}, 5, 40, 4, Bits::kSmallSets},
    {847, false, 5, 5, Digits::kBcd, {1, 2, 3, 4}, 1, 1, 4, Bits::kSmallSets},
    {817, false, 5, 5, Digits::kBcd, {1, 2, 3, 4}, 1, 1, 4, Bits::kSmallSets},
    {857, false, 5, 5, Digits::kBcd, {1, 2, 3, 4}, 1, 1, 4, Bits::kSmallSets},
    {897, false, 5, 5, Digits::kBcd, {1, 2, 3, 4}, 1, 1, 4, Bits::kSmallSets},
};

// The models whose frequency texts keep one decimal more.
bool keepsOneMore(std::int32_t code) {
  return code == 757 || code == 767 || code == 7100 || yaesuSmallSet(code);
}

std::string block(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                  std::uint8_t command) {
  return {char(b1), char(b2), char(b3), char(b4), char(command)};
}

}  // namespace

const YaesuModel* yaesuModel(std::int32_t code) {
  for (const YaesuModel& m : kModels)
    if (m.code == code) return &m;
  return nullptr;
}

bool yaesuSmallSet(std::int32_t code) {
  return code == 847 || code == 817 || code == 857 || code == 897;
}

std::string yaesuStatusRequest(const YaesuModel& m) {
  if (m.code == 767) return std::string(kYaesuCatOn);
  if (yaesuSmallSet(m.code)) return block(0, 0, 0, 0, 0x03);
  return block(0, 0, 0, m.statusCommand02 ? 0x02 : 0x00, 0x10);
}

std::optional<CatMode> yaesuByteMode(const YaesuModel& m, std::uint8_t byte) {
  using M = CatMode;
  switch (m.modes) {
    case Bits::kModel747:
      switch (byte & 0x1F) {
        case 1:
          return M::kFm;
        case 2:
          return M::kAm;
        case 4:
          return M::kCw;
        case 8:
          return M::kUsb;
        case 16:
          return M::kLsb;
      }
      break;
    case Bits::kModel757: {
      constexpr M table[] = {M::kLsb, M::kUsb, M::kCw, M::kCw, M::kAm, M::kFm};
      if (byte < std::size(table)) return table[byte];
      break;
    }
    case Bits::kModel767: {
      constexpr M table[] = {M::kLsb, M::kUsb, M::kCw, M::kAm, M::kFm, M::kRtty};
      if ((byte & 0x07) < std::size(table)) return table[byte & 0x07];
      break;
    }
    case Bits::kSmallSets: {
      constexpr std::optional<M> table[] = {M::kLsb,  M::kUsb, M::kCw, M::kCw, M::kAm,
                                            M::kRtty, M::kFm,  M::kFm, M::kFm, {},
                                            M::kPkt,  {},      M::kPkt};
      if ((byte & 0x0F) < std::size(table)) return table[byte & 0x0F];
      break;
    }
    case Bits::kWideSets:
    case Bits::kModel1001: {
      constexpr M table[] = {M::kLsb, M::kUsb, M::kCw, M::kAm, M::kFm, M::kRtty, M::kPkt};
      const std::uint8_t v = m.modes == Bits::kModel1001 ? byte & 0x07 : byte;
      if (v < std::size(table)) return table[v];
      break;
    }
    case Bits::kModel920: {
      constexpr M table[] = {M::kUsb, M::kCw, M::kAm, M::kFm, M::kRtty, M::kRtty, M::kPkt};
      if ((byte & 0x07) < std::size(table)) return table[byte & 0x07];
      break;
    }
  }
  return std::nullopt;
}

std::uint8_t yaesuModeCode(std::int32_t model, CatMode mode) {
  // Columns: LSB, USB, CW, AM, FM, RTTY, packet.
  static constexpr std::uint8_t k757[] = {0x00, 0x01, 0x02, 0x04, 0x05, 0x09, 0x0A};
  static constexpr std::uint8_t k767[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x0A};
  static constexpr std::uint8_t k847[] = {0x00, 0x01, 0x02, 0x04, 0x08, 0x09, 0x0A};
  static constexpr std::uint8_t k817[] = {0x00, 0x01, 0x02, 0x04, 0x08, 0x09, 0x0C};
  static constexpr std::uint8_t k7100[] = {0x00, 0x01, 0x02, 0x04, 0x06, 0x05, 0x05};
  static constexpr std::uint8_t kOther[] = {0x00, 0x01, 0x02, 0x04, 0x06, 0x09, 0x0A};
  const std::uint8_t* column = kOther;
  if (model == 757) column = k757;
  if (model == 767) column = k767;
  if (model == 847) column = k847;
  if (model == 817 || model == 857 || model == 897) column = k817;
  if (model == 7100) column = k7100;
  switch (mode) {
    case CatMode::kLsb:
      return column[0];
    case CatMode::kUsb:
      return column[1];
    case CatMode::kCw:
      return column[2];
    case CatMode::kAm:
      return column[3];
    case CatMode::kFm:
      return column[4];
    case CatMode::kRtty:
      return column[5];
    case CatMode::kPkt:
      return column[6];
    case CatMode::kFsk:
      break;  // never translated
  }
  return 0x00;
}

std::optional<std::uint8_t> XLT_MODE_YAESU(std::string_view mode, std::string_view qrg,
                                           const settings::VEL_DEFINITIONS& d) {
  const auto m = translateMode(mode, qrg, yaesuModeOrder(), d);
  if (!m) return std::nullopt;
  return yaesuModeCode(d.DEF_ADDR, *m);
}

std::string yaesuQrgDigits(const YaesuModel& m, std::span<const std::uint8_t> status) {
  auto at = [&](int position) { return status[static_cast<std::size_t>(position - 1)]; };
  if (m.digits == Digits::kBcd) {
    if (static_cast<int>(status.size()) < *std::max_element(m.bytes.begin(), m.bytes.end()))
      return {};
    std::string digits;
    for (int position : m.bytes) {
      const int high = at(position) >> 4, low = at(position) & 0x0F;
      if (high > 9 || low > 9) return {};
      digits += char('0' + high);
      digits += char('0' + low);
    }
    return digits;
  }
  const int width = m.digits == Digits::kCount24 ? 3 : 4;
  if (static_cast<int>(status.size()) < m.bytes[0] + width - 1) return {};
  std::int64_t count = 0;
  for (int i = 0; i < width; ++i) count = count * 256 + at(m.bytes[0] + i);
  count = count * m.multiply / m.divide;
  char text[32];
  if (m.code == 7100)
    std::snprintf(text, sizeof text, "%08lld", static_cast<long long>(count));
  else
    std::snprintf(text, sizeof text, "%07lld0", static_cast<long long>(count));
  const std::string digits = text;
  return digits.size() == 8 ? digits : std::string();
}

std::optional<QrgPair> yaesuQrg(const YaesuModel& m, std::span<const std::uint8_t> status,
                                const settings::VEL_DEFINITIONS& d) {
  const std::string digits = yaesuQrgDigits(m, status);
  if (digits.empty()) return std::nullopt;
  return qrgPair(digits, static_cast<std::size_t>(m.point - 1), OffsetRule::kExact, d,
                 keepsOneMore(m.code));
}

int GETSMETERYAESU(std::int32_t model, std::span<const std::uint8_t> answer) {
  if (answer.empty()) return 0;
  if (model == 7100) return answer.size() < 4 ? 0 : 200 - std::min<int>(answer[3], 200);
  if (model == 847) return answer[0] & 0x1F;
  if (yaesuSmallSet(model)) return answer[0] & 0x0F;
  return answer[0];
}

CatReading CHECKYAESU(std::span<const std::uint8_t> answer, std::string_view qsoMode,
                      const settings::VEL_DEFINITIONS& d) {
  CatReading r;
  const YaesuModel* m = yaesuModel(d.DEF_ADDR);
  if (!m) return r;
  const std::size_t n = answer.size();
  if (n == static_cast<std::size_t>(m->statusLength)) {
    r.mode = yaesuByteMode(*m, answer[static_cast<std::size_t>(m->modeAt - 1)]);
    r.modeUnknown = !r.mode;
    r.qrg = yaesuQrg(*m, answer, d);
    r.order = DeliveryOrder::kManualFirst;
  } else if ((n == 1 || n == 5 || n == 9) && smeterConfigured(d)) {
    r.report = GENSMETER(GETSMETERYAESU(m->code, answer), qsoMode, d);
  }
  return r;
}

std::optional<std::string> yaesuQrgBlock(std::int32_t model, std::int64_t hz) {
  const std::int64_t tens = (hz + 5) / 10;
  if (hz < 0 || tens > kLargestTens) return std::nullopt;
  char d[16];
  std::snprintf(d, sizeof d, "%08lld", static_cast<long long>(tens));
  auto pair = [&](int i) { return std::uint8_t(((d[i] - '0') << 4) | (d[i + 1] - '0')); };
  const std::uint8_t p1 = pair(0), p2 = pair(2), p3 = pair(4), p4 = pair(6);
  if (yaesuSmallSet(model)) return block(p1, p2, p3, p4, 0x01);
  return block(p4, p3, p2, p1, model == 767 ? 0x08 : 0x0A);
}

std::string yaesuModeBlock(std::int32_t model, std::uint8_t code) {
  if (model == 767) return block(0, 0, 0, code, 0x0A);
  if (yaesuSmallSet(model)) return block(code, 0, 0, 0, 0x07);
  return block(0, 0, 0, code, 0x0C);
}

bool YaesuByteFamily::catOff767(CatSession& s) {
  if (!s.request(kYaesuCatOff767, kEchoLength, 0)) return false;
  s.pause(kSettleMs);
  s.send(kYaesuAck);
  s.pause(kCloseMs);
  s.send("");
  return true;
}

bool YaesuByteFamily::readMode(CatSession& s) {
  const YaesuModel* m = yaesuModel(s.settings().DEF_ADDR);
  if (!m) {
    // Nothing was asked: whatever waits at the port is not an answer.
    s.send("");
    return true;
  }
  if (m->code == 847) s.send(kYaesuCatOn);
  bool ok = true;
  if (m->code == 767) {
    ok = s.request(kYaesuCatOn, kEchoLength, 0);
    if (ok) {
      s.pause(kSettleMs);
      s.send(kYaesuAck);
    }
  } else {
    s.send(yaesuStatusRequest(*m));
  }
  if (ok) ok = s.await(m->statusLength);
  if (ok) {
    std::vector<std::uint8_t> list;
    while (auto c = s.take()) {
      list.push_back(*c);
      if (list.size() < static_cast<std::size_t>(m->statusLength)) continue;
      const CatReading r = CHECKYAESU(list, "", s.settings());
      if (!r.empty()) s.deliver(r);
      list.clear();
    }
  } else {
    s.reportNoResponse();
  }
  if (m->code == 767) ok = catOff767(s) && ok;
  if (m->code == 847) s.send(kYaesuCatOff847);
  return ok;
}

bool YaesuByteFamily::readSmeter(CatSession& s, std::string_view qsoMode) {
  const settings::VEL_DEFINITIONS& d = s.settings();
  const YaesuModel* m = yaesuModel(d.DEF_ADDR);
  if (!m || !smeterConfigured(d)) return true;
  const bool small = yaesuSmallSet(m->code);
  const int expected = small ? 1 : m->code == 7100 ? 9 : 5;
  if (m->code == 847) s.send(kYaesuCatOn);
  const bool ok = s.request(block(0, 0, 0, 0, small ? 0xE7 : 0xF7), expected, 0);
  if (ok) {
    std::vector<std::uint8_t> list;
    while (auto c = s.take()) {
      list.push_back(*c);
      if (list.size() < static_cast<std::size_t>(expected)) continue;
      if (small) list.resize(1);
      const CatReading r = CHECKYAESU(list, qsoMode, d);
      if (!r.empty()) s.deliver(r);
      list.clear();
    }
  }
  if (m->code == 847) s.send(kYaesuCatOff847);
  return ok;
}

bool YaesuByteFamily::sendBlock(CatSession& s, const YaesuModel& m, std::string_view b) {
  if (m.code == 847) {
    s.send(kYaesuCatOn);
    s.send(b);
    s.send(kYaesuCatOff847);
    return true;
  }
  if (m.code != 767) {
    s.send(b);
    return true;
  }
  bool ok = s.request(kYaesuCatOn, kEchoLength, 0);
  if (ok) {
    s.pause(kCloseMs);
    ok = s.request(kYaesuAck, m.statusLength, 0) && s.request(b, kEchoLength, 0);
    if (ok) {
      s.pause(kSettleMs);
      s.send(kYaesuAck);
      s.pause(kSettleMs);
    }
  }
  return catOff767(s) && ok;
}

bool YaesuByteFamily::sendQrg(CatSession& s, std::int64_t hz) {
  const std::int32_t model = s.settings().DEF_ADDR;
  const YaesuModel* m = yaesuModel(model);
  if (!m) return true;
  const auto b = yaesuQrgBlock(model, hz);
  return b && sendBlock(s, *m, *b);
}

bool YaesuByteFamily::sendMode(CatSession& s, CatMode mode) {
  const std::int32_t model = s.settings().DEF_ADDR;
  const YaesuModel* m = yaesuModel(model);
  if (!m) return true;
  return sendBlock(s, *m, yaesuModeBlock(model, yaesuModeCode(model, mode)));
}

void YaesuByteFamily::received(CatSink& /*s*/, std::string& received) {
  // Blocks have no terminator: only what the controller asked for is read.
  received.clear();
}

std::span<const CatMode> YaesuByteFamily::modeOrder() const {
  return yaesuModeOrder();
}

}  // namespace station::cat
