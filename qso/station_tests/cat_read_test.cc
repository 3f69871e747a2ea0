// CAT through the whole program: the shell's serial controller reads a simulated CI-V
// transceiver on a pseudo-terminal for the real QSO entry window, which the operator drives
// with its CAT Read button; the manual transceiver window is a recording stand-in.
#include <gtest/gtest.h>

#include "platform/os/testing/time_scale.h"
#include "platform/xbase/class_registry.h"
#include "qso/entry/tests/entry_station_peers.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/qso_data_page.h"
#include "shell/winshell_cat.h"
#include "station/station_classes.h"
#include "station/testing/cat_settings.h"
#include "station/testing/cat_test_clock.h"
#include "station/testing/recording_windows.h"
#include "station/testing/simulated_icom.h"

namespace qso::testing {
namespace {

using station::testing::deliveries;
using Lines = std::vector<std::string>;

class CatReadTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    station::registerStationClasses();
    station::testing::registerRecordingWindow("TRANSCEIVER");
    deliveries().clear();
    ASSERT_TRUE(rig.valid());
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d = station::testing::withModeTexts(d);
    d.DEF_TRXMAN = d.DEF_HRD_DDE = false;
    d.DEF_CPNY = "ICOM";
    d.DEF_ADDR = 0x5C;
    d.DEF_COM1 = rig.portPath();
    d.DEF_BAUD1 = 9600;
    d.DEF_DBIT1 = 8;
    d.DEF_UQRG = 0;
    d.DEF_CATOFFSET = 0;
    d.DEF_CATMODE = d.DEF_CAT_NO_MODE_XFER = d.DEF_RVALUE = false;
    d.DEF_SMETER = true;
    d.DEF_SM9 = 100;
    d.DEF_SM60 = 220;
    // The power follows the station list, which is empty: the default power shows CALC_PWR ran.
    d.DEF_STN = true;
    d.DEF_TX_ANT_SEL = false;
    d.DEF_VPWR = "750 ";
  }
  void TearDown() override {
    shell->STOPCAT();
    EntryWindowTest::TearDown();
    xbase::forgetClass(Symbol("TRANSCEIVER"));
  }
  // Runs `f` with every pause of the link's thread on a test clock; the transceiver answers
  // at each.
  void onTestClock(const std::function<void()>& f) {
    station::testing::CatTestClock waits([&](std::uint32_t ms) { rig.serve(ms == 300); });
    f();
    EXPECT_TRUE(station::testing::settleCat(
        shell->OCAT(), [&] { driver_.drain(); },
        os::testing::deadlineIn(std::chrono::seconds(20))));
  }
  // CAT running with the entry window attached, whose station list holds one entry "HF" for
  // 1.8 to 30 MHz at 100 W; null when CAT did not start or the page is missing.
  CALLINPUT* openWithHfStation() {
    settings::definitions().DEF_COMRIG = true;
    shell->STARTCAT();
    if (!shell->ISCATACTIVE()) return nullptr;
    CALLINPUT& w = open();
    auto* page = dynamic_cast<TABQSOIN*>(w.tabPage(1));
    if (!page) return nullptr;
    page->refs.RIG_LIST = xbase::Array{
        xbase::Value(xbase::Array{Value("HF  "), Value("1.8"), Value("30"), Value("100 ")})};
    if (auto* link = shell::catLinkOf(shell->OCAT())) link->putCallInput(&w);
    return &w;
  }
  static std::string text(const gui::Edit* field) {
    std::string t = field->currentText();
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }

  station::testing::SimulatedIcom rig;
  ipc::testing::RuntimeFolder runtime;
};

TEST_F(CatReadTest, CatReadFillsTheEntryWindowAndTheManualWindowFromAnIcom) {
  shell->CREATEQSXER();
  settings::definitions().DEF_COMRIG = true;
  shell->STARTCAT();
  ASSERT_TRUE(shell->ISCATACTIVE());
  onTestClock([&] { shell->_TRANSCEIVERCONTROL(); });
  CALLINPUT& w = open();
  if (auto* link = shell::catLinkOf(shell->OCAT())) link->putCallInput(&w);
  AdviseClient other("VELMAR4WIN", "VELMAR_DATA", {"FREQUENCY", "MODE"});
  ASSERT_TRUE(other.linked());
  w.QSO_NAME_VAR->setFocus();
  driver_.drain();
  rig.clearFrames();
  deliveries().clear();

  onTestClock([&] { ASSERT_TRUE(driver_.click(*w.QSOREADCAT, {4, 4})); });
  driver_.drain();
  EXPECT_EQ(rig.frames(),
            (Lines{"FE FE 5C E0 04 FD", "FE FE 5C E0 03 FD", "FE FE 5C E0 15 02 FD"}));
  EXPECT_EQ(text(w.QSO_QRG_VAR), "14.074");
  EXPECT_EQ(text(w.QSO_MODE_VAR), "USB");
  EXPECT_EQ(text(w.QSO_GRPT_VAR), "59+10");
  EXPECT_EQ(dynamic_cast<TABQSOIN*>(w.tabPage(1))->GET_NBAND(), 20);
  EXPECT_EQ(text(w.QSO_PWR_VAR), "750");
  EXPECT_EQ(gui::focusWindow(), w.QSO_NAME_VAR);
  EXPECT_EQ(deliveries(),
            (Lines{"TRANSCEIVER PUTMODEVALUE 2", "TRANSCEIVER PUTQRGVALUE \"0014.07400\""}));
  EXPECT_EQ(other.log.await(2, os::testing::scaled(std::chrono::seconds(2))),
            (Lines{"MODE=USB", "FREQUENCY=14.074"}));
}

