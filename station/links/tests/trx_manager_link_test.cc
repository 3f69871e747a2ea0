// The TRX-Manager link on the automation stand-in with a fake rig object: connecting and its
// boxes, what a reading gives the windows, the mode codes sent, the report, the poll tick and
// the end of the link.
#include "station/links/trx_manager_link.h"

#include <gtest/gtest.h>

#include "platform/ipc/testing/dde_fixture.h"
#include "platform/ipc/testing/fake_programs.h"
#include "station/links/tests/link_fixture.h"

namespace station::links {
namespace {

using gui::test::BoxMatch;
using station::testing::deliveries;
using xbase::Symbol;
using xbase::Value;
using Lines = std::vector<std::string>;

// The connector only has to be made; the rig object answers.
class FakeConnector : public ipc::AutomationObject {
 public:
  Value get(std::string_view) override { return {}; }
  void put(std::string_view, const Value&) override {}
  Value call(std::string_view, std::vector<Value>&) override { return {}; }
};

class TrxManagerLinkTest : public testing::LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    registerTrxManagerClass();
    settings::definitions().DEF_TRXMAN = true;
  }
  void installRig() {
    connector_ = std::make_unique<ipc::ProgIdRegistration>(
        "FTLink.FTConnector", [] { return std::make_unique<FakeConnector>(); });
    rigProgram_ = std::make_unique<ipc::ProgIdRegistration>("FTLink.FTMan", [this] {
      auto made = std::make_unique<ipc::testing::FakeRig>(script);
      rig = made.get();
      return made;
    });
  }
  // The shell's start of CAT with TRX-Manager; the link, null when none was kept.
  TRXMANAGEROLE* startCat() {
    settings::definitions().DEF_COMRIG = true;
    driver.run([&] { shell->STARTCAT(); });
    return dynamic_cast<TRXMANAGEROLE*>(shell::catLinkOf(shell->OTRXMAN()));
  }
  TRXMANAGEROLE& connected() {
    installRig();
    TRXMANAGEROLE* link = startCat();
    EXPECT_NE(link, nullptr);
    registerWindows(*link);
    return *link;
  }
  std::vector<std::string> rigCalls() const { return rig->calls(); }

  ipc::testing::RuntimeFolder runtime;
  ipc::testing::FakeRigScript script;
  ipc::testing::FakeRig* rig = nullptr;

 private:
  std::unique_ptr<ipc::ProgIdRegistration> connector_, rigProgram_;
};

TEST_F(TrxManagerLinkTest, WithoutTheProgramCatGoesOffAfterOneBox) {
  driver.expectMessageBox(BoxMatch{"Error", "TRX-Manager not found!"});
  EXPECT_EQ(startCat(), nullptr);
  EXPECT_FALSE(shell->ISCATACTIVE());
  EXPECT_FALSE(settings::definitions().DEF_COMRIG);
  EXPECT_TRUE(driver.expectationsMet());

  settings::definitions().DEF_LANGUAGE = 1;
  driver.expectMessageBox(BoxMatch{"Error", "TRX-Manager wurde nicht gefunden!"});
  EXPECT_EQ(startCat(), nullptr);
}

