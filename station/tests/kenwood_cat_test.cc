// The Kenwood family through the shell's CAT link against a simulated Kenwood transceiver:
// the information read, the S-meter, frequency and mode setting, auto-information and the
// answers the transceiver sends by itself. Every pause runs on the test clock.
#include <gtest/gtest.h>

#include "platform/xbase/settings.h"
#include "station/testing/simulated_kenwood.h"
#include "station/tests/cat_shell_fixture.h"

namespace station::cat {
namespace {

using testing::deliveries;
using testing::SimulatedKenwood;
using xbase::Symbol;
using xbase::Value;

// Fixture for the Kenwood family, where the settings take a model number in the place of the CI-V
// address. The member transceiver is a model 480; tests for other models make their own and pass
// it to start().
class KenwoodCatTest : public testing::CatShellTest {
 protected:
  // The controller for a transceiver of `model` with its windows registered.
  CATCONTROL* start(SimulatedKenwood& r, std::int32_t model, const char* maker = "KENWOOD") {
    useTransceiver(r.portPath(), maker, model);
    CATCONTROL* c = startCat();
    // Without a controller there are no windows to register; the null pointer goes back to the
    // test, whose ASSERT_NE then reports it.
    if (c) registerWindows(*c);
    return c;
  }
  // A command may be written with no pause after it, and the callback would then never see it. The
  // last serve() waits for such a command, so commands() is complete when this returns.
  std::vector<std::uint32_t> onTestClock(const std::function<void()>& f) {
    auto pauses = CatShellTest::onTestClock(f, [&](std::uint32_t) { rig.serve(); });
    rig.serve(SimulatedKenwood::kAwaitMs);  // what was written after the last pause
    return pauses;
  }

