// A Yaesu transceiver of the ASCII models on a pseudo-terminal (simulated_line.h): answers
// "IF;", "FA;", "MD0;" and "SM0;", takes "FA" and "MD0" settings and, with `reports` on, sends
// the FA and MD answers of a change by itself. Test code only.
#pragma once

#include "station/testing/simulated_line.h"

namespace station::testing {

class SimulatedYaesuAscii : public SimulatedLine {
 public:
  std::int64_t hz = 7'074'000;
  char mode = '2';  // USB
  int smeter = 120;

  void serve(int firstMs = -1) {
    std::string reply;
    for (const std::string& c :
         readCommands(firstWait(firstMs), [](const std::string& s) { return s.back() == ';'; }))
      if (answers) reply += answer(c);
    if (!reply.empty()) send(reply);
  }

  // The information answer: frequency 6-13, mode 21, 27 characters.
  std::string information() const {
    char text[48];
    std::snprintf(text, sizeof text, "IF001%08lld+000000%c00000;", static_cast<long long>(hz),
                  mode);
    return text;
  }
  std::string frequency() const {
    char text[16];
    std::snprintf(text, sizeof text, "FA%08lld;", static_cast<long long>(hz));
    return text;
  }
  std::string modeAnswer() const { return std::string("MD0") + mode + ";"; }

 private:
  std::string answer(const std::string& c) {
    if (c == "IF;") return information();
    if (c == "FA;") return frequency();
    if (c == "MD0;") return modeAnswer();
    if (c == "SM0;") {
      char text[16];
      std::snprintf(text, sizeof text, "SM0%03d;", smeter);
      return text;
    }
    if (c.size() == 11 && c.substr(0, 2) == "FA") {
      hz = std::stoll(c.substr(2, 8));
      return "";
    }
    if (c.size() == 5 && c.substr(0, 3) == "MD0") {
      mode = c[3];
      return "";
    }
    return "?;";
  }
};

}  // namespace station::testing
