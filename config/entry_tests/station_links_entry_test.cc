// The station link dialogs saved while the real QSO entry window is open: a rigctld chosen in
// the CAT settings delivers its reading into the window, the rotor choice enables or disables
// its rotor buttons and the MixW switch its MixW button. Headless; starts rigctld.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/config_classes.h"
#include "config/dialog_values.h"
#include "config/k_cat.h"
#include "config/k_mixw.h"
#include "config/k_rotor.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/edit.h"
#include "platform/ipc/dde_server.h"
#include "platform/ipc/testing/dde_fixture.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "station/station_classes.h"
#include "station/testing/cat_settings.h"
#include "station/testing/rigctld_daemon.h"

namespace config {
namespace {

using qso::CALLINPUT;
using xbase::Symbol;
using xbase::Value;

// Each test opens the entry window from the shell's menu, drives one settings dialog through
// inDialog and then looks at the window that stayed open. The window is never reopened, so a
// changed button or field shows that the save itself reached it.
class StationLinksEntryTest : public qso::testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    station::registerStationClasses();
    registerConfigClasses();
    // Overwriting lets the copy succeed when an earlier test has already left the table in the
    // program folder.
    std::filesystem::copy_file(VELMAR_BUILD_RESOURCES "/TRANSCVR.DBF",
                               os::joinNative(os::programFolder(), "TRANSCVR.DBF"),
                               std::filesystem::copy_options::overwrite_existing);
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d = station::testing::withModeTexts(d);
    // With these links switched off at the start, the one a test chooses in its dialog is the one
    // that delivers.
    d.DEF_TRXMAN = d.DEF_HRD_DDE = d.DEF_RIGCTLD = d.DEF_COMRIG = false;
    d.DEF_CAT_NO_MODE_XFER = d.DEF_SMETER = false;
    d.DEF_CATOFFSET = 0;
    d.DEF_UQRG = 0;
  }
  void TearDown() override {
    // The rigctld test leaves its link running. It is stopped here while the shell still exists,
    // before the base class takes its fixture down.
    shell->STOPCAT();
    EntryWindowTest::TearDown();
  }

