// Stand-ins for the outside programs reached by automation: a rig-control program's rig object
// and a map program. They record every call and answer with scripted values; several threads may
// read them (the serving thread plays the other program). Header-only, for tests and the peer
// tool.
#pragma once

#include <cctype>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ipc/automation.h"

namespace ipc::testing {

inline std::string describeValue(const xbase::Value& v) {
  if (v.isString()) return v.asString();
  if (v.isNumber()) {
    std::string s = std::to_string(v.asNumber());
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  if (v.isLogic()) return v.asLogic() ? ".T." : ".F.";
  return "NIL";
}

struct FakeRigScript {
  double freq = 14.0745678;
  double mode = 1;
  double smeter = 127;
  double cat = 2;
  double autoMode = 0;
  std::set<std::string> failing;  // members that fail, in upper case
};

struct FakeMapScript {
  int readyAfter = 0;
  std::vector<std::string> failingPrefixes = {};  // e.g. "drawmap:"
  // Commands beginning with the first text are answered with the second as Action's result
  // (e.g. {"GetVer", "10.2"}); the first match counts.
  std::vector<std::pair<std::string, std::string>> answers = {};
};

// The rig object of a rig-control program: Freq (MHz), Mode, SMeter, CAT, AutoMode, and the
// methods SetFreq and SetMode. Members compared ignoring case, as automation names are.
class FakeRig : public AutomationObject {
 public:
  using Script = FakeRigScript;
  explicit FakeRig(Script script = {}) : script_(std::move(script)) {}

  xbase::Value get(std::string_view property) override {
    std::string name = upper(property);
    record("get " + std::string(property));
    failIfScripted(name);
    if (name == "FREQ") return script_.freq;
    if (name == "MODE") return script_.mode;
    if (name == "SMETER") return script_.smeter;
    if (name == "CAT") return script_.cat;
    if (name == "AUTOMODE") return script_.autoMode;
    raiseAutomationError("Get", "Unknown property " + std::string(property));
  }
  void put(std::string_view property, const xbase::Value& value) override {
    record("put " + std::string(property) + " " + describeValue(value));
    failIfScripted(upper(property));
    raiseAutomationError("Put", "Read-only property " + std::string(property));
  }
  xbase::Value call(std::string_view method, std::vector<xbase::Value>& args) override {
    std::string line = "call " + std::string(method);
    for (const auto& a : args) line += " " + describeValue(a);
    record(line);
    std::string name = upper(method);
    failIfScripted(name);
    if ((name == "SETFREQ" || name == "SETMODE") && args.size() == 1 && args[0].isNumber()) {
      (name == "SETFREQ" ? script_.freq : script_.mode) = args[0].asNumber();
      return {};
    }
    raiseAutomationError("Call", "Unknown method " + std::string(method));
  }

  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  static std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
  }

 protected:
  void record(std::string line) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(line));
  }
  void failIfScripted(const std::string& name) {
    if (script_.failing.count(name)) raiseAutomationError("Invoke", "Scripted failure of " + name);
  }

  Script script_;
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

// A map program: Ready (-1 once ready after `readyAfter` polls), ClientName, Station, ClientNr,
// CallbackMask, the method Action (one string by reference: the command in, the answer out) and
// Disconnect, by name and by their fixed dispatch ids. Action answers 0 and "OK <command>" (or a
// scripted answer as its result); commands starting with a scripted failing prefix fail.
class FakeMap : public AutomationObject {
 public:
  using Script = FakeMapScript;
  explicit FakeMap(Script script = {}) : script_(std::move(script)) {}

  xbase::Value get(std::string_view property) override {
    std::string name = FakeRig::upper(property);
    record("get " + std::string(property));
    if (name == "READY") return polls_++ >= script_.readyAfter ? -1 : 0;
    if (name == "CLIENTNAME") return clientName_;
    if (name == "STATION" || name == "CLIENTNR" || name == "CALLBACKMASK") return 0;
    raiseAutomationError("Get", "Unknown property " + std::string(property));
  }
  void put(std::string_view property, const xbase::Value& value) override {
    std::string name = FakeRig::upper(property);
    record("put " + std::string(property) + " " + describeValue(value));
    if (name == "CLIENTNAME" && value.isString()) {
      clientName_ = value.asString();
      return;
    }
    if (name == "STATION" || name == "CLIENTNR" || name == "CALLBACKMASK") return;
    raiseAutomationError("Put", "Unknown property " + std::string(property));
  }
  xbase::Value call(std::string_view method, std::vector<xbase::Value>& args) override {
    std::string name = FakeRig::upper(method);
    std::string line = "call " + std::string(method);
    for (const auto& a : args) line += " " + describeValue(a);
    record(line);
    if (name == "DISCONNECT") return {};
    if (name != "ACTION" || args.size() != 1 || !args[0].isString())
      raiseAutomationError("Call", "Unknown method " + std::string(method));
    std::string command = args[0].asString();
    for (const auto& prefix : script_.failingPrefixes)
      if (command.rfind(prefix, 0) == 0) raiseAutomationError("Action", "World Map not selected");
    args[0] = "OK " + command;
    for (const auto& [prefix, answer] : script_.answers)
      if (command.rfind(prefix, 0) == 0) return answer;
    return 0;
  }
  std::optional<std::string> memberOf(std::int32_t dispid) const override {
    switch (static_cast<std::uint32_t>(dispid)) {
      case 0x60030006:
        return "Action";
      case 0x6003000B:
        return "Disconnect";
      case 0x68030004:
        return "Ready";
      case 0x68030000:
        return "ClientName";
      case 0x68030005:
        return "Station";
      case 0x68030003:
        return "ClientNr";
      case 0x68030001:
        return "CallbackMask";
    }
    return std::nullopt;
  }

  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void record(std::string line) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(line));
  }

  Script script_;
  int polls_ = 0;
  std::string clientName_;
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

}  // namespace ipc::testing