  SimulatedKenwood rig{480};
};

TEST_F(KenwoodCatTest, AReadCycleTakesModeAndFrequencyFromTheInformationAnswer) {
  CATCONTROL* c = start(rig, 480);
  ASSERT_NE(c, nullptr);
  rig.hz = 14'070'000;
  rig.mode = '3';
  rig.smeter = 12;
  // The S-meter scale for the report below: S9 at 9 and +60 at 30. A reading of 12 is 3 of these
  // 21 steps above S9, and 3 * 60 / 21 = 8.57 gives +8, the fraction being cut off.
  settings::definitions().DEF_SM9 = 9;
  settings::definitions().DEF_SM60 = 30;
  const auto waits = onTestClock([&] { shell->PUTCATREADCMD(Value("CW      ")); });
  // One IF; answer holds both mode and frequency, so a cycle has two requests where the CI-V one
  // has three.
  EXPECT_EQ(rig.commands(), (Lines{"IF;", "SM0;"}));
  EXPECT_EQ(waits, (std::vector<std::uint32_t>{300, 10}));  // no pause before the S-meter wait
  EXPECT_EQ(deliveries(), (Lines{
                              "CATTESTENTRY PUTMODEVALUE \"CW      \"",
                              "CATTESTMANUAL PUTMODEVALUE 3",
                              "CATTESTENTRY PUTQRGVALUE \"14.070          \" .F.",
                              "page CALC_PWR",
                              "CATTESTMANUAL PUTQRGVALUE \"0014.07000\"",
                              "CATTESTENTRY PUTSMETERVALUE \"599+8  \"",
                          }));

  // Another model asks "SM;" and reads seven characters; a switched-off transceiver is given
  // up after five seconds without a box.
  SimulatedKenwood other(7);
  ASSERT_TRUE(other.valid());
  stopCat();
  CATCONTROL* c7 = start(other, 7);
  ASSERT_NE(c7, nullptr);
  deliveries().clear();
  CatShellTest::onTestClock([&] { EXPECT_TRUE(c7->GETSMETERFROMXCVR("USB     ")); },
                            [&](std::uint32_t) { other.serve(); });
  EXPECT_EQ(other.commands(), Lines{"SM;"});
  EXPECT_EQ(deliveries(), Lines{"CATTESTENTRY PUTSMETERVALUE \"59+17  \""});
  other.answers = false;
  std::uint32_t waited = 0;
  // Here the callback only counts and the transceiver is not served. The 5300 ms are the 300 after
  // the request and the 5000 of the wait.
  CatShellTest::onTestClock([&] { c7->GETMODEFROMXCVR(); },
                            [&](std::uint32_t ms) { waited += ms; });
  EXPECT_EQ(waited, 5300u);
  EXPECT_TRUE(driver.messageBoxes().empty());
}

// What a real transceiver puts on the line around the information answer: a refusal "?;" alone
// is no answer (FALSE after the wait, no box, nothing delivered); a late "?;" or an
// auto-information message in the same read is passed by and the answer is still taken.
TEST_F(KenwoodCatTest, TheInformationAnswerAmongRefusalsAndMessagesOfItsOwn) {
  CATCONTROL* c = start(rig, 480);
  ASSERT_NE(c, nullptr);
  // The 500 Hz at the end show the two forms: the entry window's text stops at three decimals,
  // 1.840, while the manual window keeps five, 0001.84050.
  rig.hz = 1'840'500;
  rig.mode = '1';
  struct Case {
    const char* name;
    bool busy;
    const char* before;
    bool answered;
  };
  const Case cases[] = {
      {"refused", true, "", false},
      {"a late refusal first", false, "?;", true},
      {"an auto-information message first", false, "FA00001840500;", true},
      {"two refusals first", false, "?;?;", true},
  };
  for (const Case& c2 : cases) {
    SCOPED_TRACE(c2.name);
    rig.busy = c2.busy;
    rig.before = c2.before;
    deliveries().clear();
    // Starts as the opposite of what is expected, so each case needs the call to set it.
    bool answered = !c2.answered;
    // Served after the request's pause only: the wait of a refusal then runs on the test clock.
    CatShellTest::onTestClock([&] { answered = c->GETMODEFROMXCVR(); },
                              [&](std::uint32_t ms) {
                                if (ms == 300) rig.serve();
                              });
    EXPECT_EQ(answered, c2.answered);
    const Lines read = {"CATTESTENTRY PUTMODEVALUE \"LSB     \"", "CATTESTMANUAL PUTMODEVALUE 1",
                        "CATTESTENTRY PUTQRGVALUE \"1.840           \" .F.", "page CALC_PWR",
                        "CATTESTMANUAL PUTQRGVALUE \"0001.84050\""};
    EXPECT_EQ(deliveries(), c2.answered ? read : Lines{});
    EXPECT_TRUE(driver.messageBoxes().empty());
  }
}

TEST_F(KenwoodCatTest, SettingTheFrequencyOnTheVfoInUse) {
  // The IF; answer also tells which VFO is in use, so it is read before each setting. VFO 0 leads
  // to FA and VFO 1 to FB, followed by the frequency in Hz with eleven digits: 14.074 becomes
  // 00014074000. With any other value nothing is set and the box asks the operator to switch.
  CATCONTROL* c = start(rig, 480);
  ASSERT_NE(c, nullptr);
  struct Case {
    char vfo;
    Lines commands;
    bool sent;  // else the box
  };
  const Case cases[] = {
      {'0', {"IF;", "FA00014074000;"}, true},
      {'1', {"IF;", "FB00014074000;"}, true},
      {'2', {"IF;"}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.vfo);
    rig.clearCommands();
    rig.vfo = k.vfo;
    if (!k.sent) driver.expectMessageBox({"Error", "Switch Transceiver to VFO A or B!"});
    onTestClock([&] { c->PUTQRGTOXCVR("14.074"); });
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(rig.commands(), k.commands);
  }
  EXPECT_EQ(rig.hz, 14'074'000);
  EXPECT_EQ(rig.hzB, 14'074'000);
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  xbase::LanguageGuard german(xbase::Language::kGerman);
  driver.expectMessageBox({"Error", "Transceiver auf VFO A oder B schalten!"});
  // The transceiver is still on VFO 2 from the last case, so the same box comes again, now in
  // German.
  onTestClock([&] { c->PUTQRGTOXCVR("7.074"); });
  EXPECT_TRUE(driver.expectationsMet());

  // No answer: nothing sent.
  rig.vfo = '0';
  rig.answers = false;
  rig.clearCommands();
  onTestClock([&] { c->PUTQRGTOXCVR("7.074"); });
  EXPECT_EQ(rig.commands(), Lines{"IF;"});
}

TEST_F(KenwoodCatTest, ModesSentByTheTableAndNothingForAModeOfNoRow) {
  CATCONTROL* c = start(rig, 480);
  ASSERT_NE(c, nullptr);
  // SSB names no sideband, so the frequency decides: at 7.074 it is sent as mode 1, which is LSB
  // in the information answers above. The padded "CW      " shows that trailing blanks do not
  // matter.
  const std::pair<const char*, const char*> cases[] = {
      {"SSB", "MD1;"}, {"USB", "MD2;"}, {"CW      ", "MD3;"},
      {"FM", "MD4;"},  {"AM", "MD5;"},  {"RTTY", "MD6;"},
  };
  for (auto [mode, command] : cases) {
    rig.clearCommands();
    // The name is captured by a copy because C++17 does not let a lambda capture a structured
    // binding.
    onTestClock([&, mode = mode] { shell->PUTCATSENDMODE(Value(mode), Value("7.074")); });
    EXPECT_EQ(rig.commands(), Lines{command}) << mode;
  }
  rig.clearCommands();
  onTestClock([&] { EXPECT_TRUE(c->PUTMODETOXCVR("FT8", "14.074")); });
  EXPECT_TRUE(rig.commands().empty());
  // RTTY was the last mode set, so a mode still at 6 means that FT8 changed nothing.
  EXPECT_EQ(rig.mode, '6');
}

TEST_F(KenwoodCatTest, AutoInformationAndWhatModel2000SendsByItself) {
  settings::definitions().DEF_RVALUE = true;
  SimulatedKenwood ts(2000);
  ASSERT_TRUE(ts.valid());
  CATCONTROL* c = start(ts, 2000);
  ASSERT_NE(c, nullptr);
  // Auto-information is first switched off and then on, with one pause between. The second command
  // comes after that pause, so the serve() below has to wait for it.
  const auto waits = CatShellTest::onTestClock([&] { shell->STARTAUTOINFO(); },
                                               [&](std::uint32_t) { ts.serve(); });
  ts.serve(SimulatedKenwood::kAwaitMs);
  EXPECT_EQ(ts.commands(), (Lines{"AI0;", "AI2;"}));
  EXPECT_EQ(waits, std::vector<std::uint32_t>{300});

  // FA (14 characters) and MD (4) are delivered; its IF is not taken.
  ts.turnTo(7'035'000);
  awaitDeliveries(3);
  ts.send("MD3;");
  awaitDeliveries(5);
  // Neither of the next two may be delivered: this model's IF is passed by, and the FA message has
  // 10 characters where 14 are needed. The list must stay at the five entries already there.
  ts.send(ts.information());
  ts.send("FA0000703;");
  driver.drain();
  EXPECT_EQ(deliveries(), (Lines{
                              "CATTESTENTRY PUTQRGVALUE \"7.035           \" .F.",
                              "page CALC_PWR",
                              "CATTESTMANUAL PUTQRGVALUE \"0007.03500\"",
                              "CATTESTENTRY PUTMODEVALUE \"CW      \"",
                              "CATTESTMANUAL PUTMODEVALUE 3",
                          }));
  ts.clearCommands();
  CatShellTest::onTestClock([&] { shell->STOPAUTOINFO(); }, [&](std::uint32_t) { ts.serve(); });
  ts.serve(SimulatedKenwood::kAwaitMs);
  EXPECT_EQ(ts.commands(), (Lines{"AI0;", "AI0;"}));
}

TEST_F(KenwoodCatTest, OtherModelsTakeOnlyTheInformationAnswer) {
  settings::definitions().DEF_RVALUE = true;
  CATCONTROL* c = start(rig, 480);
  ASSERT_NE(c, nullptr);
  onTestClock([&] { shell->STARTAUTOINFO(); });
  // This model is switched on with AI1, where model 2000 gets AI2.
  EXPECT_EQ(rig.commands(), (Lines{"AI0;", "AI1;"}));
  // The roles are the reverse of model 2000: FA and MD are ignored here and IF is taken. Had MD3;
  // been accepted, the list would begin with CW and not with USB.
  rig.send("FA00021074000;");
  rig.send("MD3;");
  rig.turnTo(21'074'000);
  awaitDeliveries(5);
  EXPECT_EQ(deliveries(), (Lines{
                              "CATTESTENTRY PUTMODEVALUE \"USB     \"",
                              "CATTESTMANUAL PUTMODEVALUE 2",
                              "CATTESTENTRY PUTQRGVALUE \"21.074          \" .F.",
                              "page CALC_PWR",
                              "CATTESTMANUAL PUTQRGVALUE \"0021.07400\"",
                          }));
}

TEST_F(KenwoodCatTest, MakerESpeaksKenwoodButItsAutoInformationIsNeverSwitched) {
  CATCONTROL* c = start(rig, 480, "ELECRAFT");
  ASSERT_NE(c, nullptr);
  // Both calls together write nothing, not even the AI0; that comes first for the other maker. The
  // read after them shows that the link itself works.
  onTestClock([&] {
    shell->STARTAUTOINFO();
    shell->STOPAUTOINFO();
  });
  EXPECT_TRUE(rig.commands().empty());
  onTestClock([&] { EXPECT_TRUE(c->GETMODEFROMXCVR()); });
  EXPECT_EQ(rig.commands(), Lines{"IF;"});
  EXPECT_EQ(deliveries().front(), "CATTESTENTRY PUTMODEVALUE \"USB     \"");
}

TEST_F(KenwoodCatTest, TheFamilysOperationsByName) {
  CATCONTROL* c = start(rig, 480);
  ASSERT_NE(c, nullptr);
  rig.mode = '7';
  // The operation asks for the information answer and keeps it without delivering anything. The
  // two calls below are given an empty value and work on the answer kept here, so this step has to
  // come first.
  onTestClock([&] { EXPECT_EQ(xbase::send(*c, Symbol("PUTIFTOKENWOOD")), Value(true)); });
  EXPECT_EQ(rig.commands(), Lines{"IF;"});
  EXPECT_TRUE(deliveries().empty());
  const Value pair = xbase::send(*c, Symbol("GETQRGKENWOOD"), {Value()});
  ASSERT_TRUE(pair.isArray());
  EXPECT_EQ(pair.asArray().at(2), Value("14.074"));
  xbase::send(*c, Symbol("CHECKKENWOOD"), {Value(), Value("")});
  // Mode 7 is read as CW, just like mode 3, though CW is sent only as 3.
  EXPECT_EQ(deliveries().front(), "CATTESTENTRY PUTMODEVALUE \"CW      \"");
  EXPECT_EQ(xbase::send(*c, Symbol("GETMODEKENWOOD"), {Value("5")}), Value("AM      "));
  EXPECT_EQ(xbase::send(*c, Symbol("GETMODEKENWOOD"), {Value("0")}), Value(""));
  // The answer SM00045; comes back as 30 and not as 45, so the method does more than cut out the
  // digits.
  EXPECT_EQ(xbase::send(*c, Symbol("GETSMETERKENWOOD"), {Value("SM00045;")}), Value(30));
  EXPECT_EQ(xbase::send(*c, Symbol("XLT_MODE_KENWOOD"), {Value("CW"), Value("7.0")}), Value("3"));
  EXPECT_EQ(xbase::send(*c, Symbol("XLT_MODE_KENWOOD"), {Value("FT8"), Value("7.0")}), Value(""));
  // The five-byte blocks are not this family's: nothing written.
  rig.clearCommands();
  EXPECT_EQ(xbase::send(*c, Symbol("ACKYAESU")), Value(true));
  // Waits for a command before the check, so a byte written late would still be noticed.
  rig.serve(SimulatedKenwood::kAwaitMs);
  EXPECT_TRUE(rig.commands().empty());
}

}  // namespace
}  // namespace station::cat