TEST_F(TrxManagerLinkTest, AProgramNotRunningOrIconisedIsToldAndTheLinkStays) {
  installRig();
  script.cat = 0;
  driver.expectMessageBox(
      BoxMatch{"TrxManager", "TRX-Manager not running!\r\nPlease start TRX-Manager now..."});
  ASSERT_NE(startCat(), nullptr);
  EXPECT_TRUE(shell->ISCATACTIVE());
  script.cat = 1;
  driver.expectMessageBox(BoxMatch{
      "TrxManager", "TRX-Manager running as Icon!\r\nPlease change the Icon to a window!"});
  ASSERT_NE(startCat(), nullptr);
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(TrxManagerLinkTest, AReadingReachesTheManualWindowFirstThenTheEntryWindow) {
  TRXMANAGEROLE& link = connected();
  driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  EXPECT_EQ(deliveries(), (Lines{
                              "CATTESTMANUAL PUTMODEVALUE 2",
                              "CATTESTENTRY GETCUREDITFIELD",
                              "CATTESTENTRY PUTMODEVALUE \"USB     \"",
                              "CATTESTMANUAL PUTQRGVALUE \"0014.07457\"",
                              "CATTESTENTRY GETCUREDITFIELD",
                              "CATTESTENTRY PUTQRGVALUE \"14.074          \" .F.",
                              "page CALC_PWR",
                              "CATTESTENTRY GETCUREDITFIELD",
                              "CATTESTENTRY PUTSMETERVALUE \"59     \"",
                          }));
  EXPECT_EQ(rigCalls(), (Lines{"get CAT", "get Mode", "get Freq", "get SMeter"}));

  // Six decimals kept; no frequency above 0, nothing delivered.
  settings::definitions().DEF_UQRG = 3;
  EXPECT_EQ(trxManagerQrg(14.0745678, settings::definitions()).entry, "14.074568");
  deliveries().clear();
  script.freq = 0;
  rig = nullptr;
  link.DESTROYTRX();
  link.READQRGFROMRIG();
  EXPECT_EQ(deliveries(), Lines{});
}

TEST_F(TrxManagerLinkTest, ModeCodesGiveTheConfiguredTextOfTheirFamily) {
  script.mode = 3;
  TRXMANAGEROLE& link = connected();
  link.removeTransceiver();
  deliveries().clear();
  link.READMODEFROMRIG();
  EXPECT_EQ(settings::definitions().DEF_VMODE, 3);
  EXPECT_EQ(deliveries(),
            (Lines{"CATTESTENTRY GETCUREDITFIELD", "CATTESTENTRY PUTMODEVALUE \"CW      \""}));
  EXPECT_EQ(trxManagerMode(12), std::nullopt);
  EXPECT_EQ(trxManagerMode(10), cat::CatMode::kPkt);
  EXPECT_EQ(trxManagerMode(9), cat::CatMode::kRtty);
  EXPECT_EQ(trxManagerMode(5), cat::CatMode::kAm);
}

TEST_F(TrxManagerLinkTest, AnUnknownModeCodeGivesAnEmptyTextAndKeepsTheCode) {
  script.mode = 12;
  TRXMANAGEROLE& link = connected();
  settings::definitions().DEF_VMODE = 5;
  deliveries().clear();
  link.READMODEFROMRIG();
  EXPECT_EQ(settings::definitions().DEF_VMODE, 5);
  EXPECT_EQ(deliveries(), (Lines{"CATTESTMANUAL PUTMODEVALUE 5", "CATTESTENTRY GETCUREDITFIELD",
                                 "CATTESTENTRY PUTMODEVALUE \"\""}));
}

TEST_F(TrxManagerLinkTest, ModeTextsBecomeTheProgramsCodesAndUnknownTextsSendNothing) {
  struct Case {
    const char* mode;
    const char* qrg;
    std::optional<int> code;
  };
  const Case cases[] = {
      {"SSB", "7.050", 0},  {"SSB", "14.200", 1},  {"J3E", "7.050", 0},
      {"J3E", "14.200", 1}, {"LSB", "14.2", 0},    {"USB", "3.7", 1},
      {"CW      ", "7", 2}, {"A1A", "7", 2},       {"AM", "7", 4},
      {"FM", "145", 6},     {"RTTY    ", "14", 8}, {"PSK31", "14", std::nullopt},
      {"SSB", "5.3575", 1},  // 60 m: the upper sideband
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(trxManagerModeCode(c.mode, c.qrg), c.code);
  }
  TRXMANAGEROLE& link = connected();
  link.sendMode(Value("SSB"), Value("7.050"));
  link.sendMode(Value("PSK31"), Value("14.070"));
  link.sendMode(Value("SSB"), Value("14.200"));
  EXPECT_EQ(rigCalls(), (Lines{"get CAT", "get AutoMode", "call SetMode 0", "get AutoMode",
                               "get AutoMode", "call SetMode 1"}));
}

TEST_F(TrxManagerLinkTest, WithAutoModeTheProgramChoosesTheModeAfterAFrequency) {
  script.autoMode = 1;
  TRXMANAGEROLE& link = connected();
  deliveries().clear();
  shell->PUTCATSENDMODE(Value("CW"), Value("7.0"));
  shell->PUTCATSENDQRG(Value("7.0305"));
  EXPECT_EQ(rigCalls(),
            (Lines{"get CAT", "get AutoMode", "call SetFreq 7.0305", "get AutoMode", "get Mode"}));
  EXPECT_EQ(deliveries().front(), "CATTESTMANUAL PUTMODEVALUE 2");
  (void)link;
}

TEST_F(TrxManagerLinkTest, TheReportScalesTheSMeterToS9At127) {
  struct Case {
    int s;
    const char* mode;
    const char* report;
  };
  const Case cases[] = {{100, "USB     ", "57     "},
                        {127, "CW      ", "599    "},
                        {128, "CW      ", "599+0  "},
                        {255, "USB     ", "59+60  "},
                        {0, "USB     ", "50     "}};
  auto d = settings::definitions();
  for (const Case& c : cases) EXPECT_EQ(trxManagerReport(c.s, c.mode, d), c.report) << c.s;
  d.DEF_QSONR = true;
  EXPECT_EQ(trxManagerReport(255, "USB     ", d), "59     ");
}

// Through the automation program only CW and RTTY reports carry the tone digit: a packet or FSK
// QSO gets the readability and strength alone.
TEST_F(TrxManagerLinkTest, OnlyCwAndRttyReportsCarryTheToneDigit) {
  const std::pair<const char*, const char*> cases[] = {{"CW      ", "599+30 "},
                                                       {"RTTY    ", "599+30 "},
                                                       {"PKT     ", "59+30  "},
                                                       {"FSK     ", "59+30  "},
                                                       {"USB     ", "59+30  "}};
  const auto& d = settings::definitions();
  for (auto [mode, report] : cases) EXPECT_EQ(trxManagerReport(191, mode, d), report) << mode;
}

TEST_F(TrxManagerLinkTest, ATickReadsModeThenFrequencyAndNothingOnceDestroyed) {
  settings::definitions().DEF_TRXPOLL = 2;
  TRXMANAGEROLE& link = connected();
  shell->setTransceiverActive(true);
  shell->PUTCATSTARTTIMER();
  shell->PUTCATTIMERVALUE(2000);
  ASSERT_TRUE(link.timer()->running());
  driver.advance(2000);
  EXPECT_EQ(rigCalls(), (Lines{"get CAT", "get Mode", "get Freq"}));
  EXPECT_TRUE(link.timer()->running());
  // Without force the timer runs on while a window that needs it is open.
  shell->PUTCATSTOPTIMER(false);
  EXPECT_TRUE(link.timer()->running());

  link.DESTROYTRX();
  rig = nullptr;
  deliveries().clear();
  driver.advance(2000);
  EXPECT_EQ(deliveries(), Lines{});
  EXPECT_TRUE(link.timer()->running());
  shell->setTransceiverActive(false);
  shell->PUTCATSTOPTIMER(false);
  EXPECT_FALSE(link.timer()->running());
}

}  // namespace
}  // namespace station::links
