// A Kenwood transceiver on a pseudo-terminal (simulated_line.h): answers "IF;" and the S-meter
// request of its model, takes "FA", "FB", "MD" and "AI" commands, and reports a turn of the dial
// by itself as auto-information asks ("AI2": FA and MD answers, "AI1": the IF answer). Test
// code only.
#pragma once

#include "station/testing/simulated_line.h"

namespace station::testing {

class SimulatedKenwood : public SimulatedLine {
 public:
  explicit SimulatedKenwood(int model = 2000) : model_(model) {}

  std::int64_t hz = 14'074'000;  // VFO A
  std::int64_t hzB = 7'074'000;
  char mode = '2';  // USB
  char vfo = '0';   // '2': neither VFO (memory)
  int smeter = 15;
  char autoInfo = '0';
  bool busy = false;   // answers every command with "?;", as a transceiver busy or in a menu
  std::string before;  // sent in the same write before each answer (a late "?;", an AI message)

  // Answers every command the controller wrote; `firstMs` below 0 waits only when switched on.
  void serve(int firstMs = -1) {
    std::string reply;
    for (const std::string& c :
         readCommands(firstWait(firstMs), [](const std::string& s) { return s.back() == ';'; }))
      if (answers) reply += before + (busy ? std::string("?;") : answer(c));
    if (!reply.empty()) send(reply);
  }

  // The information answer: frequency 3-13, mode 30, VFO 31, 38 characters.
  std::string information() const {
    char text[64];
    std::snprintf(text, sizeof text, "IF%011lld     +0000000000%c%c000000;",
                  static_cast<long long>(vfo == '1' ? hzB : hz), mode, vfo);
    return text;
  }
  std::string frequency() const {
    char text[24];
    std::snprintf(text, sizeof text, "FA%011lld;", static_cast<long long>(hz));
    return text;
  }

  // The dial turned to `newHz`: what the transceiver sends by itself.
  void turnTo(std::int64_t newHz) {
    hz = newHz;
    if (autoInfo == '2') send(frequency());
    if (autoInfo == '1') send(information());
  }

 private:
  std::string answer(const std::string& c) {
    const std::string name = c.substr(0, 2);
    if (c == "IF;") return information();
    if (c == "SM0;" || c == "SM;") {
      char text[16];
      std::snprintf(text, sizeof text, model_ == 480 || model_ == 2000 ? "SM0%04d;" : "SM%04d;",
                    smeter);
      return text;
    }
    if ((name == "FA" || name == "FB") && c.size() == 14) {
      (name == "FA" ? hz : hzB) = std::stoll(c.substr(2, 11));
      return "";
    }
    if (name == "MD" && c.size() == 4) {
      mode = c[2];
      return "";
    }
    if (name == "AI" && c.size() == 4) {
      autoInfo = c[2];
      return "";
    }
    return "?;";
  }

  int model_;
};

}  // namespace station::testing
