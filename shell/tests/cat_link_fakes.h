// Stand-ins for the four CAT link kinds the shell makes by class name, each recording every
// call it sees. Test code only; shared by the shell's and the entry window's tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/value.h"
#include "settings/settings.h"
#include "shell/winshell.h"
#include "shell/winshell_cat.h"

namespace shell::testing {

// What the fake links answer, and every call they saw ("<CLASS> <operation> <arguments>").
struct CatScript {
  bool connects = true;      // GETTRXSTATE of the automation link
  bool portOpens = true;     // the serial controller's port
  bool modeReads = true;     // GETMODEFROMXCVR / READMODEFROMRIG
  bool resetOnRead = false;  // the DDE client gives up inside its mode read (RESETDDE)
  std::vector<std::string> calls;
};

inline CatScript& catScript() {
  static CatScript script;
  return script;
}

inline std::string describe(const xbase::Value& v) {
  if (v.isString()) return v.asString();
  if (v.isLogic()) return v.asLogic() ? ".T." : ".F.";
  if (v.isNil()) return "NIL";
  return "?";
}

class RecordingCatLink : public xbase::Object, public CatLink {
 public:
  RecordingCatLink(xbase::Symbol name, WINSHELL* shell) : name_(name), shell_(shell) {
    record("new");
  }
  xbase::Symbol className() const override { return name_; }

  bool connected() const override { return catScript().connects; }
  void end() override { record("end"); }
  void switchKenwoodAutoInfo(bool on) override { record(on ? "autoinfo on" : "autoinfo off"); }
  void putCallInput(gui::Window* w) override { record("putCallInput " + w->caption()); }
  void removeCallInput() override { record("removeCallInput"); }
  void putTransceiver(gui::Window* w) override { record("putTransceiver " + w->caption()); }
  void removeTransceiver() override { record("removeTransceiver"); }
  bool readMode() override {
    record("readMode");
    if (catScript().resetOnRead && shell_) shell_->RESETDDE();
    return catScript().modeReads;
  }
  void readQrg() override { record("readQrg"); }
  void readSmeter(const xbase::Value& mode) override { record("readSmeter " + describe(mode)); }
  void sendQrg(const xbase::Value& qrg) override { record("sendQrg " + describe(qrg)); }
  void sendMode(const xbase::Value& mode, const xbase::Value& qrg) override {
    record("sendMode " + describe(mode) + " " + describe(qrg));
  }
  void startTimer() override { record("startTimer"); }
  void stopTimer(bool force) override { record(force ? "stopTimer force" : "stopTimer"); }
  void putInterval(std::uint16_t ms) override { record("putInterval " + std::to_string(ms)); }
  void setDtrFlow(bool on) override { record(on ? "dtr on" : "dtr off"); }
  void setRtsFlow(bool on) override { record(on ? "rts on" : "rts off"); }

 private:
  void record(const std::string& what) {
    catScript().calls.push_back(std::string(name_.name()) + " " + what);
  }
  xbase::Symbol name_;
  WINSHELL* shell_;
};

// The stand-ins stay registered without a factory once a test ends, so a later test of the same
// process finds them "not built yet", as the program does.
template <typename T>
void unbuild(std::string_view name) {
  xbase::defineClass<T>(name);
}

inline void registerFakeCatLinks() {
  auto shellOf = [](gui::Window* owner) { return dynamic_cast<WINSHELL*>(owner); };
  xbase::defineClass<RecordingCatLink>("CATCONTROL").factory([shellOf](gui::Window* owner) {
    auto link = std::make_shared<RecordingCatLink>(xbase::Symbol("CATCONTROL"), shellOf(owner));
    if (!catScript().portOpens) settings::definitions().DEF_COMRIG = false;
    return link;
  });
  xbase::defineClass<RecordingCatLink>("TRXMANAGEROLE").factory([shellOf](gui::Window* owner) {
    return std::make_shared<RecordingCatLink>(xbase::Symbol("TRXMANAGEROLE"), shellOf(owner));
  });
  xbase::defineClass<RecordingCatLink>("RIGCTLDLINK").factory([shellOf](gui::Window* owner) {
    return std::make_shared<RecordingCatLink>(xbase::Symbol("RIGCTLDLINK"), shellOf(owner));
  });
  xbase::defineClass<RecordingCatLink>("HAMRADIODELUXECLIENT")
      .factory([shellOf](gui::Window* owner, std::string service) {
        auto link = std::make_shared<RecordingCatLink>(xbase::Symbol("HAMRADIODELUXECLIENT"),
                                                       shellOf(owner));
        catScript().calls.push_back("service " + service);
        return link;
      });
}

inline void unregisterFakeCatLinks() {
  for (auto name : {"CATCONTROL", "TRXMANAGEROLE", "HAMRADIODELUXECLIENT", "RIGCTLDLINK"})
    unbuild<RecordingCatLink>(name);
}

}  // namespace shell::testing
