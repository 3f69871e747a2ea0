// The serial CAT controller as the shell makes and ends it, against a simulated CI-V
// transceiver on a pseudo-terminal; the windows it delivers to are recording stand-ins. Every
// pause runs on the test clock.
#include "station/cat/catcontrol.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/waits.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "station/testing/simulated_icom.h"
#include "station/tests/cat_shell_fixture.h"

namespace station::cat {
namespace {

using namespace std::chrono_literals;
using gui::test::BoxMatch;
using testing::deliveries;
using testing::SimulatedIcom;
using xbase::Symbol;
using xbase::Value;

// The texts in these tests need not be the whole message: the port test below expects "Cannot open
// port COM9 for CAT" and gets a box of four lines that begins with it.
const BoxMatch kNoResponse{"Error", "Transceiver does not respond!"};
const BoxMatch kDropped{"Error", "The transceiver sends more than answers"};

// Fixture for one simulated transceiver at address 0x5C. Settings are plain globals that the
// controller takes up at its start, so a test that needs other settings writes them before
// startCat().
class CatControlTest : public testing::CatShellTest {
 protected:
  // The base class goes first, because useTransceiver() builds on what it sets up. If the
  // pseudo-terminal could not be opened, the fatal assertion here keeps the test body from running
  // at all.
  void SetUp() override {
    CatShellTest::SetUp();
    ASSERT_TRUE(rig.valid());
    useTransceiver(rig.portPath(), "ICOM", 0x5C);
  }
  // Runs `f` as a driver step on the test clock, the transceiver answering at each pause.
  std::vector<std::uint32_t> onTestClock(const std::function<void()>& f) {
    // Hides the base version and adds the answering side. The flag is true just for a pause of 300
    // ms, the one that follows a request; the longer wait for a missing answer passes false. Tests
    // that add up the pauses or use another transceiver call the base version themselves.
    return CatShellTest::onTestClock(f, [&](std::uint32_t ms) { rig.serve(ms == 300); });
  }

