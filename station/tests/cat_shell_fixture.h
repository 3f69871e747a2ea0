// The serial CAT controller as the shell makes it, for tests against a simulated transceiver on
// a pseudo-terminal: the usual CAT settings, the two recording windows, and driver steps whose
// requests run on the link's thread on a test clock, with the transceiver served at each pause.
// Test code only.
#pragma once

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/testing/time_scale.h"
#include "platform/xbase/object_model.h"
#include "shell/tests/winshell_cat_fakes.h"
#include "station/cat/catcontrol.h"
#include "station/station_classes.h"
#include "station/testing/cat_settings.h"
#include "station/testing/cat_test_clock.h"
#include "station/testing/recording_windows.h"

namespace station::testing {

class CatShellTest : public shell::testing::StationShellTest {
 protected:
  using Lines = std::vector<std::string>;

  void SetUp() override {
    StationShellTest::SetUp();
    registerStationClasses();
    registerRecordingWindow("CATTESTENTRY");
    registerRecordingWindow("CATTESTMANUAL");
    registerRecordingPage();
    deliveries().clear();
    cat::receivedCharacters().clear();
    auto& d = settings::definitions();
    d = withModeTexts(d);
    d.DEF_ICOM_CTRL_ADDR = 0;
    d.DEF_BAUD1 = 9600;
    d.DEF_PAR1 = 0;
    d.DEF_DBIT1 = 8;
    d.DEF_SBIT1 = 0;
    d.DEF_CATDTR = d.DEF_CATRTS = true;
    d.DEF_UQRG = 0;
    d.DEF_CATOFFSET = 0;
    d.DEF_SMETER = true;
    d.DEF_SM9 = 100;
    d.DEF_SM60 = 220;
    d.DEF_QSONR = false;
    d.DEF_VMODE = 0;
    d.DEF_LANGUAGE = 2;
  }
  void TearDown() override {
    stopCat();
    unsetenv("VELMAR_COM9");
    for (const char* name : {"CATTESTENTRY", "CATTESTMANUAL", "CATTESTPAGE"})
      xbase::forgetClass(xbase::Symbol(name));
    StationShellTest::TearDown();
  }

  // The transceiver the controller speaks to.
  void useTransceiver(const std::string& port, const char* maker, std::int32_t model) {
    auto& d = settings::definitions();
    d.DEF_COM1 = port;
    d.DEF_CPNY = maker;
    d.DEF_ADDR = model;
  }
  // The shell's start of CAT; the controller it made, null when none.
  cat::CATCONTROL* startCat() {
    settings::definitions().DEF_COMRIG = true;
    driver.run([&] { shell->STARTCAT(); });
    return controller();
  }
  // Both windows registered with the link, as the shell does when they open.
  void registerWindows(cat::CATCONTROL& c) {
    entry = gui::create<RecordingWindow>(shell.get(), xbase::Symbol("CATTESTENTRY"));
    manual = gui::create<RecordingWindow>(shell.get(), xbase::Symbol("CATTESTMANUAL"));
    c.putCallInput(entry.get());
    c.putTransceiver(manual.get());
  }
  // The controller the shell holds; null when none.
  cat::CATCONTROL* controller() {
    return dynamic_cast<cat::CATCONTROL*>(shell::catLinkOf(shell->OCAT()));
  }
  // Runs `f` as a driver step and lets what it asked run on the link's thread on a test clock
  // (cat_test_clock.h), `serve` called at each pause with its length; returns the pauses.
  std::vector<std::uint32_t> onTestClock(const std::function<void()>& f,
                                         const std::function<void(std::uint32_t)>& serve) {
    CatTestClock waits(serve);
    driver.run(f);
    settle();
    return waits.waits();
  }
  // The shell's stop of CAT, and the controller's thread awaited until it has let go.
  void stopCat(const std::function<void()>& stop = {}) {
    using namespace std::chrono_literals;
    EXPECT_TRUE(endCat(
        shell->OCAT(), stop ? stop : [&] { shell->STOPCAT(); }, os::testing::deadlineIn(20s)))
        << "the CAT link's thread did not end";
  }
  // Until the controller has answered and delivered everything asked.
  void settle() {
    using namespace std::chrono_literals;
    EXPECT_TRUE(settleCat(
        shell->OCAT(), [&] { driver.drain(); }, os::testing::deadlineIn(20s)))
        << "the CAT link did not settle";
  }
  // Lets the watcher's notifications run until `n` deliveries were made.
  void awaitDeliveries(std::size_t n) {
    using namespace std::chrono_literals;
    driver.waitUntil([&] { return deliveries().size() >= n; }, 2000ms);
  }

  std::shared_ptr<RecordingWindow> entry, manual;
};

// The pauses of a run other than the steps of a wait for pending characters.
inline std::vector<std::uint32_t> pausesOf(const std::vector<std::uint32_t>& waits) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t ms : waits)
    if (ms != cat::CATCONTROL::kPendingStepMs) out.push_back(ms);
  return out;
}

}  // namespace station::testing
