// The QSO entry window and the manual transceiver window as the shell opens them while CAT runs
// through a real rigctld (dummy rig) on loopback, waiting each time for the link's answers: both
// follow the rig on opening, at each poll, on CAT Read and on New; what the operator types stays
// until it is sent, and a frequency typed in the transceiver window reaches the rig on "Set QRG"
// and on Return.
#include <gtest/gtest.h>

#include "platform/net/line_client.h"
#include "platform/os/testing/time_scale.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "shell/winshell_cat.h"
#include "station/station_classes.h"
#include "station/testing/cat_settings.h"
#include "station/testing/rigctld_daemon.h"
#include "station/transceiver/transceiver.h"

namespace qso::testing {
namespace {

using namespace std::chrono_literals;

class RigFollowTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    ASSERT_TRUE(daemon.ready());
    station::registerStationClasses();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d = station::testing::withModeTexts(d);
    d.DEF_TRXMAN = d.DEF_HRD_DDE = false;
    d.DEF_RIGCTLD = true;
    d.DEF_RIGCTLD_HOST = "127.0.0.1";
    d.DEF_RIGCTLD_PORT = daemon.port();
    d.DEF_RIGCTLD_POLL = 2;
    d.DEF_UQRG = 0;
    d.DEF_CATOFFSET = 0;
    d.DEF_SMETER = d.DEF_CAT_NO_MODE_XFER = false;
    d.DEF_RVALUE = true;
    d.DEF_COMRIG = true;
    driver_.run([&] { shell->STARTCAT(); });
    ASSERT_TRUE(shell->ISCATACTIVE());
  }
  void TearDown() override {
    shell->STOPCAT();
    EntryWindowTest::TearDown();
  }

