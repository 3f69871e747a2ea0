// A shell with the recording stand-ins of the two windows a rig-program link delivers to, and
// the CAT settings those tests share. Test code only.
#pragma once

#include <memory>

#include "shell/tests/winshell_cat_fakes.h"
#include "shell/winshell_cat.h"
#include "station/testing/cat_settings.h"
#include "station/testing/recording_windows.h"

namespace station::links::testing {

class LinkTest : public shell::testing::StationShellTest {
 protected:
  void SetUp() override {
    StationShellTest::SetUp();
    station::testing::registerRecordingWindow("CATTESTENTRY");
    station::testing::registerRecordingWindow("CATTESTMANUAL");
    station::testing::registerRecordingPage();
    station::testing::deliveries().clear();
    auto& d = settings::definitions();
    d = station::testing::withModeTexts(d);
    d.DEF_UQRG = 0;
    d.DEF_CATOFFSET = 0;
    d.DEF_SMETER = true;
    d.DEF_QSONR = false;
    d.DEF_LANGUAGE = 2;
    d.DEF_VMODE = 0;
  }
  void TearDown() override {
    shell->STOPCAT();
    for (const char* name : {"CATTESTENTRY", "CATTESTMANUAL", "CATTESTPAGE"})
      xbase::forgetClass(xbase::Symbol(name));
    StationShellTest::TearDown();
  }
  // Both windows registered with the link, as the shell does when they open.
  void registerWindows(shell::CatLink& link) {
    using station::testing::RecordingWindow;
    entry = gui::create<RecordingWindow>(shell.get(), xbase::Symbol("CATTESTENTRY"));
    manual = gui::create<RecordingWindow>(shell.get(), xbase::Symbol("CATTESTMANUAL"));
    link.putCallInput(entry.get());
    link.putTransceiver(manual.get());
  }

  std::shared_ptr<station::testing::RecordingWindow> entry, manual;
};

}  // namespace station::links::testing
