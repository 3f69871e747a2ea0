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
#include "shell/tests/cat_link_fakes.h"
#include "shell/tests/program_fixture.h"
#include "shell/winshell.h"
#include "shell/winshell_cat.h"

namespace shell::testing {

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

inline void unregisterFakes() {
  unregisterFakeCatLinks();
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
    def.DEF_COMRIG = def.DEF_TRXMAN = def.DEF_HRD_DDE = def.DEF_RIGCTLD = false;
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
