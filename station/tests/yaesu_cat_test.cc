// The two Yaesu families through the shell's CAT link against simulated transceivers: the ASCII
// models' information read and the answers they send by themselves, the five-byte models'
// status blocks with the 767 handshake and the 847 CAT switch, and the poll timer. Every pause
// runs on the test clock.
#include <gtest/gtest.h>

#include "station/testing/simulated_yaesu_ascii.h"
#include "station/testing/simulated_yaesu_byte.h"
#include "station/tests/cat_shell_fixture.h"

namespace station::cat {
namespace {

using gui::test::BoxMatch;
using testing::deliveries;
using testing::pausesOf;
using testing::SimulatedLine;
using testing::SimulatedYaesuAscii;
using testing::SimulatedYaesuByte;
using xbase::Symbol;
using xbase::Value;
using Waits = std::vector<std::uint32_t>;

// Tests announce this box with expectMessageBox before the exchange that raises it.
const BoxMatch kYaesuNoResponse{"Error", "Transceiver does not respond!"};

class YaesuCatTest : public testing::CatShellTest {
 protected:
  // The settings are written before the link starts, and the windows are registered only once a
  // control exists. A null result goes back to the caller, whose ASSERT_NE ends the test.
  CATCONTROL* start(SimulatedLine& r, std::int32_t model) {
    useTransceiver(r.portPath(), "YAESU", model);
    CATCONTROL* c = startCat();
    if (c) registerWindows(*c);
    return c;
  }
  // `f` on the test clock with `r` served at each pause and once after.
  template <class Rig>
  Waits served(Rig& r, const std::function<void()>& f) {
    auto waits = onTestClock(f, [&](std::uint32_t) { r.serve(); });
    // Commands written after the last pause, or by a call that never pauses, are picked up here;
    // without this commands() would miss them.
    r.serve(SimulatedLine::kAwaitMs);
    return waits;
  }
  static Lines hexOf(const std::vector<std::string>& commands) {
    Lines out;
    for (const std::string& c : commands) out.push_back(SimulatedLine::hex(c));
    return out;
  }
};

TEST_F(YaesuCatTest, AsciiModelsReadTheInformationAnswerAndTheSmeter) {
  SimulatedYaesuAscii rig;
  ASSERT_TRUE(rig.valid());
  CATCONTROL* c = start(rig, 950);
  ASSERT_NE(c, nullptr);
  // One mode character becomes two values: the text "CW" for the entry window and the code 3 for
  // the manual window.
  rig.mode = '3';
  const Waits waits = served(rig, [&] { shell->PUTCATREADCMD(Value("CW      ")); });
  EXPECT_EQ(rig.commands(), (Lines{"IF;", "SM0;"}));
  EXPECT_EQ(waits, (Waits{300, 10}));
  // The order counts as well as the content. The same frequency goes out in two forms: "7.074"
  // filled up with blanks for the entry window and the zero-filled ten characters "0007.07400" for
  // the manual one.
  EXPECT_EQ(deliveries(), (Lines{
                              "CATTESTENTRY PUTMODEVALUE \"CW      \"",
                              "CATTESTMANUAL PUTMODEVALUE 3",
                              "CATTESTENTRY PUTQRGVALUE \"7.074           \" .F.",
                              "page CALC_PWR",
                              "CATTESTMANUAL PUTQRGVALUE \"0007.07400\"",
                              "CATTESTENTRY PUTSMETERVALUE \"599+10 \"",
                          }));
  // Their own ASCII commands for setting.
  rig.clearCommands();
  served(rig, [&] {
    shell->PUTCATSENDQRG(Value("14.074"));
    shell->PUTCATSENDMODE(Value("USB"), Value("14.074"));
    EXPECT_TRUE(c->PUTMODETOXCVR("PKT", "14.074"));  // no character for packet: nothing
  });
  // 14.074 MHz is sent as eight digits of hertz, 14074000. The packet request adds no command
  // although it returns true.
  EXPECT_EQ(rig.commands(), (Lines{"FA14074000;", "MD02;"}));
  EXPECT_EQ(rig.hz, 14'074'000);
}

TEST_F(YaesuCatTest, AsciiAnswersTheTransceiverSendsByItself) {
  settings::definitions().DEF_RVALUE = true;
  SimulatedYaesuAscii rig;
  ASSERT_TRUE(rig.valid());
  CATCONTROL* c = start(rig, 2000);
  ASSERT_NE(c, nullptr);
  rig.hz = 7'074'000;
  rig.send(rig.frequency());
  // The counts are cumulative: a frequency makes three deliveries (entry window, page, manual
  // window) and the mode adds two, hence 3 and then 5. Waiting in between keeps the two answers
  // from being handled in one go.
  awaitDeliveries(3);
  rig.send("MD02;");
  awaitDeliveries(5);
  // Neither of these answers may reach a window, so there is no delivery to wait for. The queue is
  // drained instead and the list must still hold five entries.
  rig.send("SM0120;ID0670;");
  driver.drain();
  EXPECT_EQ(deliveries(), (Lines{
                              "CATTESTENTRY PUTQRGVALUE \"7.074           \" .F.",
                              "page CALC_PWR",
                              "CATTESTMANUAL PUTQRGVALUE \"0007.07400\"",
                              "CATTESTENTRY PUTMODEVALUE \"USB     \"",
                              "CATTESTMANUAL PUTMODEVALUE 2",
                          }));
  // A mode the transceiver reports by itself is also stored as the current mode code, 2 for USB.
  EXPECT_EQ(settings::definitions().DEF_VMODE, 2);
}

TEST_F(YaesuCatTest, ThePollKeepsBothWindowsCurrentAndStopsAfterOneFailedCycle) {
  SimulatedYaesuAscii rig;
  ASSERT_TRUE(rig.valid());
  settings::definitions().DEF_YAESUPOLL = 2;
  CATCONTROL* c = start(rig, 450);
  ASSERT_NE(c, nullptr);
  // PUTINTERVAL takes milliseconds, while the poll setting above counts seconds.
  c->PUTINTERVAL(2000);
  ASSERT_TRUE(c->STARTTIMER());
  // Advancing by exactly one interval fires one poll. It sends the information read without the
  // S-meter request, so the five deliveries are those of the full read less the S-meter value.
  served(rig, [&] { driver.advance(2000); });
  EXPECT_EQ(rig.commands(), Lines{"IF;"});
  EXPECT_EQ(deliveries().size(), 5u);
  EXPECT_TRUE(c->timer()->running());

  rig.answers = false;
  std::uint32_t waited = 0;
  // The pauses are added up rather than listed: what matters is that one failed cycle holds the
  // program for 5.3 seconds in all, not how that time is divided.
  onTestClock([&] { driver.advance(2000); }, [&](std::uint32_t ms) { waited += ms; });
  EXPECT_EQ(waited, 5300u);
  EXPECT_FALSE(c->timer()->running());
  // A failed poll of an ASCII model ends silently, unlike the five-byte models, which show one
  // box.
  EXPECT_TRUE(driver.messageBoxes().empty());
  // A window starts it again.
  shell->PUTCATSTARTTIMER();
  EXPECT_TRUE(c->timer()->running());
}

TEST_F(YaesuCatTest, APolledByteTransceiverSwitchedOffGivesOneBoxAndStopsThePoll) {
  SimulatedYaesuByte rig(817);
  ASSERT_TRUE(rig.valid());
  CATCONTROL* c = start(rig, 817);
  ASSERT_NE(c, nullptr);
  c->PUTINTERVAL(2000);
  ASSERT_TRUE(c->STARTTIMER());
  served(rig, [&] { driver.advance(2000); });
  EXPECT_EQ(deliveries().size(), 6u);  // both windows; the focus was in neither
  EXPECT_TRUE(c->timer()->running());
  rig.answers = false;
  // The box is expected once although the clock is advanced twice below. The second interval must
  // pass with the timer already stopped.
  driver.expectMessageBox(kYaesuNoResponse);
  served(rig, [&] { driver.advance(2000); });
  served(rig, [&] { driver.advance(2000); });
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_FALSE(c->timer()->running());
  // Two status requests in all, one from the answered poll and one from the failed poll; the third
  // interval sent nothing.
  EXPECT_EQ(hexOf(rig.commands()), (Lines{"00 00 00 00 03", "00 00 00 00 03"}));
  // Starting the timer does not ask whether the transceiver answers: it is still switched off
  // here.
  shell->PUTCATSTARTTIMER();
  EXPECT_TRUE(c->timer()->running());
}

TEST_F(YaesuCatTest, The817StatusBlockReachesTheManualWindowFirst) {
  SimulatedYaesuByte rig(817);
  ASSERT_TRUE(rig.valid());
  CATCONTROL* c = start(rig, 817);
  ASSERT_NE(c, nullptr);
  settings::definitions().DEF_SM9 = 9;
  settings::definitions().DEF_SM60 = 15;
  // 0xF7 is 1111 0111 in binary, so its low four bits give 7. That lies below the S9 setting of 9
  // and is shown as S7, "57" with the readability 5 in front.
  rig.smeter = 0xF7;  // the 817 reports the low 4 bits: 7
  const Waits waits = served(rig, [&] { shell->PUTCATREADCMD(Value("USB     ")); });
  EXPECT_EQ(hexOf(rig.commands()), (Lines{"00 00 00 00 03", "00 00 00 00 E7"}));
  // The 817 needs none of the pauses that the 767 test lists.
  EXPECT_TRUE(pausesOf(waits).empty());
  // Mode and frequency come from one status block. The entry window is asked for its current edit
  // field before anything is put into it, and the S-meter value comes last because it needs a
  // second request.
  EXPECT_EQ(deliveries(), (Lines{
                              "CATTESTMANUAL PUTMODEVALUE 2",
                              "CATTESTMANUAL PUTQRGVALUE \"0014.07400\"",
                              "CATTESTENTRY GETCUREDITFIELD",
                              "CATTESTENTRY PUTMODEVALUE \"USB     \"",
                              "CATTESTENTRY PUTQRGVALUE \"14.0740         \" .F.",
                              "page CALC_PWR",
                              "CATTESTENTRY PUTSMETERVALUE \"57     \"",
                          }));
  rig.clearCommands();
  served(rig, [&] {
    EXPECT_TRUE(c->PUTQRGTOXCVR("7.05"));
    EXPECT_TRUE(c->PUTMODETOXCVR("CW", "7.05"));
  });
  // The frequency is eight decimal digits packed two to a byte, in units of 10 Hz: 00 70 50 00 is
  // 705000, times 10 is 7,050,000 Hz. The last byte names the operation, 01 for a frequency and 07
  // for a mode.
  EXPECT_EQ(rig.sets, (Lines{"00 70 50 00 01", "02 00 00 00 07"}));
  EXPECT_EQ(rig.hz, 7'050'000);
}

TEST_F(YaesuCatTest, The767HandshakeAroundEveryExchange) {
  SimulatedYaesuByte rig(767);
  ASSERT_TRUE(rig.valid());
  CATCONTROL* c = start(rig, 767);
  ASSERT_NE(c, nullptr);
  rig.mode = 0x02;
  Waits waits = served(rig, [&] { EXPECT_TRUE(c->GETMODEFROMXCVR()); });
  // CAT on, acknowledge, CAT off, acknowledge. No separate status request is sent: the transceiver
  // answers the handshake itself with the status that the mode is taken from.
  EXPECT_EQ(hexOf(rig.commands()),
            (Lines{"00 00 00 00 00", "00 00 00 00 0B", "00 00 00 01 00", "00 00 00 00 0B"}));
  EXPECT_EQ(pausesOf(waits), (Waits{100, 100, 200}));
  EXPECT_EQ(deliveries().at(3), "CATTESTENTRY PUTMODEVALUE \"CW      \"");
  // Bytes left in the receiver would be taken for the answer to the next exchange.
  EXPECT_EQ(c->port().receiverPending(), 0);  // the status after the last acknowledgement

  rig.clearCommands();
  waits = served(rig, [&] { EXPECT_TRUE(c->PUTQRGTOXCVR("7.05")); });
  // The set command sits between the two halves of the handshake and has an acknowledgement of its
  // own. Its digit bytes run the other way round from the 817's: 00 50 70 00 instead of 00 70 50
  // 00.
  EXPECT_EQ(hexOf(rig.commands()), (Lines{"00 00 00 00 00", "00 00 00 00 0B", "00 50 70 00 08",
                                          "00 00 00 00 0B", "00 00 00 01 00", "00 00 00 00 0B"}));
  EXPECT_EQ(pausesOf(waits), (Waits{200, 100, 100, 100, 200}));
  EXPECT_EQ(rig.hz, 7'050'000);
  rig.clearCommands();
  served(rig, [&] { EXPECT_TRUE(c->PUTMODETOXCVR("AM", "7.05")); });
  // Index 2 is the set command, after CAT on and its acknowledgement.
  EXPECT_EQ(hexOf(rig.commands()).at(2), "00 00 00 13 0A");
  EXPECT_EQ(rig.mode, 0x13);

  // Switched off: one box after five seconds, CAT off still sent.
  rig.answers = false;
  rig.clearCommands();
  driver.expectMessageBox(kYaesuNoResponse);
  std::uint32_t waited = 0;
  // The rig is served at each pause although it stays silent, so that the commands sent to it are
  // still recorded. The pauses are summed at the same time.
  onTestClock([&] { c->GETMODEFROMXCVR(); },
              [&](std::uint32_t ms) {
                waited += ms;
                rig.serve();
              });
  rig.serve(SimulatedLine::kAwaitMs);
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  // Without an answer nothing is acknowledged, but CAT off still goes out so that the transceiver
  // is not left under CAT control. The whole attempt takes ten seconds and its second half raises
  // no further box.
  EXPECT_EQ(hexOf(rig.commands()), (Lines{"00 00 00 00 00", "00 00 00 01 00"}));
  EXPECT_EQ(waited, 10000u);
}

TEST_F(YaesuCatTest, The847IsSwitchedCatOnAndOffAroundEveryExchange) {
  SimulatedYaesuByte rig(847);
  ASSERT_TRUE(rig.valid());
  CATCONTROL* c = start(rig, 847);
  ASSERT_NE(c, nullptr);
  settings::definitions().DEF_SM9 = 9;
  settings::definitions().DEF_SM60 = 15;
  // 0xEB is 1110 1011 in binary, and the low five bits give 11. That is 2 of the 6 steps from S9
  // (9) to 60 dB over (15), so 2 * 60 / 6 = 20 and the text is "59+20".
  rig.smeter = 0xEB;  // low 5 bits: 11
  served(rig, [&] {
    EXPECT_TRUE(c->GETMODEFROMXCVR());
    EXPECT_TRUE(c->GETSMETERFROMXCVR("USB     "));
    EXPECT_TRUE(c->PUTQRGTOXCVR("430.125"));
  });
  // Three exchanges, each wrapped in CAT on (last byte 00) and CAT off (last byte 80). 430.125 MHz
  // becomes 43 01 25 00, which is 43012500 units of 10 Hz.
  EXPECT_EQ(hexOf(rig.commands()), (Lines{"00 00 00 00 00", "00 00 00 00 03", "00 00 00 00 80",
                                          "00 00 00 00 00", "00 00 00 00 E7", "00 00 00 00 80",
                                          "00 00 00 00 00", "43 01 25 00 01", "00 00 00 00 80"}));
  EXPECT_EQ(deliveries().back(), "CATTESTENTRY PUTSMETERVALUE \"59+20  \"");
  EXPECT_FALSE(rig.catOn);
  EXPECT_EQ(rig.hz, 430'125'000);
}

TEST_F(YaesuCatTest, StatusBlocksOfTheLargerModels) {
  for (std::int32_t model : {1000, 7100, 920}) {
    SCOPED_TRACE(model);
    // Each model gets a rig with a port of its own, so the link to the previous one is stopped
    // first. The deliveries outlive a round and are cleared, or at(1) below would find the last
    // model's entry.
    stopCat();
    deliveries().clear();
    SimulatedYaesuByte rig(model);
    ASSERT_TRUE(rig.valid());
    CATCONTROL* c = start(rig, model);
    ASSERT_NE(c, nullptr);
    rig.hz = 7'050'000;
    served(rig, [&] { EXPECT_TRUE(c->GETMODEFROMXCVR()); });
    EXPECT_EQ(deliveries().at(1), "CATTESTMANUAL PUTQRGVALUE \"0007.05000\"");
    // The new frequency differs from the one just read, so a set command that did nothing would be
    // noticed.
    served(rig, [&] { EXPECT_TRUE(c->PUTQRGTOXCVR("21.074")); });
    EXPECT_EQ(rig.hz, 21'074'000);
  }
}

TEST_F(YaesuCatTest, AModelOutsideTheTableSendsAndDeliversNothing) {
  SimulatedYaesuByte rig(817);
  ASSERT_TRUE(rig.valid());
  CATCONTROL* c = start(rig, 123);
  ASSERT_NE(c, nullptr);
  // A byte is already waiting when the operations run. 0x0C would decode as packet on a known
  // model; here it must be discarded without reaching a window.
  rig.send(std::string(1, '\x0C'));
  const Waits waits = served(rig, [&] {
    // All four operations return true: an unknown model counts as nothing to do, not as a failed
    // exchange.
    EXPECT_TRUE(c->GETMODEFROMXCVR());
    EXPECT_TRUE(c->GETSMETERFROMXCVR("USB     "));
    EXPECT_TRUE(c->PUTQRGTOXCVR("7.05"));
    EXPECT_TRUE(c->PUTMODETOXCVR("CW", "7.05"));
  });
  EXPECT_TRUE(waits.empty());
  EXPECT_TRUE(rig.commands().empty());
  EXPECT_TRUE(deliveries().empty());
  EXPECT_EQ(c->port().receiverPending(), 0);
}

TEST_F(YaesuCatTest, TheFamiliesOperationsByName) {
  SimulatedYaesuAscii ascii;
  ASSERT_TRUE(ascii.valid());
  CATCONTROL* c = start(ascii, 950);
  ASSERT_NE(c, nullptr);
  served(ascii, [&] { EXPECT_EQ(xbase::send(*c, Symbol("PUTIFTOYAESU")), Value(true)); });
  EXPECT_EQ(ascii.commands(), Lines{"IF;"});
  const Value pair = xbase::send(*c, Symbol("GETQRGYAESUNEW"), {Value()});
  ASSERT_TRUE(pair.isArray());
  EXPECT_EQ(pair.asArray().at(1), Value("0007.07400"));
  xbase::send(*c, Symbol("CHECKYAESUNEW"), {Value("MD04;"), Value("")});
  EXPECT_EQ(deliveries().front(), "CATTESTENTRY PUTMODEVALUE \"FM      \"");
  // The ASCII models give the mode as a character, the five-byte models further down as a number;
  // the same operation takes both.
  EXPECT_EQ(xbase::send(*c, Symbol("GETMODEYAESU"), {Value("D")}), Value("AM      "));

  // The link lets go of the first rig before the second takes over, and the list is cleared so
  // that front() below shows the second rig's delivery.
  stopCat();
  deliveries().clear();
  SimulatedYaesuByte rig(817);
  ASSERT_TRUE(rig.valid());
  c = start(rig, 817);
  ASSERT_NE(c, nullptr);
  // Each of these sends one fixed five-byte command. They are the building blocks of the
  // handshakes in the 767 and 847 tests.
  for (const char* block : {"ACKYAESU", "CATONYAESU847", "CATOFFYAESU847", "CATOFFYAESU767"})
    EXPECT_EQ(xbase::send(*c, Symbol(block)), Value(true)) << block;
  settle();
  rig.serve(SimulatedLine::kAwaitMs);
  EXPECT_EQ(hexOf(rig.commands()),
            (Lines{"00 00 00 00 0B", "00 00 00 00 00", "00 00 00 00 80", "00 00 00 01 00"}));
  // A status block passed in by hand: 01 40 74 00 is 1407400 units of 10 Hz, or 14.074 MHz, and
  // the mode byte 02 is CW, code 3 for the manual window.
  xbase::send(*c, Symbol("CHECKYAESU"),
              {Value(xbase::Array{0x01, 0x40, 0x74, 0x00, 0x02}), Value("")});
  EXPECT_EQ(deliveries().front(), "CATTESTMANUAL PUTMODEVALUE 3");
  EXPECT_EQ(xbase::send(*c, Symbol("GETMODEYAESU"), {Value(0x0C)}), Value("PKT     "));
  EXPECT_EQ(xbase::send(*c, Symbol("GETSMETERYAESU"), {Value(xbase::Array{0xF3})}), Value(3));
  EXPECT_EQ(xbase::send(*c, Symbol("XLT_MODE_YAESU"), {Value("PKT"), Value("14.1")}), Value(0x0C));
  // A mode name without a byte of its own gives 0.
  EXPECT_EQ(xbase::send(*c, Symbol("XLT_MODE_YAESU"), {Value("FT8"), Value("14.1")}), Value(0));
}

}  // namespace
}  // namespace station::cat
