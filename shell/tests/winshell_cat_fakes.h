// Stand-ins for the windows and links the shell's station services reach by class name: the
// three CAT link kinds (recording every call), the QSO entry window and the manual transceiver
// window. Test code only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/tests/program_fixture.h"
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

// The QSO entry window as far as the shell calls it.
class FakeCallInput : public framework::DTAWINDOW {
 public:
  explicit FakeCallInput(gui::Window* owner) : DTAWINDOW(owner) { setCaption("CALLINPUT"); }
  xbase::Symbol className() const override {
    static const xbase::Symbol name("CALLINPUT");
    return name;
  }
  int catButtons = 0;    // enabled minus disabled
  int rotorButtons = 0;  // enabled minus disabled
};

// The manual transceiver window: on closing it leaves the link and clears the shell's flag.
class FakeTransceiver : public framework::DTAWINDOW {
 public:
  explicit FakeTransceiver(gui::Window* owner) : DTAWINDOW(owner) {
    setCaption("TRANSCEIVER");
    setRect({0, 0, 300, 200});
  }
  xbase::Symbol className() const override {
    static const xbase::Symbol name("TRANSCEIVER");
    return name;
  }
  void close() override {
    if (auto* shell = dynamic_cast<WINSHELL*>(owner())) {
      shell->REMOVETRANSCEIVERFROMCAT();
      shell->setTransceiverActive(false);
    }
    DTAWINDOW::close();
  }
  int focusToQrg = 0;
};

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
  xbase::defineClass<RecordingCatLink>("HAMRADIODELUXECLIENT")
      .factory([shellOf](gui::Window* owner, std::string service) {
        auto link = std::make_shared<RecordingCatLink>(xbase::Symbol("HAMRADIODELUXECLIENT"),
                                                       shellOf(owner));
        catScript().calls.push_back("service " + service);
        return link;
      });
}

inline void registerFakeStationWindows() {
  using W = FakeCallInput;
  xbase::defineClass<W>("CALLINPUT")
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner) { return gui::create<W>(owner).get(); })
      .method("ENABLECATPB", [](W& w) { ++w.catButtons; })
      .method("DISABLECATPB", [](W& w) { --w.catButtons; })
      .method("ENABLEROTORPB", [](W& w) { ++w.rotorButtons; })
      .method("DISABLEROTORPB", [](W& w) { --w.rotorButtons; });
  using T = FakeTransceiver;
  xbase::defineClass<T>("TRANSCEIVER")
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner) { return gui::create<T>(owner).get(); })
      .method("FOCUS2QRGSLE", [](T& w) { ++w.focusToQrg; });
}

// A DDE server that serves nothing: what the shell does with the object, not what it serves.
class FakeServer : public xbase::Object {
 public:
  explicit FakeServer(xbase::Symbol name) : name_(name) {}
  xbase::Symbol className() const override { return name_; }
  bool topics = false;
  bool destroyed = false;

 private:
  xbase::Symbol name_;
};

inline void registerFakeServers() {
  for (auto name : {"VELQSXERSERVER", "VELROTORSERVER"}) {
    xbase::Symbol sym(name);
    xbase::defineClass<FakeServer>(name)
        .factory([sym](gui::Window*, std::string) { return std::make_shared<FakeServer>(sym); })
        .method("INITTOPICS", [](FakeServer& s) { s.topics = true; })
        .method("DESTROY", [](FakeServer& s) { s.destroyed = true; });
  }
}

// The stand-ins stay registered without a factory once a test ends, so a later test of the same
// process finds them "not built yet", as the program does.
template <typename T>
void unbuild(std::string_view name) {
  xbase::defineClass<T>(name);
}

inline void unregisterFakes() {
  for (auto name : {"CATCONTROL", "TRXMANAGEROLE", "HAMRADIODELUXECLIENT"})
    unbuild<RecordingCatLink>(name);
  unbuild<FakeCallInput>("CALLINPUT");
  unbuild<FakeTransceiver>("TRANSCEIVER");
  unbuild<FakeServer>("VELQSXERSERVER");
  unbuild<FakeServer>("VELROTORSERVER");
}

// A shell over the standard configuration with the fakes registered and the CAT settings
// cleared.
class StationShellTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    registerFakeCatLinks();
    registerFakeStationWindows();
    catScript() = {};
    framework::setActiveConfiguration("Standard");
    folder.write("VelCfg/Standard.cfg", "");
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    auto& def = settings::definitions();
    saved_ = def;
    def.DEF_COMRIG = def.DEF_TRXMAN = def.DEF_HRD_DDE = false;
    def.DEF_CPNY.clear();
    def.DEF_CAT_NO_MODE_XFER = def.DEF_RVALUE = false;
    shell = gui::create<WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->setRect({0, 0, 900, 700});
    shell->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override {
    unregisterFakes();
    ProgramTest::TearDown();
    settings::definitions() = saved_;
  }

  std::vector<std::string>& calls() { return catScript().calls; }
  bool itemEnabled(std::string_view event) {
    gui::Menu& m = *shell->menu();
    return m.findId(m.idOf(xbase::Symbol(event)))->enabled();
  }

  std::shared_ptr<WINSHELL> shell;

 private:
  settings::VEL_DEFINITIONS saved_;
};

}  // namespace shell::testing