  // The daemon's answer to `command`, as another program on it would see it. Asked again when
  // the daemon drops the connection unanswered, as rigctld now and then does to a client that
  // has just come (every command asked here may be given twice).
  std::string ask(const std::string& command) {
    std::string answer = "no daemon";
    for (int attempt = 0; attempt < 10 && answer.rfind("no ", 0) == 0; ++attempt) {
      net::LineClient client;
      const auto wait = os::testing::scaled(2s);
      if (!client.connect("127.0.0.1", daemon.port(), wait) || !client.send(command)) continue;
      answer = client.readLine(wait).value_or("no answer");
    }
    return answer;
  }
  CALLINPUT& openEntry() {
    driver_.run([&] { xbase::send(*shell, Symbol("_CALLIN")); });
    settle();
    auto* w = dynamic_cast<CALLINPUT*>(shell->GETCHILD(Symbol("CALLINPUT")));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  station::transceiver::TRANSCEIVER& openTransceiver() {
    driver_.run([&] { shell->_TRANSCEIVERCONTROL(); });
    settle();
    auto* w =
        dynamic_cast<station::transceiver::TRANSCEIVER*>(shell->GETCHILD(Symbol("TRANSCEIVER")));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  void poll() {
    driver_.run([&] { driver_.advance(2000); });
    settle();
  }
  // What the link was asked has reached the rig and the windows.
  void settle() {
    driver_.waitUntil([&] { return station::testing::settled(shell->ORIGCTLD()); }, 10s);
  }
  static std::string text(const gui::Edit* field) {
    std::string t = field->currentText();
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }

  station::testing::Daemon daemon;
};

TEST_F(RigFollowTest, TheEntryWindowFollowsTheRigButNotWhileTheOperatorTypes) {
  ASSERT_EQ(ask("F 14074000"), "RPRT 0");
  ASSERT_EQ(ask("M USB 0"), "RPRT 0");
  CALLINPUT& w = openEntry();
  // Opening reads the rig.
  EXPECT_EQ(text(w.QSO_QRG_VAR), "14.074");
  EXPECT_EQ(text(w.QSO_MODE_VAR), "USB");
  EXPECT_EQ(focused(), w.QSO_CALL_VAR);

  // Each poll while nothing is typed.
  ASSERT_EQ(ask("F 7030000"), "RPRT 0");
  ASSERT_EQ(ask("M CW 0"), "RPRT 0");
  poll();
  EXPECT_EQ(text(w.QSO_QRG_VAR), "7.030");
  EXPECT_EQ(text(w.QSO_MODE_VAR), "CW");

  // A frequency being typed is kept from the poll; the mode field still follows.
  w.QSO_QRG_VAR->setFocus();
  w.QSO_QRG_VAR->setSelection({0, w.QSO_QRG_VAR->textLength()});
  ASSERT_TRUE(driver_.typeKeys("21.0"));
  ASSERT_EQ(ask("M LSB 0"), "RPRT 0");
  poll();
  EXPECT_EQ(text(w.QSO_QRG_VAR), "21.0");
  EXPECT_EQ(text(w.QSO_MODE_VAR), "LSB");
  // "CAT Read" is asked for: the rig's values replace the typing.
  driver_.run([&] { w.QSOREADCAT_CLICK(); });
  settle();
  EXPECT_EQ(text(w.QSO_QRG_VAR), "7.030");

  // New starts the next contact on the rig's frequency and mode.
  ASSERT_EQ(ask("F 28480000"), "RPRT 0");
  ASSERT_EQ(ask("M USB 0"), "RPRT 0");
  driver_.run([&] { w.QSO_NEU_PB_CLICK(); });
  settle();
  EXPECT_EQ(text(w.QSO_QRG_VAR), "28.480");
  EXPECT_EQ(text(w.QSO_MODE_VAR), "USB");
}

TEST_F(RigFollowTest, AFrequencyTypedInTheTransceiverWindowReachesTheRig) {
  ASSERT_EQ(ask("F 14074000"), "RPRT 0");
  station::transceiver::TRANSCEIVER& w = openTransceiver();
  EXPECT_EQ(text(w.QRG_SLE), "0014.07400");

  // The field's fixed form typed over from its start, or megahertz with a point typed into the
  // emptied field (all of it selected, as the first digit then empties it).
  struct Case {
    const char* what;
    const char* typed;
    bool emptied;
    const char* shown;
    const char* hz;
    bool byReturn;
  };
  for (const Case& c : {Case{"Set QRG", "0021074", false, "0021.07400", "21074000", false},
                        Case{"Return", "0003573", false, "0003.57300", "3573000", true},
                        Case{"a point", "3.525", true, "   3.52500", "3525000", false},
                        Case{"a point by Return", "14.074", true, "  14.07400", "14074000", true},
                        Case{"a point, 10 Hz", "7.0255", true, "   7.02550", "7025500", false},
                        Case{"a decimal comma", "5,3515", true, "   5.35150", "5351500", true}}) {
    SCOPED_TRACE(c.what);
    w.QRG_SLE->setSelection({0, c.emptied ? w.QRG_SLE->textLength() : 0});
    ASSERT_TRUE(driver_.typeKeys(c.typed));
    // The poll on the way keeps what was typed.
    poll();
    EXPECT_EQ(w.QRG_SLE->currentText(), c.shown);
    if (c.byReturn)
      ASSERT_TRUE(driver_.pressKey(gui::VK_RETURN));
    else
      ASSERT_TRUE(driver_.click(*w.PB_SETQRG_BUTTON, {4, 4}));
    settle();
    EXPECT_EQ(ask("f"), c.hz);
    EXPECT_EQ(gui::focusWindow(), w.QRG_SLE);
  }

  // Sent: the window follows the rig again.
  ASSERT_EQ(ask("F 7074000"), "RPRT 0");
  poll();
  EXPECT_EQ(text(w.QRG_SLE), "0007.07400");
}

// A configuration that names the rig at the daemon holds no mode translations: a mode button
// still shows its mode, sets the rig to it, and the next poll keeps it.
TEST_F(RigFollowTest, AModeClickedInTheTransceiverWindowSetsTheRig) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  for (std::string* text : {&d.DEF_ULSB, &d.DEF_UUSB, &d.DEF_UCW, &d.DEF_URTTY, &d.DEF_UFM,
                            &d.DEF_UAM, &d.DEF_UFSK, &d.DEF_UPKT})
    *text = std::string(8, ' ');
  ASSERT_EQ(ask("F 14074000"), "RPRT 0");
  ASSERT_EQ(ask("M USB 0"), "RPRT 0");
  station::transceiver::TRANSCEIVER& w = openTransceiver();
  EXPECT_EQ(w.MODETEXT->caption(), "USB");

  struct Case {
    const char* button;
    const char* mode;
  };
  for (const Case& c : {Case{"RB_CW", "CW"}, Case{"RB_AM", "AM"}, Case{"RB_RTTY", "RTTY"},
                        Case{"RB_FM", "FM"}, Case{"RB_LSB", "LSB"}}) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(driver_.click(*w.layout().control(Symbol(c.button)), {4, 4}));
    settle();
    EXPECT_EQ(ask("m"), c.mode);
    EXPECT_EQ(w.MODETEXT->caption(), c.mode);
    poll();
    EXPECT_EQ(w.MODETEXT->caption(), c.mode);
    EXPECT_TRUE(dynamic_cast<gui::RadioButton*>(w.layout().control(Symbol(c.button)))->checked());
    EXPECT_EQ(gui::focusWindow(), w.QRG_SLE);
  }
}

// Both windows open while the rig is polled: each reading leaves the focus where the operator
// types, in the entry window as in the transceiver window, and neither window's field loses a key.
TEST_F(RigFollowTest, ThePollLeavesTheFocusInTheWindowTheOperatorTypesIn) {
  ASSERT_EQ(ask("F 14074000"), "RPRT 0");
  ASSERT_EQ(ask("M USB 0"), "RPRT 0");
  CALLINPUT& entry = openEntry();
  station::transceiver::TRANSCEIVER& manual = openTransceiver();

  entry.QSO_CALL_VAR->setFocus();
  ASSERT_TRUE(driver_.typeKeys("DL1"));
  poll();
  EXPECT_EQ(focused(), entry.QSO_CALL_VAR);
  ASSERT_TRUE(driver_.typeKeys("ABC"));
  EXPECT_EQ(text(entry.QSO_CALL_VAR), "DL1ABC");

  manual.QRG_SLE->setFocus();
  manual.QRG_SLE->setSelection({0, 0});
  ASSERT_TRUE(driver_.typeKeys("0007"));
  poll();
  EXPECT_EQ(focused(), manual.QRG_SLE);
  ASSERT_TRUE(driver_.typeKeys("030"));
  EXPECT_EQ(manual.QRG_SLE->currentText(), "0007.03000");
  EXPECT_EQ(text(entry.QSO_CALL_VAR), "DL1ABC");
}

}  // namespace
}  // namespace qso::testing
