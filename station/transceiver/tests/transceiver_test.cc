// The manual transceiver window as the shell opens it, with a recording CAT link behind the
// shell: its layout, tuning by the spin controls and by typing, the mode buttons, the poll timer
// and closing.
#include "station/transceiver/transceiver.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/gui/clipboard.h"
#include "platform/lang/texts.h"
#include "shell/tests/winshell_cat_fakes.h"
#include "station/testing/cat_settings.h"

namespace station::transceiver {
namespace {

using xbase::Symbol;
using xbase::Value;
using Calls = std::vector<std::string>;

class TransceiverTest : public shell::testing::StationShellTest {
 protected:
  void SetUp() override {
    StationShellTest::SetUp();
    registerTransceiverClasses();
    auto& d = settings::definitions();
    d = testing::withModeTexts(d);
    d.DEF_CPNY = "ICOM";
    d.DEF_COMRIG = true;
  }
  // The window as the shell's menu command opens it with CAT running; the link's calls so far
  // are dropped.
  TRANSCEIVER& open() {
    shell->STARTCAT();
    driver.run([&] { shell->_TRANSCEIVERCONTROL(); });
    auto* w = dynamic_cast<TRANSCEIVER*>(shell->GETCHILD(Symbol("TRANSCEIVER")));
    EXPECT_NE(w, nullptr);
    calls().clear();
    return *w;
  }
  static std::string text(const TRANSCEIVER& w) { return w.QRG_SLE->currentText(); }
};

TEST_F(TransceiverTest, TheShellOpensItFromItsTableAndGreysTheMenuItem) {
  TRANSCEIVER& w = open();
  EXPECT_EQ(w.caption(), lang::textOr(2346, "Transceiver Control"));
  EXPECT_FALSE(itemEnabled("_TRANSCEIVERCONTROL"));
  std::vector<int> ids;
  for (const auto& e : w.layout().entries()) ids.push_back(e.id);
  std::vector<int> expected(15);
  std::iota(expected.begin(), expected.end(), 100);
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(w.QRG_SLE->picture(), "9999.99999");
  EXPECT_EQ(w.QRG_SLE->overwrite(), gui::Edit::Overwrite::kAlways);
  EXPECT_EQ(text(w), "  14.00000");
  EXPECT_EQ(w.VS_MHZ->rangeMin(), 0);
  EXPECT_EQ(w.VS_MHZ->rangeMax(), 9999);
  EXPECT_EQ(w.VS_MHZ->position(), 14);
  EXPECT_EQ(w.VS_10HZ->rangeMin(), -1);
  EXPECT_EQ(w.VS_10HZ->rangeMax(), 10000);
  EXPECT_EQ(w.VS_10HZ->position(), 0);
  EXPECT_FALSE(w.UPDATEXMTR->checked());
  EXPECT_EQ(gui::focusWindow(), w.QRG_SLE);
  EXPECT_TRUE(shell->ISTRANSCEIVERACTIVE());
}

TEST_F(TransceiverTest, SpinningSendsOnEveryHundredHertzWithAutomaticUpdateOnly) {
  TRANSCEIVER& w = open();
  // A delivered text with leading zeros: the next 10 Hz step goes on from its count.
  xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0014.09999")});
  EXPECT_EQ(w.VS_MHZ->position(), 14);
  EXPECT_EQ(w.VS_10HZ->position(), 9999);
  w.VS_10HZ->spin(1);
  EXPECT_EQ(text(w), "  14.10000");
  EXPECT_EQ(calls(), Calls{});

  driver.click(*w.UPDATEXMTR, {4, 4});
  EXPECT_TRUE(w.UPDATEXMTR->checked());
  EXPECT_EQ(calls(), Calls{});  // the check box sends no mode
  w.VS_10HZ->spin(-1);
  EXPECT_EQ(text(w), "  14.09999");
  EXPECT_EQ(w.VS_10HZ->position(), 9999);
  w.VS_10HZ->spin(1);
  w.VS_MHZ->spin(1);
  EXPECT_EQ(text(w), "  15.10000");
  EXPECT_EQ(w.qrg(), "  15.10000");
  EXPECT_EQ(calls(), (Calls{"CATCONTROL sendQrg   14.10000", "CATCONTROL sendQrg   15.10000"}));
}

// The rig is polled while the operator spins a frequency to send with "&Set QRG": the readings
// keep it until it is sent, by the button or by a step automatic update sends.
TEST_F(TransceiverTest, ASpunFrequencyStaysAtTheReadingsUntilItIsSent) {
  TRANSCEIVER& w = open();
  const Value reading("0014.07400");
  xbase::send(w, Symbol("PUTQRGVALUE"), {reading});
  w.VS_10HZ->spin(1);
  w.VS_MHZ->spin(1);
  const std::string spun = text(w);
  xbase::send(w, Symbol("PUTQRGVALUE"), {reading});
  EXPECT_EQ(text(w), spun);
  EXPECT_EQ(w.VS_MHZ->position(), 15);
  EXPECT_TRUE(driver.click(*w.PB_SETQRG_BUTTON, {4, 4}));
  xbase::send(w, Symbol("PUTQRGVALUE"), {reading});
  EXPECT_EQ(text(w), "0014.07400");

  driver.click(*w.UPDATEXMTR, {4, 4});
  w.VS_10HZ->spin(1);  // 7401: not sent
  xbase::send(w, Symbol("PUTQRGVALUE"), {reading});
  EXPECT_NE(text(w), "0014.07400");
  for (int n = 0; n < 9; ++n) w.VS_10HZ->spin(1);  // 7410: sent
  xbase::send(w, Symbol("PUTQRGVALUE"), {reading});
  EXPECT_EQ(text(w), "0014.07400");
}

TEST_F(TransceiverTest, TypingDigitsMovesTheControlsAndSendsNothing) {
  TRANSCEIVER& w = open();
  w.UPDATEXMTR->setValue(Value(true));
  w.QRG_SLE->setSelection({0, 0});
  ASSERT_TRUE(driver.typeKeys("0007x"));
  driver.pressKey(gui::VK_BACK);
  EXPECT_EQ(text(w), "0007.00000");
  EXPECT_EQ(w.VS_MHZ->position(), 7);
  EXPECT_EQ(w.VS_10HZ->position(), 0);
  ASSERT_TRUE(driver.typeKeys("12345"));
  EXPECT_EQ(text(w), "0007.12345");
  EXPECT_EQ(w.VS_10HZ->position(), 2345);
  EXPECT_EQ(calls(), Calls{});

  driver.click(*w.layout().control(Symbol("PB_SETQRG")), {4, 4});
  // The frequency, then the mode shown (none yet).
  EXPECT_EQ(calls(), (Calls{"CATCONTROL sendQrg 0007.12345", "CATCONTROL sendMode  0007.12345"}));
  EXPECT_EQ(gui::focusWindow(), w.QRG_SLE);
}

// A ham types megahertz with a point: into the emptied field as into the shown text.
TEST_F(TransceiverTest, APointTypedPutsTheMegahertzBeforeItInPlace) {
  TRANSCEIVER& w = open();
  xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0021.07400")});
  w.QRG_SLE->setSelection({0, w.QRG_SLE->textLength()});
  ASSERT_TRUE(driver.typeKeys("3.525"));
  EXPECT_EQ(text(w), "   3.52500");
  EXPECT_EQ(w.VS_MHZ->position(), 3);
  EXPECT_EQ(w.VS_10HZ->position(), 2500);
  // A second point changes nothing; the link's reading passes the typing by.
  ASSERT_TRUE(driver.typeKeys("."));
  xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0021.07400")});
  EXPECT_EQ(text(w), "   3.52500");
  EXPECT_EQ(calls(), Calls{});
  ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
  EXPECT_EQ(calls(), (Calls{"CATCONTROL sendQrg    3.52500", "CATCONTROL sendMode     3.52500"}));

  calls().clear();
  w.QRG_SLE->setSelection({0, 0});
  ASSERT_TRUE(driver.typeKeys("14.0745"));
  EXPECT_EQ(text(w), "  14.07450");
  EXPECT_EQ(w.VS_MHZ->position(), 14);
  EXPECT_EQ(w.VS_10HZ->position(), 7450);
  EXPECT_EQ(calls(), Calls{});

  // A decimal comma, as many European operators type it, is the same point: the 60 m frequency
  // is not taken for 5357 MHz.
  w.QRG_SLE->setSelection({0, w.QRG_SLE->textLength()});
  ASSERT_TRUE(driver.typeKeys("5,357"));
  EXPECT_EQ(text(w), "   5.35700");
  EXPECT_EQ(w.VS_MHZ->position(), 5);
  ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
  EXPECT_EQ(calls(), (Calls{"CATCONTROL sendQrg    5.35700", "CATCONTROL sendMode     5.35700"}));
}

// A frequency pasted from elsewhere is taken as if typed: its point or comma places the
// megahertz, its other characters are dropped.
TEST_F(TransceiverTest, APastedFrequencyIsTakenAsTyped) {
  TRANSCEIVER& w = open();
  struct Case {
    const char* pasted;
    bool shiftInsert;
    const char* shown;
  };
  for (const Case& c : {Case{"14.074", false, "  14.07400"}, Case{"7,0255 MHz", true, "   7.02550"},
                        Case{" 5.3515\n", false, "   5.35150"}}) {
    SCOPED_TRACE(c.pasted);
    xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0021.07400")});
    gui::setClipboardText(c.pasted);
    w.QRG_SLE->setSelection({0, w.QRG_SLE->textLength()});
    if (c.shiftInsert)
      ASSERT_TRUE(driver.pressKey(gui::VK_INSERT, {.shift = true}));
    else
      w.QRG_SLE->dispatch(gui::Message{gui::WM_PASTE, 0, 0});
    EXPECT_EQ(text(w), c.shown);
    // Pasted, not delivered: the next reading passes it by.
    xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0021.07400")});
    EXPECT_EQ(text(w), c.shown);
    EXPECT_EQ(calls(), Calls{});
    ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
    calls().clear();
  }
}

// Delete, like Backspace, leaves the field alone: closing up the places behind the caret would
// slide the decimals over the point (14.07400 would become 140.7400 MHz).
TEST_F(TransceiverTest, DeleteChangesNoPlaceOfTheFrequency) {
  TRANSCEIVER& w = open();
  xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0014.07400")});
  for (const gui::test::Modifiers& keys : {gui::test::Modifiers{}, {.shift = true}}) {
    for (const gui::Edit::Selection& at : {gui::Edit::Selection{2, 2}, {0, 10}, {5, 7}}) {
      w.QRG_SLE->setSelection(at);
      ASSERT_TRUE(driver.pressKey(gui::VK_DELETE, keys));
      EXPECT_EQ(text(w), "0014.07400");
    }
  }
  EXPECT_EQ(w.VS_MHZ->position(), 14);
  EXPECT_EQ(w.VS_10HZ->position(), 7400);
}

// The next poll comes while the operator has selected the shown text to type over it: the same
// reading keeps the selection, so the typing replaces the whole text.
TEST_F(TransceiverTest, ARepeatedReadingKeepsTheSelectionTypedOver) {
  TRANSCEIVER& w = open();
  xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0007.02500")});
  w.QRG_SLE->setSelection({0, w.QRG_SLE->textLength()});
  xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0007.02500")});
  ASSERT_TRUE(driver.typeKeys("3.525"));
  EXPECT_EQ(text(w), "   3.52500");
  // A reading of another frequency is shown, as before.
  ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
  xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0014.07400")});
  EXPECT_EQ(text(w), "0014.07400");
}

// The link's readings pass by digits typed and not yet sent; Return sends them as "&Set QRG"
// does, and then the readings show again.
TEST_F(TransceiverTest, TypedDigitsStayUntilReturnSendsThem) {
  TRANSCEIVER& w = open();
  xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0014.07400")});
  w.QRG_SLE->setSelection({0, 0});
  ASSERT_TRUE(driver.typeKeys("0021074"));
  xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0014.07400")});
  EXPECT_EQ(text(w), "0021.07400");
  EXPECT_EQ(w.VS_MHZ->position(), 21);
  ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
  EXPECT_EQ(calls(), (Calls{"CATCONTROL sendQrg 0021.07400", "CATCONTROL sendMode  0021.07400"}));
  EXPECT_EQ(gui::focusWindow(), w.QRG_SLE);
  xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0014.07400")});
  EXPECT_EQ(text(w), "0014.07400");
}

// The field holds four megahertz digits. A reading above that (a 10 GHz transverter) cut to fit
// would be sent as another frequency by the next step or "&Set QRG": the field keeps what it
// showed. Readings up to 9999.99999 MHz are shown as they come.
TEST_F(TransceiverTest, AReadingTheFieldCannotHoldLeavesItAsItWas) {
  TRANSCEIVER& w = open();
  struct Case {
    const char* reading;
    const char* shown;
    int mhz;
    int tenHz;
  };
  const Case cases[] = {
      {"10368.10000", "0144.17400", 144, 7400},
      {"24048.20000", "0144.17400", 144, 7400},
      {"1296.20000", "1296.20000", 1296, 0},
      {"9999.99999", "9999.99999", 9999, 9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reading);
    xbase::send(w, Symbol("PUTQRGVALUE"), {Value("0144.17400")});
    calls().clear();
    xbase::send(w, Symbol("PUTQRGVALUE"), {Value(c.reading)});
    EXPECT_EQ(text(w), c.shown);
    EXPECT_EQ(w.VS_MHZ->position(), c.mhz);
    EXPECT_EQ(w.VS_10HZ->position(), c.tenHz);
    driver.click(*w.layout().control(Symbol("PB_SETQRG")), {4, 4});
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls().front(), std::string("CATCONTROL sendQrg ") + c.shown);
  }
}

TEST_F(TransceiverTest, AModeButtonSendsItsTextAndTheLinkShowsTheModeByCode) {
  TRANSCEIVER& w = open();
  driver.click(*w.layout().control(Symbol("RB_CW")), {4, 4});
  EXPECT_EQ(w.MODETEXT->caption(), "CW      ");
  EXPECT_EQ(calls(), (Calls{"CATCONTROL sendMode CW         14.00000"}));

  auto& d = settings::definitions();
  for (int code : {0, 7}) {
    d.DEF_VMODE = code;
    xbase::send(w, Symbol("PUTMODEVALUE"));
    EXPECT_EQ(w.MODETEXT->caption(), "CW      ");
    EXPECT_EQ(w.RBGROUP->value(), Value("3"));
  }
  d.DEF_VMODE = 2;
  xbase::send(w, Symbol("PUTMODEVALUE"));
  EXPECT_EQ(w.MODETEXT->caption(), "USB");
  EXPECT_EQ(w.RBGROUP->value(), Value("2"));
  EXPECT_EQ(gui::focusWindow(), w.QRG_SLE);
  EXPECT_EQ(calls().size(), 1u);
}

// Without mode translations (a rig at the daemon needs none) a button shows and sends its mode's
// own name, and the link's reading shows it the same way.
TEST_F(TransceiverTest, WithoutModeTranslationsAButtonShowsAndSendsItsModesName) {
  auto& d = settings::definitions();
  d.DEF_UCW = d.DEF_URTTY = d.DEF_UFM = std::string(8, ' ');
  d.DEF_UAM.clear();
  TRANSCEIVER& w = open();
  struct Case {
    const char* button;
    const char* mode;
  };
  for (const Case& c :
       {Case{"RB_CW", "CW"}, Case{"RB_RTTY", "RTTY"}, Case{"RB_FM", "FM"}, Case{"RB_AM", "AM"}}) {
    SCOPED_TRACE(c.button);
    calls().clear();
    driver.click(*w.layout().control(Symbol(c.button)), {4, 4});
    EXPECT_EQ(w.MODETEXT->caption(), c.mode);
    EXPECT_EQ(calls(), Calls{std::string("CATCONTROL sendMode ") + c.mode + "   14.00000"});
  }
  d.DEF_VMODE = 3;
  xbase::send(w, Symbol("PUTMODEVALUE"));
  EXPECT_EQ(w.MODETEXT->caption(), "CW");
  EXPECT_EQ(w.RBGROUP->value(), Value("3"));
}

TEST_F(TransceiverTest, ThePollTimerRunsForTrxManagerOrAYaesuOnlyAndClosingLeavesTheLink) {
  struct Case {
    bool trxMan, hrd, rigctld;
    const char* maker;
    Calls opening, closing;
  };
  const Case cases[] = {
      {true,
       false,
       false,
       "ICOM",
       {"TRXMANAGEROLE startTimer", "TRXMANAGEROLE putInterval 3000"},
       {"TRXMANAGEROLE removeTransceiver", "TRXMANAGEROLE stopTimer"}},
      {false,
       false,
       false,
       "YAESU",
       {"CATCONTROL startTimer", "CATCONTROL putInterval 4000"},
       {"CATCONTROL removeTransceiver", "CATCONTROL stopTimer"}},
      {false, true, false, "YAESU", {}, {"HAMRADIODELUXECLIENT removeTransceiver"}},
      {false, false, false, "KENWOOD", {}, {"CATCONTROL removeTransceiver"}},
      // The daemon link polls at its own interval, whatever maker a serial set-up left.
      {false, false, true, "YAESU", {}, {"RIGCTLDLINK removeTransceiver", "RIGCTLDLINK stopTimer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maker);
    auto& d = settings::definitions();
    d.DEF_TRXMAN = c.trxMan;
    d.DEF_HRD_DDE = c.hrd;
    d.DEF_RIGCTLD = c.rigctld;
    d.DEF_CPNY = c.maker;
    d.DEF_TRXPOLL = 3;
    d.DEF_YAESUPOLL = 4;
    d.DEF_COMRIG = true;
    shell->STARTCAT();
    calls().clear();
    driver.run([&] { shell->_TRANSCEIVERCONTROL(); });
    Calls opening;
    for (const std::string& call : calls())
      if (call.find("Timer") != std::string::npos || call.find("Interval") != std::string::npos)
        opening.push_back(call);
    EXPECT_EQ(opening, c.opening);
    auto* w = shell->GETCHILD(Symbol("TRANSCEIVER"));
    ASSERT_NE(w, nullptr);
    calls().clear();
    driver.close(*w);
    EXPECT_EQ(calls(), c.closing);
    EXPECT_FALSE(shell->ISTRANSCEIVERACTIVE());
    EXPECT_TRUE(itemEnabled("_TRANSCEIVERCONTROL"));
    shell->STOPCAT();
  }
}

}  // namespace
}  // namespace station::transceiver
