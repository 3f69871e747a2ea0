// The shell's CAT services against recording links of the three kinds.
#include <gtest/gtest.h>

#include "platform/gui/menus.h"
#include "shell/tests/winshell_cat_fakes.h"

namespace shell {
namespace {

using Calls = std::vector<std::string>;
using xbase::Symbol;
using xbase::Value;

class WinShellCatTest : public testing::StationShellTest {
 protected:
  // Makes the entry window directly rather than through the menu, so the two things the shell has
  // to know, the window itself and the active flag, are set by hand. The caller keeps the returned
  // pointer to read catButtons.
  std::shared_ptr<testing::FakeCallInput> openCallInput() {
    auto w = gui::create<testing::FakeCallInput>(shell.get());
    w->show(gui::SW_SHOW);
    shell->setCallInput(w.get());
    shell->setCallInActive(true);
    return w;
  }
  testing::FakeTransceiver* transceiver() {
    return dynamic_cast<testing::FakeTransceiver*>(shell->GETCHILD(Symbol("TRANSCEIVER")));
  }
};

TEST_F(WinShellCatTest, AnAutomationLinkThatFindsNoProgramLeavesCatOff) {
  auto& def = settings::definitions();
  def.DEF_COMRIG = def.DEF_TRXMAN = true;
  testing::catScript().connects = false;
  shell->STARTCAT();
  EXPECT_FALSE(shell->ISCATACTIVE());
  // A failed start clears the setting too, not just the running state. That is why the serial half
  // below has to set DEF_COMRIG again before its own STARTCAT.
  EXPECT_FALSE(def.DEF_COMRIG);
  EXPECT_FALSE(itemEnabled("_TRANSCEIVERCONTROL"));
  EXPECT_TRUE(shell->OTRXMAN().isNil());
  calls().clear();
  shell->PUTCATSENDQRG(Value("14.074"));
  shell->PUTCATSENDMODE(Value("CW"), Value("14.074"));
  EXPECT_EQ(calls(), Calls{});

  // A serial port that does not open: the controller is ended and CAT stays off.
  def.DEF_COMRIG = true;
  def.DEF_TRXMAN = false;
  testing::catScript().portOpens = false;
  calls().clear();
  shell->STARTCAT();
  EXPECT_FALSE(shell->ISCATACTIVE());
  EXPECT_FALSE(def.DEF_COMRIG);
  EXPECT_EQ(calls(), (Calls{"CATCONTROL new", "CATCONTROL end"}));
  EXPECT_TRUE(shell->OCAT().isNil());
}

TEST_F(WinShellCatTest, SwitchingFromSerialToAutomationEndsTheControllerAndRegistersTheEntry) {
  auto& def = settings::definitions();
  def.DEF_COMRIG = true;
  def.DEF_CPNY = "KENWOOD";
  // Opened before STARTCAT, so it is the start that registers the window with the link. In the
  // other order the entry command would do it.
  auto entry = openCallInput();
  shell->STARTCAT();
  ASSERT_TRUE(shell->ISCATACTIVE());
  EXPECT_TRUE(itemEnabled("_TRANSCEIVERCONTROL"));
  EXPECT_EQ(calls(), (Calls{"CATCONTROL new", "CATCONTROL putCallInput CALLINPUT"}));
  EXPECT_EQ(entry->catButtons, 1);

  // The CAT dialog saves the automation link: stop, then start.
  calls().clear();
  // The setting changes while the serial controller still runs. STOPCAT must therefore end the
  // link that exists and not the kind now selected: the records below show CATCONTROL end although
  // DEF_TRXMAN is already true.
  def.DEF_TRXMAN = true;
  shell->STOPCAT();
  EXPECT_FALSE(itemEnabled("_TRANSCEIVERCONTROL"));
  EXPECT_EQ(entry->catButtons, 0);
  shell->STARTCAT();
  // Automatic information goes off before the controller is ended, while there is still a
  // controller to send it. The entry window is then registered again with the new link.
  EXPECT_EQ(calls(), (Calls{"CATCONTROL autoinfo off", "CATCONTROL end", "TRXMANAGEROLE new",
                            "TRXMANAGEROLE putCallInput CALLINPUT"}));
  EXPECT_TRUE(shell->OCAT().isNil());
  EXPECT_FALSE(shell->OTRXMAN().isNil());
  EXPECT_EQ(entry->catButtons, 1);
  EXPECT_TRUE(itemEnabled("_TRANSCEIVERCONTROL"));
}

TEST_F(WinShellCatTest, TheSelectedKindFollowsTheSettingsAtEachCall) {
  auto& def = settings::definitions();
  def.DEF_COMRIG = true;
  shell->STARTCAT();
  calls().clear();
  shell->PUTCATSENDQRG(Value("7.010"));
  // Switched without a new start: the automation link is addressed and does not exist.
  def.DEF_TRXMAN = true;
  // Both calls go to the automation link, which was never started, so neither leaves a record.
  // They must not fall back to the serial controller that still runs.
  shell->PUTCATSENDQRG(Value("7.020"));
  shell->PUTCATREADQRG();
  def.DEF_TRXMAN = false;
  // By name, as the windows call it.
  xbase::send(*shell, Symbol("PUTCATSENDMODE"), {Value("USB"), Value("14.2")});
  EXPECT_EQ(calls(), (Calls{"CATCONTROL sendQrg 7.010", "CATCONTROL sendMode USB 14.2"}));
}

TEST_F(WinShellCatTest, TheRigDaemonComesAfterTheProgramLinksAndBeforeTheSerialController) {
  auto& def = settings::definitions();
  def.DEF_COMRIG = def.DEF_RIGCTLD = def.DEF_HRD_DDE = true;
  // The kind is known before a link is started, so the settings are enough to choose it. Taking
  // the flags away one at a time uncovers the next kind in the order.
  EXPECT_EQ(selectedCatKind(), CatKind::kHamRadioDeluxe);
  def.DEF_HRD_DDE = false;
  EXPECT_EQ(selectedCatKind(), CatKind::kRigctld);
  shell->STARTCAT();
  EXPECT_TRUE(shell->ISCATACTIVE());
  shell->PUTCATSTARTTIMER();
  shell->PUTCATTIMERVALUE(4000);
  shell->PUTCATSTOPTIMER(false);
  shell->SETCATDTRRTSFLOW();
  shell->PUTCATSENDQRG(Value("7.010"));
  shell->STOPCAT();
  // SETCATDTRRTSFLOW was called between the timer stop and the send but has no record: the daemon
  // link gets no modem line request.
  EXPECT_EQ(calls(),
            (Calls{"RIGCTLDLINK new", "RIGCTLDLINK startTimer", "RIGCTLDLINK putInterval 4000",
                   "RIGCTLDLINK stopTimer", "RIGCTLDLINK sendQrg 7.010", "RIGCTLDLINK end"}));
  def.DEF_TRXMAN = true;
  EXPECT_EQ(selectedCatKind(), CatKind::kTrxManager);
  def.DEF_TRXMAN = def.DEF_RIGCTLD = false;
  EXPECT_EQ(selectedCatKind(), CatKind::kSerial);
}

TEST_F(WinShellCatTest, AutomaticInformationOnlyForAKenwoodOnTheSerialController) {
  struct Case {
    bool trxMan, hrd;
    std::string maker;
    Calls expected;
  };
  // The first two rows have the right maker but another link, the third the right link but another
  // maker. The last one meets both conditions and gets one command from each of the two calls.
  const Case cases[] = {
      {true, false, "KENWOOD", {}},
      {false, true, "KENWOOD", {}},
      {false, false, "YAESU", {}},
      {false, false, "KENWOOD", {"CATCONTROL autoinfo on", "CATCONTROL autoinfo off"}},
  };
  auto& def = settings::definitions();
  for (const Case& c : cases) {
    def.DEF_COMRIG = true;
    def.DEF_TRXMAN = c.trxMan;
    def.DEF_HRD_DDE = c.hrd;
    def.DEF_CPNY = c.maker;
    shell->STARTCAT();
    // Starting records its own lines, such as the making of the link, and they are dropped here.
    // What STOPCAT records at the end of a pass is dropped by the same call in the next pass.
    calls().clear();
    shell->STARTAUTOINFO();
    shell->STOPAUTOINFO();
    EXPECT_EQ(calls(), c.expected) << c.maker << c.trxMan << c.hrd;
    shell->STOPCAT();
  }
}

TEST_F(WinShellCatTest, AFailedModeReadStopsOnlyTheSerialControllersRead) {
  struct Case {
    bool trxMan, noModeXfer;
    Calls expected;
  };
  // With the serial controller a failed mode read ends the command after its first step. If
  // DEF_CAT_NO_MODE_XFER is set, the mode is not read at all, so nothing fails and frequency and
  // meter follow. The automation link goes on to both despite the failure.
  const Case cases[] = {
      {false, false, {"CATCONTROL readMode"}},
      {false, true, {"CATCONTROL readQrg", "CATCONTROL readSmeter CW"}},
      {true,
       false,
       {"TRXMANAGEROLE readMode", "TRXMANAGEROLE readQrg", "TRXMANAGEROLE readSmeter CW"}},
  };
  auto& def = settings::definitions();
  testing::catScript().modeReads = false;
  for (const Case& c : cases) {
    def.DEF_COMRIG = true;
    def.DEF_TRXMAN = c.trxMan;
    def.DEF_CAT_NO_MODE_XFER = c.noModeXfer;
    shell->STARTCAT();
    calls().clear();
    shell->PUTCATREADCMD(Value("CW"));
    EXPECT_EQ(calls(), c.expected) << c.trxMan << c.noModeXfer;
    shell->STOPCAT();
  }
}

TEST_F(WinShellCatTest, WithCatOffOnlyTheTransceiverWindowAndTheResetAct) {
  auto entry = openCallInput();
  shell->STARTCAT();  // CAT not configured
  ASSERT_FALSE(shell->ISCATACTIVE());
  for (auto name : {"PUTCATSTARTTIMER", "PUTCATREADQRG", "SETCATDTRRTSFLOW", "STARTAUTOINFO",
                    "STOPAUTOINFO", "REMOVECALLINFROMCAT", "REMOVETRANSCEIVERFROMCAT"})
    xbase::send(*shell, Symbol(name));
  shell->PUTCATSTOPTIMER(true);
  shell->PUTCATTIMERVALUE(5000);
  shell->PUTCATREADCMD(Value("CW"));
  shell->PUTCATSENDQRG(Value("7.0"));
  shell->PUTCATSENDMODE(Value("CW"), Value("7.0"));
  shell->STOPCAT();
  shell->RESETDDE();
  EXPECT_EQ(calls(), Calls{});
  EXPECT_EQ(entry->catButtons, 0);

  // The transceiver window opens at its layout place, unregistered and without a read.
  // Its menu item is greyed while CAT is off; the handler is called as a window would.
  xbase::send(*shell, Symbol("_TRANSCEIVERCONTROL"));
  auto* trx = transceiver();
  ASSERT_NE(trx, nullptr);
  EXPECT_TRUE(trx->isVisible());
  EXPECT_EQ(trx->rect(), (gui::Rect{0, 0, 300, 200}));
  EXPECT_EQ(trx->focusToQrg, 1);
  // The flag is set although nothing was registered with a link, so it tells that the window is
  // open and not that CAT serves it.
  EXPECT_TRUE(shell->ISTRANSCEIVERACTIVE());
  EXPECT_FALSE(shell->zoomed());
  EXPECT_EQ(calls(), Calls{});
}

TEST_F(WinShellCatTest, TheTransceiverWindowJoinsTheLinkAndStoppingCatClosesIt) {
  auto& def = settings::definitions();
  def.DEF_COMRIG = def.DEF_RVALUE = true;
  def.DEF_CPNY = "K";
  // Reaching down to the shell's bottom edge maximises the shell.
  const int shellTop = shell->origin().y + shell->rect().height;
  // The place is x, y, width, height and a fifth value. With shellTop at 700, for example, the
  // height is 645, and 30 + 645 = 675 lies 25 short of 700, which is near enough to get the shell
  // maximised.
  folder.write("VelCfg/Standard.cfg", "[WindowPos]\nTRANSCEIVER_VO=20,30,250," +
                                          std::to_string(shellTop - 25 - 30) + ",1\n");
  framework::SETGLOBAL(Symbol("VELMARINIFILE"),
                       Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  shell->STARTCAT();
  calls().clear();
  shell->_TRANSCEIVERCONTROL();
  auto* trx = transceiver();
  ASSERT_NE(trx, nullptr);
  // The window is registered before the first read. No mode is passed when it opens, so the meter
  // read gets .F. where PUTCATREADCMD would hand on its own argument.
  EXPECT_EQ(calls(),
            (Calls{"CATCONTROL putTransceiver TRANSCEIVER", "CATCONTROL autoinfo on",
                   "CATCONTROL readMode", "CATCONTROL readQrg", "CATCONTROL readSmeter .F."}));
  EXPECT_TRUE(shell->zoomed());
  // The fifth value is ignored: the window is not maximised.
  EXPECT_FALSE(trx->zoomed());
  EXPECT_EQ(trx->origin(), (gui::Point{20, 30}));
  EXPECT_EQ(trx->size(), (gui::Size{250, shellTop - 55}));

  calls().clear();
  shell->STOPCAT();
  EXPECT_EQ(transceiver(), nullptr);
  EXPECT_FALSE(shell->ISTRANSCEIVERACTIVE());
  EXPECT_FALSE(itemEnabled("_TRANSCEIVERCONTROL"));
  EXPECT_EQ(calls(),
            (Calls{"CATCONTROL removeTransceiver", "CATCONTROL autoinfo off", "CATCONTROL end"}));
}

TEST_F(WinShellCatTest, TimerAndModemLineRequestsReachOnlyTheLinksThatHaveThem) {
  auto& def = settings::definitions();
  def.DEF_COMRIG = def.DEF_TRXMAN = true;
  def.DEF_CATDTR = true;
  shell->STARTCAT();
  calls().clear();
  shell->PUTCATTIMERVALUE(5000);
  shell->PUTCATSTARTTIMER();
  shell->PUTCATSTOPTIMER(false);
  shell->PUTCATSTOPTIMER(true);
  shell->SETCATDTRRTSFLOW();
  // The argument of PUTCATSTOPTIMER decides between a plain and a forced stop. DEF_CATDTR is on,
  // yet the automation link gets no modem line record.
  EXPECT_EQ(calls(), (Calls{"TRXMANAGEROLE putInterval 5000", "TRXMANAGEROLE startTimer",
                            "TRXMANAGEROLE stopTimer", "TRXMANAGEROLE stopTimer force"}));

  def.DEF_TRXMAN = false;
  def.DEF_HRD_DDE = true;
  shell->STOPCAT();
  shell->STARTCAT();
  calls().clear();
  // The DDE client has no timer and no modem lines; the interval would go to a serial
  // controller, which does not exist.
  shell->PUTCATTIMERVALUE(5000);
  shell->PUTCATSTARTTIMER();
  shell->SETCATDTRRTSFLOW();
  EXPECT_EQ(calls(), Calls{});

  def.DEF_HRD_DDE = false;
  shell->STOPCAT();
  shell->STARTCAT();
  calls().clear();
  shell->SETCATDTRRTSFLOW();
  // DTR is on from DEF_CATDTR, set at the top of the test. Nothing here sets an RTS counterpart,
  // so that line is sent as off rather than left out.
  EXPECT_EQ(calls(), (Calls{"CATCONTROL dtr on", "CATCONTROL rts off"}));
}

TEST_F(WinShellCatTest, TheDdeClientMayDropItselfAndStoppingCatEndsIt) {
  auto& def = settings::definitions();
  def.DEF_COMRIG = def.DEF_HRD_DDE = true;
  shell->STARTCAT();
  EXPECT_EQ(calls(), (Calls{"HAMRADIODELUXECLIENT new", "service HRD_RADIO_000"}));
  EXPECT_TRUE(shell->ISCATACTIVE());

  // The client gives up inside its own read: it is asked nothing more, and later requests find
  // no link while CAT still counts as active.
  testing::catScript().resetOnRead = true;
  calls().clear();
  shell->PUTCATREADCMD(Value("SSB"));
  EXPECT_EQ(calls(), Calls{"HAMRADIODELUXECLIENT readMode"});
  EXPECT_TRUE(shell->OHRD().isNil());
  // Losing the client does not clear the active flag, so ISCATACTIVE is no proof that a link
  // object exists. Code that uses one has to check the object as well.
  EXPECT_TRUE(shell->ISCATACTIVE());
  calls().clear();
  shell->PUTCATREADQRG();
  shell->PUTCATSENDQRG(Value("14.2"));
  EXPECT_EQ(calls(), Calls{});

  testing::catScript().resetOnRead = false;
  // STOPCAT must cope with the client already gone and still reset the state, so that the next
  // start makes a new client whose end can be seen.
  shell->STOPCAT();
  shell->STARTCAT();
  calls().clear();
  shell->STOPCAT();
  EXPECT_EQ(calls(), Calls{"HAMRADIODELUXECLIENT end"});
  EXPECT_TRUE(shell->OHRD().isNil());
}

TEST_F(WinShellCatTest, ATransceiverWindowNotBuiltYetChangesNothing) {
  testing::unregisterFakes();
  driver.expectMessageBox({"VELMAR", "Option _TRANSCEIVERCONTROL is not implemented yet."});
  shell->_TRANSCEIVERCONTROL();
  EXPECT_FALSE(shell->ISTRANSCEIVERACTIVE());
  EXPECT_EQ(shell->COUNTWINDOWS(), 0);
}

TEST_F(WinShellCatTest, EveryServiceAndPropertyIsReachableByName) {
  for (auto name :
       {"STARTCAT",         "STOPCAT",          "PUTCATREADCMD",       "PUTCATSENDQRG",
        "PUTCATSENDMODE",   "PUTCATREADQRG",    "REMOVECALLINFROMCAT", "REMOVETRANSCEIVERFROMCAT",
        "STARTAUTOINFO",    "STOPAUTOINFO",     "PUTCATSTARTTIMER",    "PUTCATSTOPTIMER",
        "PUTCATTIMERVALUE", "SETCATDTRRTSFLOW", "_TRANSCEIVERCONTROL", "RESETDDE",
        "CREATEHRS",        "ENABLEROTORPB",    "DISABLEROTORPB",      "STARTBBCOMM",
        "STOPBBCOMM",       "STARTPSTCOMM",     "STOPPSTCOMM",         "CREATEQSXER",
        "STOPQSXER",        "_PACKETMONITOR",   "_REFRESHPACKETDXCC"})
    EXPECT_TRUE(xbase::hasMethod(*shell, Symbol(name))) << name;
  // Readable and assignable names are listed apart, since some are one without the other:
  // ISCATACTIVE can be read but not set by name, while SETBBREADY is listed for assigning only.
  for (auto name :
       {"ISCATACTIVE", "ISCALLINACTIVE", "ISTRANSCEIVERACTIVE", "GETVELROTORSERVER", "ISBBREADY",
        "ISPSTREADY", "GETBBCOMM", "GETPSTCOMM", "GETVELQSXERSERVER", "ISPACKETACTIVE"})
    EXPECT_TRUE(xbase::hasAccess(*shell, Symbol(name))) << name;
  for (auto name :
       {"ISCALLINACTIVE", "ISTRANSCEIVERACTIVE", "SETBBREADY", "SETPSTREADY", "ISPACKETACTIVE"})
    EXPECT_TRUE(xbase::hasAssign(*shell, Symbol(name))) << name;
  EXPECT_FALSE(xbase::hasAssign(*shell, Symbol("ISCATACTIVE")));
  xbase::set(*shell, Symbol("ISCALLINACTIVE"), true);
  EXPECT_TRUE(shell->ISCALLINACTIVE());
}

}  // namespace
}  // namespace shell
