// A Yaesu transceiver of the five-byte protocol on a pseudo-terminal (simulated_line.h), one
// model code at a time: it answers the model's status request with a block of the model's
// length (mode byte and frequency where the model keeps them), the S-meter requests, and takes
// frequency and mode blocks. The 767 echoes every block and sends its status after each
// acknowledgement; the 847 answers only between CAT on and CAT off. Test code only.
#pragma once

#include "station/testing/simulated_line.h"

namespace station::testing {

class SimulatedYaesuByte : public SimulatedLine {
 public:
  explicit SimulatedYaesuByte(int model) : model_(model) {}

  std::int64_t hz = 14'074'000;
  std::uint8_t mode = 0x01;  // USB in most models' tables
  std::uint8_t smeter = 0x09;
  bool catOn = false;             // the 847's switch
  std::vector<std::string> sets;  // every frequency or mode block taken, as hex

  void serve(int firstMs = -1) {
    std::string reply;
    for (const std::string& c :
         readCommands(firstWait(firstMs), [](const std::string& s) { return s.size() == 5; }))
      if (answers) reply += answer(c);
    if (!reply.empty()) send(reply);
  }

  int statusLength() const {
    switch (model_) {
      case 747:
        return 345;
      case 757:
        return 75;
      case 767:
        return 86;
      case 840:
      case 890:
      case 900:
        return 19;
      case 920:
        return 28;
      case 990:
        return 1492;
      case 1000:
        return 1636;
      case 1001:
        return 16;
      case 7100:
        return 32;
      default:
        return 5;
    }
  }

  // The status block of the model.
  std::string status() const {
    std::string s(static_cast<std::size_t>(statusLength()), '\x55');
    auto put = [&](int position, std::uint8_t v) { s[position - 1] = char(v); };
    auto bcd = [&](std::initializer_list<int> positions, std::int64_t value) {
      char d[24];
      std::snprintf(d, sizeof d, "%08lld", static_cast<long long>(value));
      int i = 0;
      for (int p : positions) {
        put(p, std::uint8_t(((d[i] - '0') << 4) | (d[i + 1] - '0')));
        i += 2;
      }
    };
    auto count = [&](int first, int width, std::int64_t value) {
      for (int i = width - 1; i >= 0; --i, value >>= 8) put(first + i, std::uint8_t(value & 0xFF));
    };
    switch (model_) {
      case 747:
        bcd({3, 4, 5, 6}, hz);
        put(23, mode);
        break;
      case 757:
        bcd({9, 8, 7, 6}, hz / 10);
        put(10, mode);
        break;
      case 767:
        bcd({85, 84, 83, 82}, hz / 10);
        put(80, mode);
        break;
      case 840:
      case 890:
      case 900:
        count(3, 3, hz / 10);
        put(8, mode);
        break;
      case 920:
        count(2, 4, hz);
        put(8, mode);
        break;
      case 990:
      case 1000:
        count(6, 3, hz / 10);
        put(12, mode);
        break;
      case 1001:
        count(2, 4, hz / 10 * 16);
        put(8, mode);
        break;
      case 7100:
        count(2, 4, hz / 10 * 8);
        put(6, mode);
        break;
      default:
        bcd({1, 2, 3, 4}, hz / 10);
        put(5, mode);
        break;
    }
    return s;
  }

 private:
  bool small() const { return model_ == 847 || model_ == 817 || model_ == 857 || model_ == 897; }

  std::string answer(const std::string& b) {
    const auto command = static_cast<std::uint8_t>(b[4]);
    const bool blank = b.substr(0, 4) == std::string(4, '\0');
    if (model_ == 767) {
      if (command == 0x0B) return status();
      if (command == 0x08) takeFrequency(b, false);
      if (command == 0x0A) mode = static_cast<std::uint8_t>(b[3]);
      return b;
    }
    if (model_ == 847 && blank && command == 0x00) catOn = true;
    if (model_ == 847 && blank && command == 0x80) catOn = false;
    if (model_ == 847 && !catOn) return "";
    if (small()) {
      if (command == 0x03) return status();
      if (command == 0xE7) return std::string(1, char(smeter));
      if (command == 0x01) takeFrequency(b, true);
      if (command == 0x07) {
        mode = static_cast<std::uint8_t>(b[0]);
        sets.push_back(hex(b));
      }
      return "";
    }
    if (command == 0x10) return status();
    if (command == 0xF7) {
      std::string s(model_ == 7100 ? 9 : 5, '\0');
      s[model_ == 7100 ? 3 : 0] = char(smeter);
      return s;
    }
    if (command == 0x0A) takeFrequency(b, false);
    if (command == 0x0C) {
      mode = static_cast<std::uint8_t>(b[3]);
      sets.push_back(hex(b));
    }
    return "";
  }

  void takeFrequency(const std::string& b, bool mostFirst) {
    std::int64_t tens = 0;
    for (int i = 0; i < 4; ++i) {
      const auto v = static_cast<std::uint8_t>(b[mostFirst ? i : 3 - i]);
      tens = tens * 100 + (v >> 4) * 10 + (v & 0x0F);
    }
    hz = tens * 10;
    sets.push_back(hex(b));
  }

  int model_;
};

}  // namespace station::testing