  SimulatedIcom rig;
};

TEST_F(CatControlTest, AReadCycleOfTheShellDeliversModeFrequencyAndReport) {
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(shell->ISCATACTIVE());
  registerWindows(*c);
  rig.collision = true;  // skipped by the read drain
  const auto waits = onTestClock([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  // A frame is the preamble FE FE, the receiver's address 5C, the sender's address E0, the command
  // and the end byte FD. The order is fixed: mode (04), frequency (03), then S-meter (15 02), with
  // one pause of 300 ms after each request.
  EXPECT_EQ(rig.frames(),
            (Lines{"FE FE 5C E0 04 FD", "FE FE 5C E0 03 FD", "FE FE 5C E0 15 02 FD"}));
  EXPECT_EQ(waits, (std::vector<std::uint32_t>{300, 300, 300}));
  // The whole list is compared, so order and padding count too. The entry window gets the mode
  // filled to 8 characters, the frequency to 16 and the report to 7, while the manual window gets
  // a mode number and a frequency with four places before the point and five after it.
  EXPECT_EQ(deliveries(), (Lines{
                              "CATTESTENTRY PUTMODEVALUE \"USB     \"",
                              "CATTESTMANUAL PUTMODEVALUE 2",
                              "CATTESTENTRY PUTQRGVALUE \"14.074          \" .F.",
                              "page CALC_PWR",
                              "CATTESTMANUAL PUTQRGVALUE \"0014.07400\"",
                              "CATTESTENTRY PUTSMETERVALUE \"59+10  \"",
                          }));
  // The mode number the manual window got is also kept in the settings, so both must show the same
  // 2.
  EXPECT_EQ(settings::definitions().DEF_VMODE, 2);

  // Without a calibrated S-meter nothing is asked for it; CW gives the 9.
  deliveries().clear();
  rig.clearFrames();
  rig.mode = 0x03;
  settings::definitions().DEF_SM60 = 100;
  onTestClock([&] { shell->PUTCATREADCMD(Value("CW      ")); });
  EXPECT_EQ(rig.frames(), (Lines{"FE FE 5C E0 04 FD", "FE FE 5C E0 03 FD"}));
  EXPECT_EQ(deliveries().front(), "CATTESTENTRY PUTMODEVALUE \"CW      \"");
  settings::definitions().DEF_SM60 = 220;
  rig.smeter = 0x0160;
  deliveries().clear();
  // Asked directly, outside a read cycle, the S-meter costs a single pause. The mode passed in
  // decides the form of the report: CW gives 599+30, where USB above gave 59+10 without the second
  // 9.
  EXPECT_TRUE(onTestClock([&] { EXPECT_TRUE(c->GETSMETERFROMXCVR("CW      ")); }).size() == 1);
  EXPECT_EQ(deliveries(), Lines{"CATTESTENTRY PUTSMETERVALUE \"599+30 \""});
}

// An action that goes on at once with the frequency it read (a spot handed to the entry window)
// waits for the transceiver's reading of now, also behind a read cycle still under way; a
// transceiver that does not answer gives none.
TEST_F(CatControlTest, AnActionTakesTheTransceiversReadingOfNow) {
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  registerWindows(*c);
  // A first reading of 7.030 gives the link an old value. If the action below took what was
  // already there and did not wait, it would see 7.030 and not 14.074.
  rig.hz = 7'030'000;
  onTestClock([&] { shell->PUTCATREADQRG(); });
  ASSERT_EQ(deliveries().front(), "CATTESTENTRY PUTQRGVALUE \"7.030           \" .F.");

  rig.hz = 14'074'000;
  // The second pass puts a whole read cycle in front of the frequency request, so AWAITREADINGS
  // has to last through the cycle's own steps as well.
  for (bool behindACycle : {false, true}) {
    SCOPED_TRACE(behindACycle);
    deliveries().clear();
    Lines taken;
    bool came = false;
    onTestClock([&] {
      if (behindACycle) shell->PUTCATREADCMD(Value("USB     "));
      shell->PUTCATREADQRG();
      came = xbase::send(*c, xbase::Symbol("AWAITREADINGS")).asLogic();
      // Copied inside the step, right after the wait returns. Looking at the deliveries after
      // onTestClock() would also count a reading that came too late for the action.
      taken = deliveries();
    });
    EXPECT_TRUE(came);
    EXPECT_NE(
        std::find(taken.begin(), taken.end(), "CATTESTENTRY PUTQRGVALUE \"14.074          \" .F."),
        taken.end());
  }

  rig.answers = false;  // the echo only
  driver.expectMessageBox({"Error", "Transceiver does not respond!"});
  // Starts as true so that the false expected below can come from the call alone.
  bool came = true;
  onTestClock([&] {
    shell->PUTCATREADQRG();
    came = c->AWAITREADINGS();
  });
  EXPECT_FALSE(came);
  EXPECT_TRUE(driver.expectationsMet());
}

// With DEF_RVALUE set, the controller takes frames nobody asked for. The foreign frames carry
// 21.074 MHz and mode 3, values that would show up in the exact list below if the address check
// let one through.
TEST_F(CatControlTest, FramesTheTransceiverSendsByItselfWithReadAutoOn) {
  settings::definitions().DEF_RVALUE = true;
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  registerWindows(*c);
  // The echo of a request, a second transceiver and an answer meant for another controller
  // change nothing; the transceive frame that follows, split in two, is delivered.
  rig.send(std::string("\xFE\xFE\x5C\xE0\x03\xFD", 6));
  // Sent by address 5E to everyone (00). The receiver's address alone would let it pass, so the
  // sender's address has to be compared with the one in the settings too.
  rig.send(std::string("\xFE\xFE\x00\x5E\x00", 5) + SimulatedIcom::bcd(21'074'000) + "\xFD");
  // Here the sender is the right one, but the frame goes to controller E1 and not to E0.
  rig.send(rig.frame("\x01\x03", 0xE1));
  // The command byte is 00, which a string literal could not carry through a conversion from a C
  // string, hence the constructor with a count. The explicit lengths given with the other literals
  // in this file have the same reason.
  const std::string qrg = rig.frame(std::string(1, '\0') + SimulatedIcom::bcd(7'035'000), 0x00);
  // The first part ends after FE FE 00 5C, before the command. Draining between the two sends
  // makes the controller look at this part alone; it must keep the bytes and wait, neither
  // delivering nor dropping them.
  rig.send(qrg.substr(0, 4));
  driver.drain();
  rig.send(qrg.substr(4));
  awaitDeliveries(3);
  EXPECT_EQ(deliveries(), (Lines{"CATTESTENTRY PUTQRGVALUE \"7.035           \" .F.",
                                 "page CALC_PWR", "CATTESTMANUAL PUTQRGVALUE \"0007.03500\""}));
  deliveries().clear();
  // The mode is the first byte after the command: 02 gives AM, which is number 6 for the manual
  // window. The 01 behind it must not be taken for the mode or as a sign of a damaged frame.
  rig.send(rig.frame("\x01\x02\x01", 0x00));  // mode with a filter byte
  awaitDeliveries(2);
  EXPECT_EQ(deliveries(),
            (Lines{"CATTESTENTRY PUTMODEVALUE \"AM      \"", "CATTESTMANUAL PUTMODEVALUE 6"}));
  // Frames that were passed by must leave the receive buffer as well, or their bytes would pile up
  // in front of the next frame.
  EXPECT_TRUE(receivedCharacters().empty());
}

// On the shared line the transceiver's own frame may follow a frame that a collision cut short
// (with or without the jam code) or a byte of noise; the frame itself is still the reading.
TEST_F(CatControlTest, ATransceiveFrameAfterACollisionOrNoiseIsStillTaken) {
  settings::definitions().DEF_RVALUE = true;
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  registerWindows(*c);
  // A frame that stops after two of its five frequency bytes and has no FD. Whoever searches from
  // its preamble to the next FD runs into the good frame behind it, so the search has to start
  // again at a later FE FE.
  const std::string cut("\xFE\xFE\x00\x5C\x00\x00\x40", 7);
  const std::string jam("\xFC\xFC\xFC", 3);
  const std::pair<const char*, std::string> before[] = {
      {"a cut frame and the jam code", cut + jam},
      {"the jam code alone", jam},
      {"a cut frame without the jam code", cut},
      {"a noise byte", std::string(1, '\0')},
      {"the echo of a request cut short", std::string("\xFE\xFE\x5C\xE0", 4)},
  };
  for (const auto& [name, bytes] : before) {
    SCOPED_TRACE(name);
    deliveries().clear();
    const std::string qrg = rig.frame(std::string(1, '\0') + SimulatedIcom::bcd(50'313'000), 0x00);
    // Both parts go out in one piece, so the damaged bytes and the good frame can arrive in the
    // same read. Waiting for a gap on the line would not tell them apart.
    rig.send(bytes + qrg);
    awaitDeliveries(3);
    EXPECT_EQ(deliveries(), (Lines{"CATTESTENTRY PUTQRGVALUE \"50.313          \" .F.",
                                   "page CALC_PWR", "CATTESTMANUAL PUTQRGVALUE \"0050.31300\""}));
    EXPECT_TRUE(receivedCharacters().empty());
  }
}

// The same on a read: the transceiver's own frame, cut short by a collision, lies on the line
// before its answer; the answer is still read.
TEST_F(CatControlTest, AnAnswerAfterAFrameCutShortIsStillRead) {
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  registerWindows(*c);
  rig.hz = 144'300'000;
  // The three beginnings stop at different places: within the data, in the jam code after the
  // data, and directly after the receiver's address, where not even the sender is known yet.
  for (const std::string& cut :
       {std::string("\xFE\xFE\x00\x5C\x00\x00\x40", 7),
        std::string("\xFE\xFE\x00\x5C\x00\x00\x40\xFC\xFC", 9), std::string("\xFE\xFE\x00", 3)}) {
    SCOPED_TRACE(SimulatedIcom::hex(cut));
    rig.beforeAnswer = cut;
    deliveries().clear();
    // Two requests in one step, so the cut frame is met before a mode answer and before a
    // frequency answer. The first must not leave bytes behind that spoil the second.
    onTestClock([&] {
      EXPECT_TRUE(c->GETMODEFROMXCVR());
      EXPECT_TRUE(c->GETQRGFROMXCVR());
    });
    EXPECT_EQ(deliveries(),
              (Lines{"CATTESTENTRY PUTMODEVALUE \"USB     \"", "CATTESTMANUAL PUTMODEVALUE 2",
                     "CATTESTENTRY PUTQRGVALUE \"144.300         \" .F.", "page CALC_PWR",
                     "CATTESTMANUAL PUTQRGVALUE \"0144.30000\""}));
  }
}

// A refusal after a frame cut short is still a refusal: the box and FALSE, never a success.
TEST_F(CatControlTest, ARefusalAfterAFrameCutShortIsStillARefusal) {
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  // The cut frame has command 00 and the refusal stands behind it. Taking the first preamble found
  // as the start of the answer would miss the refusal and could pass the damaged frame off as an
  // acknowledgement.
  rig.beforeAnswer = std::string("\xFE\xFE\x00\x5C\x00\x00\x40", 7);
  rig.setAnswer = SimulatedIcom::SetAnswer::kRefuse;
  for (bool qrg : {true, false}) {
    SCOPED_TRACE(qrg ? "frequency" : "mode");
    driver.expectMessageBox(kNoResponse);
    // Set to true in each pass, so a FALSE has to be the result of the call and cannot be left
    // over.
    bool sent = true;
    onTestClock([&] { sent = qrg ? c->PUTQRGTOXCVR("7.050") : c->PUTMODETOXCVR("CW", "7.050"); });
    EXPECT_FALSE(sent);
    EXPECT_TRUE(driver.expectationsMet());
  }
}

TEST_F(CatControlTest, TheManualWindowFirstForTheFamiliesThatAskAndNoModeTransfer) {
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  registerWindows(*c);
  CatReading reading;
  reading.mode = CatMode::kCw;
  reading.qrg = QrgPair{"0007.03500", "7.035"};
  reading.order = DeliveryOrder::kManualFirst;
  // The reading is handed over directly and no serial traffic is needed: the order of the windows
  // depends on reading.order alone. Compare the read cycle above, where the entry window comes
  // first for each value.
  c->deliver(reading);
  EXPECT_EQ(deliveries(), (Lines{
                              "CATTESTMANUAL PUTMODEVALUE 3",
                              "CATTESTMANUAL PUTQRGVALUE \"0007.03500\"",
                              "CATTESTENTRY GETCUREDITFIELD",
                              "CATTESTENTRY PUTMODEVALUE \"CW      \"",
                              "CATTESTENTRY PUTQRGVALUE \"7.035           \" .F.",
                              "page CALC_PWR",
                          }));
  // The focus was in neither window, so nothing gives it back to the entry window; with
  // CatNoModeXfer the entry window gets no mode.
  deliveries().clear();
  settings::definitions().DEF_CAT_NO_MODE_XFER = true;
  // Once the manual window is taken off, the same reading reaches only the entry window and the
  // page. The mode is still in the reading, so its absence from the list is the work of the
  // setting.
  c->removeTransceiver();
  c->deliver(reading);
  EXPECT_EQ(deliveries(), (Lines{
                              "CATTESTENTRY GETCUREDITFIELD",
                              "CATTESTENTRY PUTQRGVALUE \"7.035           \" .F.",
                              "page CALC_PWR",
                          }));
}

TEST_F(CatControlTest, SettingFrequencyAndModeAndWhatTheTransceiverAnswers) {
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  onTestClock([&] { shell->PUTCATSENDQRG(Value("7.050")); });
  // 7.050 MHz is 7050000 Hz, written with ten digits as 00 07 05 00 00. Two digits go into a byte
  // and the lowest pair goes first, which gives 00 00 05 07 00.
  EXPECT_EQ(rig.frames(), Lines{"FE FE 5C E0 05 00 00 05 07 00 FD"});
  EXPECT_EQ(rig.hz, 7'050'000);
  rig.clearFrames();
  onTestClock([&] { shell->PUTCATSENDMODE(Value("CW      "), Value("7.050")); });
  EXPECT_EQ(rig.frames(), Lines{"FE FE 5C E0 06 03 FD"});
  EXPECT_EQ(rig.mode, 0x03);

  // A mode of no row: nothing sent, the radio keeps its mode.
  rig.clearFrames();
  // Starts as false, because the result expected here is TRUE although nothing goes out: a mode
  // the table does not know is passed over and is no failure.
  bool sent = false;
  onTestClock([&] { sent = c->PUTMODETOXCVR("FT8     ", "14.074"); });
  EXPECT_TRUE(sent);
  EXPECT_TRUE(rig.frames().empty());
  EXPECT_EQ(rig.mode, 0x03);

  // Refusal, silence, and a value that does not fit: the box and FALSE.
  struct Case {
    const char* name;
    SimulatedIcom::SetAnswer answer;
    const char* qrg;
    const char* frame;
    std::uint32_t waited;
  };
  // 14.2 MHz is 00 14 20 00 00 in digit pairs, sent in reverse. A refusal ends the wait at the
  // first pause of 300 ms; silence costs 5000 ms more. 10000 MHz would need eleven digits in Hz,
  // one more than five bytes hold, so the frame carries the command without data, and the box
  // comes after the full 5300 ms.
  const Case cases[] = {
      {"refused", SimulatedIcom::SetAnswer::kRefuse, "14.2", "FE FE 5C E0 05 00 00 20 14 00 FD",
       300},
      {"silent", SimulatedIcom::SetAnswer::kSilence, "14.2", "FE FE 5C E0 05 00 00 20 14 00 FD",
       5300},
      {"too large", SimulatedIcom::SetAnswer::kAcknowledge, "10000", "FE FE 5C E0 05 FD", 5300},
  };
  // The box tells the transceiver's answer (the call's result only when it came at once).
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    rig.clearFrames();
    rig.setAnswer = k.answer;
    driver.expectMessageBox(kNoResponse);
    std::uint32_t waited = 0;
    // The base version is used so that the callback can add up the pauses. The sum is what
    // separates a refusal told at once from a wait that ran to its end.
    CatShellTest::onTestClock([&] { sent = c->PUTQRGTOXCVR(k.qrg); },
                              [&](std::uint32_t ms) {
                                waited += ms;
                                rig.serve(ms == 300);
                              });
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(rig.frames(), Lines{k.frame});
    EXPECT_EQ(waited, k.waited);
  }
  // The German text by the interface language.
  rig.setAnswer = SimulatedIcom::SetAnswer::kRefuse;
  // The guard stays until the test ends, so checks added below it would see German texts. Only the
  // message changes with the language; the caption remains "Error".
  xbase::LanguageGuard german(xbase::Language::kGerman);
  driver.expectMessageBox({"Error", "Transceiver reagiert nicht!"});
  onTestClock([&] { c->PUTMODETOXCVR("USB", "14.2"); });
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(CatControlTest, AFourByteTransceiverAndATransverterOffset) {
  SimulatedIcom old(4);
  ASSERT_TRUE(old.valid());
  auto& d = settings::definitions();
  // The address, the port and the offset have to be in place before startCat(). Both frames below
  // carry 04 as the receiver, which shows that the address comes from the settings.
  d.DEF_ADDR = 4;
  d.DEF_COM1 = old.portPath();
  // The offset is in kHz, 116000 for 116 MHz. Reading adds it: 28.150 + 116 = 144.150. Setting
  // takes it off: 144.300 - 116 = 28.300 MHz, which is 28 30 00 00 in eight digits and goes out as
  // 00 00 30 28, four bytes where the other transceiver gets five.
  d.DEF_CATOFFSET = 116000;
  d.DEF_UQRG = 3;
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  registerWindows(*c);
  old.hz = 28'150'000;
  CatShellTest::onTestClock(
      [&] {
        EXPECT_TRUE(c->GETQRGFROMXCVR());
        EXPECT_TRUE(c->PUTQRGTOXCVR("144.300"));
      },
      [&](std::uint32_t ms) { old.serve(ms == 300); });
  EXPECT_EQ(old.frames(), (Lines{"FE FE 04 E0 03 FD", "FE FE 04 E0 05 00 00 30 28 FD"}));
  EXPECT_EQ(deliveries().front(), "CATTESTENTRY PUTQRGVALUE \"144.150000      \" .F.");
}

TEST_F(CatControlTest, APortThatDoesNotOpenOrRefusesItsSettingsLeavesCatOff) {
  // The variable VELMAR_COM9 gives the device path behind the name COM9. The box names both, and
  // its error code 2 is the system's "no such file or directory".
  setenv("VELMAR_COM9", "/nonexistent/velmar-cat", 1);
  settings::definitions().DEF_COM1 = "COM9";
  driver.expectMessageBox({"Error", "Cannot open port COM9 for CAT"});
  EXPECT_EQ(startCat(), nullptr);
  ASSERT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_EQ(
      driver.messageBoxes()[0].text(),
      "Cannot open port COM9 for CAT\r\nError Code: 2\r\nDescription: CreateFile failed in "
      "Open.\r\nThere is no device COM9 (/nonexistent/velmar-cat): is the adapter plugged in?");
  // A failed start must leave nothing half made: the setting is switched off, the shell reports no
  // link and no controller window remains.
  EXPECT_FALSE(settings::definitions().DEF_COMRIG);
  EXPECT_FALSE(shell->ISCATACTIVE());
  EXPECT_EQ(driver.find(Symbol("CATCONTROL")), nullptr);

  // A rate the line refuses: the two-line box, and the port is given back.
  auto& d = settings::definitions();
  d.DEF_COM1 = rig.portPath();
  // The port itself opens this time and the failure comes one step later, when the line settings
  // are made. Code 22 is the system's "invalid argument".
  d.DEF_BAUD1 = 14400;
  driver.expectMessageBox({"Error", "Error Code: 22"});
  EXPECT_EQ(startCat(), nullptr);
  ASSERT_EQ(driver.messageBoxes().size(), 2u);
  EXPECT_EQ(driver.messageBoxes()[1].text(),
            "Error Code: 22\r\nDescription: SetCommState failed in SetProtocol.");
  EXPECT_FALSE(shell->ISCATACTIVE());
  serial::Serial again;
  EXPECT_TRUE(again.open(rig.portPath()));
  again.close();
}

TEST_F(CatControlTest, AnotherMakerOpensThePortAndNeverWrites) {
  settings::definitions().DEF_CPNY = "ALINCO";
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->port().isOpen());
  // Each operation answers TRUE for a maker without a command set of its own, so callers carry on
  // as if it had worked. The proof that nothing happened is elsewhere: no pause, no byte on the
  // line, and a timer that stays stopped even after STARTTIMER.
  const auto waits = onTestClock([&] {
    for (const char* op : {"GETMODEFROMXCVR", "GETQRGFROMXCVR", "STARTTIMER", "ACKYAESU",
                           "CHECKKENWOOD", "PUTIFTOYAESU"})
      EXPECT_EQ(xbase::send(*c, Symbol(op)), Value(true)) << op;
    EXPECT_EQ(xbase::send(*c, Symbol("PUTQRGTOXCVR"), {Value("7.050")}), Value(true));
    EXPECT_EQ(xbase::send(*c, Symbol("PUTMODETOXCVR"), {Value("CW"), Value("7.050")}), Value(true));
    EXPECT_EQ(xbase::send(*c, Symbol("GETSMETERFROMXCVR"), {Value("CW")}), Value(true));
  });
  EXPECT_TRUE(waits.empty());
  EXPECT_EQ(rig.pty().receive(1, 50), "");
  EXPECT_FALSE(c->timer()->running());
}

TEST_F(CatControlTest, APulledCableIsToldOnceWithItsPortAndCatStartsAgainWhenItIsBack) {
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  driver.expectMessageBox({"Error", "The CAT port " + rig.portPath() + " has gone"});
  rig.pty().hangUp();
  // The hang-up is noticed through the real port, not through the test clock, hence a wait with a
  // limit in real time.
  driver.waitUntil([&] { return !driver.messageBoxes().empty(); }, 2000ms);
  // A second error report, posted by hand, stands for those that may still be in the queue when
  // the port is closed. It must not bring a second box.
  driver.post(*c, serial::kWatchErrorMessage, 5);
  driver.drain();
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  // Given back at once, so a device plugged in again gets the name the settings hold.
  EXPECT_FALSE(c->port().isOpen());

  // A new pseudo-terminal has its own path, so the old controller is ended and the settings are
  // pointed at the new port before the next start. The box count is for the whole test and stays
  // at one.
  SimulatedIcom back;
  ASSERT_TRUE(back.valid());
  stopCat();
  useTransceiver(back.portPath(), "ICOM", 0x5C);
  c = startCat();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->port().isOpen());
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
}

TEST_F(CatControlTest, ThePollTimerAndTheEnd) {
  settings::definitions().DEF_CPNY = "YAESU";
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  framework::VELTIMER* timer = c->timer();
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->running());
  shell->PUTCATSTARTTIMER();
  EXPECT_TRUE(timer->running());
  // The interval is changed while the timer runs, and the timer must take it without being stopped
  // first.
  shell->PUTCATTIMERVALUE(2000);
  EXPECT_EQ(timer->interval(), 2000u);
  driver.advance(2000);  // a cycle the family answers at once starts the timer again
  settle();
  EXPECT_TRUE(timer->running());