  CALLINPUT& openEntry() {
    EXPECT_TRUE(driver_.chooseMenuItem(*shell, Symbol("_CALLIN")));
    driver_.drain();
    auto* w = dynamic_cast<CALLINPUT*>(shell->GETCHILD(Symbol("CALLINPUT")));
    // ASSERT_NE returns without a value, which a function returning a reference cannot do, hence
    // EXPECT_NE.
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // The expectation is registered before the menu item is chosen, because the dialog is handled
  // while that choice runs. D has to be the class that className names, since the cast is
  // unchecked. A failed ASSERT in here leaves this helper but not the calling test.
  template <typename D>
  void inDialog(const char* event, const char* className, const std::function<void(D&)>& action) {
    driver_.expectDialog(Symbol(className), [&](gui::DialogWindow& w) {
      auto& d = static_cast<D&>(w);
      action(d);
      // An action that neither saves nor cancels would otherwise leave its dialog open.
      if (!d.ended()) d.close();
    });
    ASSERT_TRUE(driver_.chooseMenuItem(*shell, Symbol(event)));
    EXPECT_TRUE(driver_.expectationsMet());
    driver_.drain();
  }
  // Setting the value and telling the dialog are separate steps: buttonClick passes the box to the
  // dialog's own click handling, as pick does for a radio button.
  static void tick(gui::Window& dialog, gui::Window* box, bool on) {
    static_cast<gui::CheckBox*>(box)->setValue(Value(on));
    dialog.buttonClick(*box);
  }
  static void pick(gui::Window& dialog, gui::Window* radio) {
    static_cast<gui::RadioButton*>(radio)->press();
    dialog.buttonClick(*radio);
  }
  static bool enabled(CALLINPUT& w, const char* name) {
    gui::Window* control = gui::test::Driver::findChild(w, Symbol(name));
    // A control that is not found counts as disabled.
    return control && control->isEnabled();
  }
};

// The saved CAT settings start the rigctld link, whose poll brings the dummy rig's frequency
// and mode into the open window.
TEST_F(StationLinksEntryTest, SavingWithRigctldBringsItsReadingIntoTheEntryWindow) {
  station::testing::Daemon daemon;
  ASSERT_TRUE(daemon.ready());
  const int port = daemon.port();
  CALLINPUT& w = openEntry();
  inDialog<K_CAT>("_K_CAT", "K_CAT", [&](K_CAT& d) {
    tick(d, d.control("CATACTIVECB"), true);
    tick(d, d.control("RIGCTLDACTIVECB"), true);
    setEditText(d.control("RIGCTLDHOSTSLE"), "127.0.0.1");
    setEditText(d.control("RIGCTLDPORTSLE"), std::to_string(port));
    // A failed ASSERT leaves only this lambda; inDialog then closes the dialog unsaved and the
    // checks after it still run.
    ASSERT_TRUE(static_cast<gui::ComboBox*>(d.control("RIGCTLDPOLLBOX"))->selectText("2"));
    d.K_CAT_SAVE_PB();
    EXPECT_TRUE(d.ended());
  });
  EXPECT_TRUE(shell->ISCATACTIVE());
  EXPECT_EQ(settings::definitions().DEF_RIGCTLD_PORT, port);
  // The reading comes from another process, so the driver is moved on and the field read again
  // until the frequency shows or ten seconds have passed.
  driver_.waitUntil(
      [&] {
        driver_.advance(2000);
        return xbase::TRIM(w.QSO_QRG_VAR->currentText()) == "145.000";
      },
      std::chrono::seconds(10));
  // This comparison reports the text actually found if the wait ran out. The mode was not waited
  // for, so it has to arrive along with the frequency.
  EXPECT_EQ(xbase::TRIM(w.QSO_QRG_VAR->currentText()), "145.000");
  EXPECT_EQ(xbase::TRIM(w.QSO_MODE_VAR->currentText()), "FM");
}

// "No Rotor" greys the window's rotor buttons, any other choice enables them; MixW's switch
// does the same for its button.
TEST_F(StationLinksEntryTest, RotorAndMixwChoicesReachTheEntryWindowsButtons) {
  CALLINPUT& w = openEntry();
  // Going from no rotor to a rotor and back checks the change in both directions; for ROTOR1RB
  // `on` is true, for both ROTOR0RB rounds false.
  for (const char* radio : {"ROTOR0RB", "ROTOR1RB", "ROTOR0RB"}) {
    SCOPED_TRACE(radio);
    inDialog<K_ROTOR>("_K_ROTOR", "K_ROTOR", [&](K_ROTOR& d) {
      pick(d, d.control(radio));
      d.K_ROTOR_OKPB();
    });
    const bool on = std::string(radio) != "ROTOR0RB";
    EXPECT_EQ(enabled(w, "QSO_ROTOR_SHORT_PB"), on);
    EXPECT_EQ(enabled(w, "QSO_ROTOR_LONG_PB"), on);
  }
  for (bool on : {true, false}) {
    inDialog<K_MIXW>("_K_MIXW", "K_MIXW", [&](K_MIXW& d) {
      static_cast<gui::CheckBox*>(d.control("K_MIXW_GETDATA"))->setValue(Value(on));
      d.K_MIXW_OKPB();
    });
    EXPECT_EQ(enabled(w, "QSO_MIXW_PB"), on);
    // Expected in both rounds: the switch enables the button but starts no link.
    EXPECT_FALSE(w.ISMIXWRUNNING());
  }
}

// Switching MixW off ends the window's running link; switching it on starts none.
TEST_F(StationLinksEntryTest, SwitchingMixwOffEndsTheRunningLink) {
  // Declaration order matters: the peer's lambdas use `mixw` by reference, so `peer` is destroyed
  // first, then the server pointer, and the runtime folder last.
  ipc::testing::RuntimeFolder runtime;
  std::unique_ptr<ipc::DdeServer> mixw;
  ipc::testing::PeerThread peer(
      [&] {
        mixw = std::make_unique<ipc::DdeServer>("MIXW");
        mixw->addTopic("QSO");
      },
      [&] { mixw.reset(); });
  // Set before the window opens, so that the first save below leaves the switch as it was.
  settings::definitions().DEF_MIXW_ON = true;
  CALLINPUT& w = openEntry();
  driver_.run([&] { w.STARTMIXW("/nowhere/mixw.exe"); });
  ASSERT_TRUE(w.ISMIXWRUNNING());
  // Saving without a change must keep the link, which shows that the later end comes from the
  // switch and not from the save.
  inDialog<K_MIXW>("_K_MIXW", "K_MIXW", [&](K_MIXW& d) { d.K_MIXW_OKPB(); });
  EXPECT_TRUE(w.ISMIXWRUNNING());
  inDialog<K_MIXW>("_K_MIXW", "K_MIXW", [&](K_MIXW& d) {
    static_cast<gui::CheckBox*>(d.control("K_MIXW_GETDATA"))->setValue(Value(false));
    d.K_MIXW_OKPB();
  });
  EXPECT_FALSE(w.ISMIXWRUNNING());
  EXPECT_FALSE(enabled(w, "QSO_MIXW_PB"));
}

}  // namespace
}  // namespace config