// The operator logs another power than the station's (QRP for one contact): the rig's further
// readings keep it, as a frequency typed does; the station's power came with the first.
TEST_F(CatReadTest, APowerTypedByTheOperatorStaysAtTheRigsReadings) {
  CALLINPUT* opened = openWithHfStation();
  ASSERT_NE(opened, nullptr);
  CALLINPUT& w = *opened;
  w.QSO_NAME_VAR->setFocus();
  auto read = [&] {
    onTestClock([&] { ASSERT_TRUE(driver_.click(*w.QSOREADCAT, {4, 4})); });
    driver_.drain();
  };
  read();
  EXPECT_EQ(text(w.QSO_PWR_VAR), "100");
  w.QSO_PWR_VAR->setFocus();
  w.QSO_PWR_VAR->setSelection({0, w.QSO_PWR_VAR->textLength()});
  ASSERT_TRUE(driver_.typeKeys("5"));
  w.QSO_NAME_VAR->setFocus();
  driver_.drain();
  read();
  EXPECT_EQ(text(w.QSO_PWR_VAR), "5");
  EXPECT_EQ(text(w.QSO_QRG_VAR), "14.074");
}

// The rig keeps sending while the operator picks another station for this contact or replaces
// the power Tab selected: the station and power the readings bring pass the field in the
// operator's hands, which a field not being edited still takes.
TEST_F(CatReadTest, TheStationAndPowerBeingEditedKeepTheirTypingAtTheRigsReadings) {
  settings::definitions().DEF_RVALUE = true;
  CALLINPUT* opened = openWithHfStation();
  ASSERT_NE(opened, nullptr);
  CALLINPUT& w = *opened;
  using station::testing::SimulatedIcom;
  int khz = 7030;
  auto reading = [&] {
    ++khz;
    rig.send(rig.frame(std::string(1, '\0') + SimulatedIcom::bcd(khz * 1000), 0x00));
    const std::string shown = "7.0" + std::to_string(khz % 100);
    driver_.waitUntil([&] { return text(w.QSO_QRG_VAR) == shown; }, std::chrono::seconds(2));
    ASSERT_EQ(text(w.QSO_QRG_VAR), shown);
  };
  w.QSO_NAME_VAR->setFocus();
  reading();
  EXPECT_EQ(text(w.QSO_RIG_VAR), "HF");

  for (gui::Edit* field : {w.QSO_RIG_VAR, w.QSO_PWR_VAR}) {
    SCOPED_TRACE(field == w.QSO_RIG_VAR ? "station" : "power");
    field->setFocus();
    field->setSelection({0, field->textLength()});  // as Tab leaves it
    reading();
    ASSERT_TRUE(driver_.typeKeys("5"));
    reading();
    ASSERT_TRUE(driver_.typeKeys("0"));
    EXPECT_EQ(text(field), "50");
    EXPECT_EQ(focused(), field);
  }
  w.QSO_NAME_VAR->setFocus();
  reading();
  EXPECT_EQ(text(w.QSO_PWR_VAR), "50");  // a typed power stays
}

TEST_F(CatReadTest, ATransceiverTurnedByHandReachesTheEntryWindowWithReadAutoOn) {
  settings::definitions().DEF_RVALUE = true;
  settings::definitions().DEF_COMRIG = true;
  shell->STARTCAT();
  ASSERT_TRUE(shell->ISCATACTIVE());
  CALLINPUT& w = open();
  if (auto* link = shell::catLinkOf(shell->OCAT())) link->putCallInput(&w);
  w.QSO_NAME_VAR->setFocus();
  driver_.drain();
  using station::testing::SimulatedIcom;
  rig.send(rig.frame(std::string(1, '\x01') + '\x03', 0x00));
  rig.send(rig.frame(std::string(1, '\0') + SimulatedIcom::bcd(7'035'000), 0x00));
  driver_.waitUntil([&] { return text(w.QSO_QRG_VAR) == "7.035"; }, std::chrono::seconds(2));
  EXPECT_EQ(text(w.QSO_MODE_VAR), "CW");
  EXPECT_EQ(dynamic_cast<TABQSOIN*>(w.tabPage(1))->GET_NBAND(), 40);
  EXPECT_EQ(gui::focusWindow(), w.QSO_NAME_VAR);
}

}  // namespace
}  // namespace qso::testing