  // Stopping depends on two things: the argument and whether the manual window is active. With
  // false an active manual window keeps the timer going; with true it stops in any case. The steps
  // below go through these combinations one by one.
  shell->setTransceiverActive(true);
  shell->PUTCATSTOPTIMER(false);
  EXPECT_TRUE(timer->running());  // the manual window still polls
  shell->setTransceiverActive(false);
  shell->PUTCATSTOPTIMER(false);
  EXPECT_FALSE(timer->running());
  shell->setTransceiverActive(true);
  shell->PUTCATSTARTTIMER();
  shell->PUTCATSTOPTIMER(true);
  EXPECT_FALSE(timer->running());

  // Started again so that the controller is ended with its timer running, the harder case for an
  // orderly end.
  shell->PUTCATSTARTTIMER();
  EXPECT_EQ(shell->GETCHILD(Symbol("CATCONTROL")), c);
  stopCat();
  EXPECT_FALSE(shell->ISCATACTIVE());
  EXPECT_EQ(shell->GETCHILD(Symbol("CATCONTROL")), nullptr);
  EXPECT_EQ(driver.find(Symbol("CATCONTROL")), nullptr);
  serial::Serial again;
  EXPECT_TRUE(again.open(rig.portPath()));  // the port was given back
  again.close();
}

TEST_F(CatControlTest, TheTraceIsAppendedInTheProgramFolder) {
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(xbase::send(*c, Symbol("WRITETRACE"), {Value("FE FE 5C E0 03 FD")}), Value(true));
  xbase::send(*c, Symbol("WRITETRACE"), {Value("second")});
  // Opened as binary so that the line ends are compared as the bytes written, CR and LF. The
  // second text stands behind the first, so the file is not begun anew with each call.
  std::ifstream in(folder.str() + "/CATTRACE.TXT", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "FE FE 5C E0 03 FD\r\nsecond\r\n");
  EXPECT_TRUE(rig.frames().empty());
}

TEST_F(CatControlTest, EveryOperationOfTheSlotListByName) {
  settings::definitions().DEF_RVALUE = true;
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  // This loop asks only whether each name can be called; a method renamed or left out of the table
  // fails here with its name. What some of them return is checked below.
  for (const char* name : {"STARTTIMER",
                           "STOPTIMER",
                           "GETQRGICOM",
                           "ACKYAESU",
                           "CATOFFYAESU767",
                           "CATWRITE",
                           "CATOFFYAESU847",
                           "CATONYAESU847",
                           "PUTINTERVAL",
                           "BEENDEN",
                           "CHECKICOM",
                           "CHECKKENWOOD",
                           "CHECKYAESU",
                           "GETSMETERYAESU",
                           "GETSMETERKENWOOD",
                           "GENSMETER",
                           "GETMODEFROMXCVR",
                           "GETMODEICOM",
                           "GETMODEKENWOOD",
                           "GETMODEYAESU",
                           "GETQRGFROMXCVR",
                           "GETQRGKENWOOD",
                           "GETSMETERFROMXCVR",
                           "PUTCALLINPUTOBJECT",
                           "PUTIFTOKENWOOD",
                           "PUTMODETOXCVR",
                           "PUTQRGTOXCVR",
                           "PUTTRANSCEIVEROBJECT",
                           "REMOVECALLINPUTOBJECT",
                           "REMOVETRANSCEIVEROBJECT",
                           "SWITCHKENWOODAUTOINFO",
                           "XLT_MODE_ICOM",
                           "XLT_MODE_KENWOOD",
                           "XLT_MODE_YAESU",
                           "GETSMETERICOM",
                           "SETDTRFLOW",
                           "SETRTSFLOW",
                           "CHECKYAESUNEW",
                           "GETQRGYAESUNEW",
                           "PUTIFTOYAESU",
                           "WRITETRACE",
                           "QUERYCLOSE"})
    EXPECT_TRUE(xbase::hasMethod(*c, Symbol(name))) << name;

  // An answer from 5C to E0. The data 00 40 07 14 00, read from the last byte to the first, is 00
  // 14 07 40 00, or 14074000 Hz. Arrays count from 1: element 1 is the text for the manual window,
  // element 2 the one for the entry window.
  const xbase::Array frame{0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x00, 0x40, 0x07, 0x14, 0x00, 0xFD};
  const Value pair = xbase::send(*c, Symbol("GETQRGICOM"), {Value(frame)});
  ASSERT_TRUE(pair.isArray());
  EXPECT_EQ(pair.asArray().at(1), Value("0014.07400"));
  EXPECT_EQ(pair.asArray().at(2), Value("14.074"));
  EXPECT_EQ(xbase::send(*c, Symbol("GETMODEICOM"), {Value(3)}), Value("CW      "));
  EXPECT_EQ(xbase::send(*c, Symbol("XLT_MODE_ICOM"), {Value("SSB"), Value("14.2")}), Value(1));
  EXPECT_EQ(xbase::send(*c, Symbol("XLT_MODE_ICOM"), {Value("FT8"), Value("14.2")}), Value(0));
  EXPECT_EQ(xbase::send(*c, Symbol("GENSMETER"), {Value(50), Value("USB")}), Value("54     "));
  // The last two bytes are decimal digit pairs: 01 20 means 120, not 0x0120, which would be 288.
  // The two bytes before them repeat the command, 15 02.
  EXPECT_EQ(xbase::send(*c, Symbol("GETSMETERICOM"),
                        {Value(xbase::Array{0xFE, 0xFE, 0xE0, 0x5C, 0x15, 0x02, 0x01, 0x20})}),
            Value(120));
  registerWindows(*c);
  xbase::send(*c, Symbol("CHECKICOM"), {Value(frame), Value("")});
  EXPECT_EQ(deliveries().front(), "CATTESTENTRY PUTQRGVALUE \"14.074          \" .F.");

  // CATWRITE writes byte values as they are; QUERYCLOSE ends the link.
  xbase::send(*c, Symbol("CATWRITE"), {Value(xbase::Array{0xFE, 0xFE, 0x5C, 0xE0, 0x03, 0xFD})});
  // The bytes have to get through to the port before the simulated transceiver reads the line, as
  // no test clock step does it here.
  settle();
  rig.serve(true);
  EXPECT_EQ(rig.frames(), Lines{"FE FE 5C E0 03 FD"});
  EXPECT_EQ(xbase::send(*c, Symbol("QUERYCLOSE")), Value(true));
  EXPECT_FALSE(c->port().isOpen());
}

TEST_F(CatControlTest, ALineThatNeverEndsAnAnswerKeepsOnlyItsTail) {
  settings::definitions().DEF_RVALUE = true;
  CATCONTROL* c = startCat();
  ASSERT_NE(c, nullptr);
  registerWindows(*c);
  driver.expectMessageBox(kDropped);          // once, however long the noise goes on
  // 0x55 is neither a preamble byte nor an end byte, so no frame can be found in it. Of the 5000
  // bytes the last 4096 are kept and 904 are dropped.
  rig.pty().send(std::string(5000, '\x55'));  // more than waits at the port at once
  driver.waitUntil([] { return receivedCharacters().size() >= 4096; }, 2000ms);
  // The wait above ends as soon as 4096 bytes are there. Draining lets the rest come in, and only
  // then does the size show that the limit holds.
  driver.drain();
  EXPECT_EQ(receivedCharacters().size(), 4096u);
  // The frames after the noise are taken from their preamble.
  const std::string qrg = rig.frame(std::string(1, '\0') + SimulatedIcom::bcd(7'035'000), 0x00);
  rig.send(qrg + qrg);
  awaitDeliveries(1);
  EXPECT_EQ(deliveries().front(), "CATTESTENTRY PUTQRGVALUE \"7.035           \" .F.");
}

}  // namespace
}  // namespace station::cat
