// What the rig-program links read reaches the real QSO entry window and, through it, the
// frequency/mode server VELMAR4WIN, trimmed: a running rigctld, TRX-Manager on the automation
// stand-in and values Ham Radio Deluxe sends.
#include <gtest/gtest.h>

#include "platform/ipc/automation.h"
#include "platform/ipc/testing/fake_programs.h"
#include "platform/os/testing/time_scale.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/tests/entry_station_peers.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "shell/winshell_cat.h"
#include "station/station_classes.h"
#include "station/testing/cat_settings.h"
#include "station/testing/rigctld_daemon.h"

namespace qso::testing {
namespace {

using Lines = std::vector<std::string>;

// Each test switches on one link, starts CAT through startWithEntry, subscribes a client to the
// server, triggers one reading and then compares the window's fields with what the client logged.
class RigLinksTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    station::registerStationClasses();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d = station::testing::withModeTexts(d);
    // All three links start switched off, so a test that enables one knows its values can have
    // come from no other.
    d.DEF_TRXMAN = d.DEF_HRD_DDE = d.DEF_RIGCTLD = false;
    d.DEF_UQRG = 0;
    d.DEF_CATOFFSET = 0;
    d.DEF_SMETER = false;
    d.DEF_CAT_NO_MODE_XFER = false;
    shell->CREATEQSXER();
  }
  void TearDown() override {
    shell->STOPCAT();
    EntryWindowTest::TearDown();
  }
  // CAT started with the settings made; the entry window registered with the link.
  CALLINPUT& startWithEntry(const xbase::Value& (shell::WINSHELL::*slot)() const) {
    // The slot is a pointer to the shell's getter for one link. It is called only after STARTCAT,
    // so it yields the link of the run just started. Without a link the registration is skipped,
    // and the test's field checks have to show it.
    settings::definitions().DEF_COMRIG = true;
    driver_.run([&] { shell->STARTCAT(); });
    EXPECT_TRUE(shell->ISCATACTIVE());
    CALLINPUT& w = open();
    if (auto* link = shell::catLinkOf(((*shell).*slot)())) link->putCallInput(&w);
    return w;
  }
  static std::string text(const gui::Edit* field) {
    std::string t = field->currentText();
    // For an all-blank field find_last_not_of gives npos, and adding 1 wraps to 0, so the result
    // is an empty string.
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }

  ipc::testing::RuntimeFolder runtime;
};

TEST_F(RigLinksTest, ARigctldReadingReachesTheEntryWindowAndTheServer) {
  station::testing::Daemon daemon;
  ASSERT_TRUE(daemon.ready());
  auto& d = settings::definitions();
  d.DEF_RIGCTLD = true;
  d.DEF_RIGCTLD_HOST = "127.0.0.1";
  d.DEF_RIGCTLD_PORT = daemon.port();
  d.DEF_RIGCTLD_POLL = 0;
  CALLINPUT& w = startWithEntry(&shell::WINSHELL::ORIGCTLD);
  // The client must be subscribed before the reading is triggered, as its log is expected to hold
  // both changes.
  AdviseClient other("VELMAR4WIN", "VELMAR_DATA", {"FREQUENCY", "MODE"});
  ASSERT_TRUE(other.linked());
  // The mode passed in is USB while the rig reports FM, so the FM expected below can only come
  // from the rig's answer.
  driver_.run([&] { shell->PUTCATREADCMD(xbase::Value("USB     ")); });
  // The daemon answers over a socket, so the fields may be checked only once the link has settled.
  driver_.waitUntil([&] { return station::testing::settled(shell->ORIGCTLD()); },
                    std::chrono::seconds(10));
  EXPECT_EQ(text(w.QSO_QRG_VAR), "145.000");
  EXPECT_EQ(text(w.QSO_MODE_VAR), "FM");
  EXPECT_EQ(other.log.await(2, os::testing::scaled(std::chrono::seconds(2))),
            (Lines{"MODE=FM", "FREQUENCY=145.000"}));
}

TEST_F(RigLinksTest, ATrxManagerReadingReachesTheEntryWindowAndTheServer) {
  // Both names are registered before CAT starts, and each factory call makes a separate rig
  // object.
  ipc::ProgIdRegistration connector("FTLink.FTConnector",
                                    [] { return std::make_unique<ipc::testing::FakeRig>(); });
  ipc::ProgIdRegistration rig("FTLink.FTMan",
                              [] { return std::make_unique<ipc::testing::FakeRig>(); });
  settings::definitions().DEF_TRXMAN = true;
  CALLINPUT& w = startWithEntry(&shell::WINSHELL::OTRXMAN);
  AdviseClient other("VELMAR4WIN", "VELMAR_DATA", {"FREQUENCY", "MODE"});
  ASSERT_TRUE(other.linked());
  driver_.run([&] { shell->PUTCATREADCMD(xbase::Value("USB     ")); });
  EXPECT_EQ(text(w.QSO_QRG_VAR), "14.074");
  EXPECT_EQ(text(w.QSO_MODE_VAR), "USB");
  EXPECT_EQ(other.log.await(2, os::testing::scaled(std::chrono::seconds(2))),
            (Lines{"MODE=USB", "FREQUENCY=14.074"}));
}

TEST_F(RigLinksTest, HamRadioDeluxeValuesReachTheEntryWindowAndTheServer) {
  // Its service is served, so the link needs no program start.
  std::unique_ptr<ipc::DdeServer> hrd;
  // hrd is declared before the peer and so outlives it, which the callbacks need because they hold
  // it by reference.
  ipc::testing::PeerThread peer(
      [&] {
        hrd = std::make_unique<ipc::DdeServer>("HRD_RADIO_000");
        hrd->addTopic("HRD_CAT");
      },
      [&] { hrd.reset(); });
  settings::definitions().DEF_HRD_DDE = true;
  CALLINPUT& w = startWithEntry(&shell::WINSHELL::OHRD);
  AdviseClient other("VELMAR4WIN", "VELMAR_DATA", {"FREQUENCY", "MODE"});
  ASSERT_TRUE(other.linked());
  auto* link = shell->OHRD().objectAs<xbase::Object>();
  ASSERT_NE(link, nullptr);
  driver_.run([&] {
    // The values go straight to the link as topic, item and value, mode first; the client's log is
    // expected in the same order.
    xbase::send(*link, xbase::Symbol("DATAUPDATE"),
                {xbase::Value("HRD_CAT"), xbase::Value("HRD_MODE"), xbase::Value("CW")});
    xbase::send(*link, xbase::Symbol("DATAUPDATE"),
                {xbase::Value("HRD_CAT"), xbase::Value("HRD_HERTZ"), xbase::Value("7030500")});
  });
  // 7030500 Hz is 7.0305 MHz; the field keeps three decimals and drops the last 500 Hz instead of
  // showing 7.031.
  EXPECT_EQ(text(w.QSO_QRG_VAR), "7.030");
  EXPECT_EQ(text(w.QSO_MODE_VAR), "CW");
  EXPECT_EQ(other.log.await(2, os::testing::scaled(std::chrono::seconds(2))),
            (Lines{"MODE=CW", "FREQUENCY=7.030"}));
}

}  // namespace
}  // namespace qso::testing
