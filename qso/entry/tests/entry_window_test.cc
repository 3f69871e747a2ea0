// The QSO entry window as it opens and closes under the shell: its pages, fields, keys and links,
// the questions on closing and what it gives back.
#include <gtest/gtest.h>
#include <filesystem>

#include "framework/controls/slebackground.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/window_helpers.h"
#include "platform/gui/imagelist.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/table/create.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/ccutczeit.h"
#include "qso/entry/side_pages.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "settings/config_file.h"

namespace qso::testing {
namespace {

TEST_F(EntryWindowTest, OpensWithElevenPagesTheFirstSelectedAndTheInfoImage) {
  CALLINPUT& w = open();
  const char* names[] = {"TABQSOIN",       "TABQSOMAPS",       "TABQSOADDDXCC", "TABQSOCALLBOOK",
                         "TABQSOQSLMGR",   "TABQSOLASTQSO",    "TABQSOPREVQSO", "TABQSOQSONOTIZ",
                         "TABQSOPOSTPONE", "TABQSODIPLFIELDS", "TABQSOLOCATOR"};
  ASSERT_EQ(w.TABCONTROL->tabCount(), kTabPageCount);
  ASSERT_EQ(w.GETTABPAGES().size(), std::size_t(kTabPageCount));
  for (int n = 1; n <= kTabPageCount; ++n) {
    SCOPED_TRACE(names[n - 1]);
    EXPECT_EQ(w.TABCONTROL->tabName(n - 1), Symbol(names[n - 1]));
    ASSERT_NE(w.tabPage(n), nullptr);
    EXPECT_EQ(w.tabPage(n)->className(), Symbol(names[n - 1]));
    EXPECT_EQ(w.TABCONTROL->GETPAGESYM(Symbol(names[n - 1])), w.tabPage(n));
  }
  // No language library: the built-in captions.
  EXPECT_EQ(w.TABCONTROL->tabText(0), "&1: QSL-Info");
  EXPECT_EQ(w.TABCONTROL->tabText(8), "&9: QSO-Runde");
  EXPECT_EQ(w.TABCONTROL->currentTab(), Symbol("TABQSOIN"));
  EXPECT_EQ(w.TABCONTROL->selectedIndex(), 0);
  ASSERT_TRUE(w.TABCONTROL->imageList());
  EXPECT_EQ(w.TABCONTROL->imageList()->count(), 1);
  EXPECT_EQ(w.TABCONTROL->imageList()->at(0)->source, "VELINFO");
  EXPECT_EQ(focused(), w.QSO_CALL_VAR);
  EXPECT_EQ(w.minSize(), w.size());
}

TEST_F(EntryWindowTest, OpeningSetsTheMapSizeAsItsMapsPageWouldBeforeThePageIsMade) {
  const bool small = framework::GETSCREENX() < 1024;
  framework::SETGLOBAL(Symbol("MAPSSIZESMALL"), Value(!small));
  framework::SETGLOBAL(Symbol("MAPSBMPMODE"), Value(5.0));
  CALLINPUT& w = open();
  EXPECT_EQ(w.madePage(2), nullptr);
  EXPECT_EQ(framework::GETGLOBAL(Symbol("MAPSSIZESMALL")), Value(small));
  EXPECT_EQ(framework::GETGLOBAL(Symbol("MAPSBMPMODE")), Value(small ? 1.0 : 3.0));
}

TEST_F(EntryWindowTest, EntryFieldsAndLabelsFollowTheFixedOrder) {
  CALLINPUT& w = open();
  const int ids[] = {125, 126, 127, 128, 129, 130, 131, 132, 133, 196, 198, 134, 135,
                     136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148};
  const int labels[] = {103, 104, 105, 106, 107, 108, 109, 110, 111, 195, 197, 112, 113,
                        114, 115, 116, 117, 118, 193, 194, 121, 122, 123, 124, 119, 120};
  ASSERT_EQ(w.entryFields().size(), std::size_t(kEntryFieldCount));
  ASSERT_EQ(w.fieldLabels().size(), std::size_t(kEntryFieldCount));
  for (int n = 1; n <= kEntryFieldCount; ++n) {
    SCOPED_TRACE(n);
    ASSERT_NE(w.entryField(n), nullptr);
    EXPECT_EQ(w.entryField(n)->controlId(), ids[n - 1]);
    EXPECT_EQ(w.fieldLabels()[n - 1]->controlId(), labels[n - 1]);
  }
  EXPECT_EQ(w.entryField(0), nullptr);
  EXPECT_EQ(w.entryField(27), nullptr);
}

TEST_F(EntryWindowTest, CwAndRttyAwardModesArePaddedToEight) {
  struct Case {
    const char* config;
    std::vector<std::string> modes;
  };
  const Case cases[] = {
      {"[DiplomModes]\nDXCC_Phonie1=SSB\nDXCC_CW1=CW\nDXCC_RTTY2=PSK31\nDXCC_SAT1=SAT\n",
       {"CW      ", "PSK31   "}},
      {"[DiplomModes]\nDXCC_Phonie1=SSB\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    writeConfig(c.config);
    CALLINPUT& w = open();
    EXPECT_EQ(w.cwDigiModes(), c.modes);
    window->destroy();
  }
}

TEST_F(EntryWindowTest, TheQslManagerTableIsEmptiedAtEveryOpening) {
  {
    table::WorkArea t;
    t.use(scratch_ / "VXQSLMGR.DBF", "", table::OpenOptions{false, false});
    ASSERT_TRUE(t.append());
    t.fieldPut("MANAGER", Value("DL1XYZ"));
  }
  ASSERT_EQ(records("VXQSLMGR.DBF"), 1u);
  CALLINPUT& w = open();
  ASSERT_TRUE(w.tables.oQslMgrServer);
  EXPECT_EQ(w.tables.oQslMgrServer->lastRec(), 0u);
}

TEST_F(EntryWindowTest, AMissingQslManagerTableIsCreatedEmpty) {
  std::filesystem::remove(scratch_ / "VXQSLMGR.DBF");
  CALLINPUT& w = open();
  ASSERT_TRUE(w.tables.oQslMgrServer);
  EXPECT_TRUE(w.tables.oQslMgrServer->used());
  EXPECT_EQ(w.tables.oQslMgrServer->lastRec(), 0u);
  EXPECT_GT(w.tables.oQslMgrServer->fieldPos("MANAGER"), 0);
}

// A managers' table another program made with three address lines and a column of its own is
// made anew on opening, so that a manager with five address lines can be shown.
TEST_F(EntryWindowTest, AnOldLayoutQslManagerTableIsMadeAnew) {
  ASSERT_TRUE(table::createTable(scratch_ / "VXQSLMGR.DBF", {{"MANAGER", 'C', 13},
                                                             {"HINWEIS", 'C', 15},
                                                             {"DATUM", 'D', 8},
                                                             {"ADR1", 'C', 20},
                                                             {"ADR2", 'C', 20},
                                                             {"ADR3", 'C', 20},
                                                             {"LAND", 'C', 20}}));
  CALLINPUT& w = open();
  ASSERT_TRUE(w.tables.oQslMgrServer);
  data::VELQSLMGRFILE& t = *w.tables.oQslMgrServer;
  ASSERT_TRUE(t.used());
  EXPECT_EQ(t.lastRec(), 0u);
  ASSERT_TRUE(t.append());
  EXPECT_NO_THROW(t.put("ADR5", Value("Österreich")));
  EXPECT_EQ(xbase::TRIM(t.get("ADR5").asString()), "Österreich");
}

TEST_F(EntryWindowTest, RotorInterfaceDecidesTheRotorButtons) {
  struct Case {
    int rotor;
    bool enabled;
  };
  // Ports that are nowhere: the default COM1 may well open, on a machine with its device, once
  // another test of this program run has made the port class.
  settings::definitions().DEF_BIGBOY_COM = settings::definitions().DEF_PROSISTEL_COM =
      scratch_ / "no-such-port";
  for (const Case c : {Case{0, false}, Case{2, true}, Case{4, false}, Case{5, false}}) {
    SCOPED_TRACE(c.rotor);
    settings::definitions().DEF_ROTOR_IF = std::uint8_t(c.rotor);
    // The shell reports the controller's port it could not open.
    if (c.rotor >= 4) driver_.expectMessageBox({"Error", "Cannot open port"});
    CALLINPUT& w = open();
    EXPECT_EQ(w.QSO_ROTOR_SHORT_PB->isEnabled(), c.enabled);
    EXPECT_EQ(w.QSO_ROTOR_LONG_PB->isEnabled(), c.enabled);
    // A controller whose link the shell could not open leaves no port.
    EXPECT_TRUE(w.peers.oBigBoyPort.isNil());
    EXPECT_TRUE(w.peers.oProSisTelPort.isNil());
    window->destroy();
  }
}

TEST_F(EntryWindowTest, SettingsShapeTheFastInputFieldAndTheDistanceLabel) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    settings::definitions().DEF_FASTIN = on;
    settings::definitions().DEF_DIST_KM = on;
    CALLINPUT& w = open();
    EXPECT_EQ(w.QSO_FASTIN_VAR->isEnabled(), on);
    EXPECT_EQ(w.QSO_FASTIN_VAR->isVisible(), on);
    EXPECT_EQ(w.QSO_FASTIN_TEXT->isVisible(), on);
    EXPECT_EQ(w.QSO_STAT_QRB_TEXT->caption(), on ? "QRB[Km]: " : "QRB[Mi]: ");
    window->destroy();
  }
}

TEST_F(EntryWindowTest, FunctionKeysOfAnyEditFieldRunTheWindowsOperations) {
  CALLINPUT& w = open();
  w.TABCONTROL->SELECTTAB(Symbol("TABQSOADDDXCC"));
  w.QSO_CALL_VAR->setFocus();
  // The callsign field is not in the entry-field list, yet F3 moves into the page.
  driver_.pressKey(gui::VK_F1 + 2);
  auto* page = dynamic_cast<TABQSOADDDXCC*>(w.tabPage(3));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(focused(), page->grid());
}

// In real-time entry the running contact's end time follows the logging clock, and F12 takes
// the begin time and the partner's local time from page 1.
TEST_F(EntryWindowTest, TheEndTimeFollowsTheClockAndF12TakesTheBeginTime) {
  CALLINPUT& w = open();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_REAL = d.DEF_ENDTIME_AUTO = true;
  driver_.clock().set({2026, 3, 1, 9, 41, 30});
  auto* clock = dynamic_cast<CCUTCZEIT*>(w.ZEITCC_VO);
  ASSERT_NE(clock, nullptr);
  gui::RecordingCanvas canvas({80, 21});
  clock->paintTo(canvas);
  w.contact.lEndTimeRunning = true;
  driver_.advance(200);
  EXPECT_EQ(w.QSO_EZEIT_VAR->textValue(), "09:41");
  w.contact.lEndTimeRunning = false;
  w.QSO_EZEIT_VAR->setTextValue("11:11");
  driver_.advance(200);
  EXPECT_EQ(w.QSO_EZEIT_VAR->textValue(), "11:11") << "no contact runs";

  QsoDataPage* page = w.dataPage();
  ASSERT_NE(page, nullptr);
  w.QSO_AZEIT_VAR->setTextValue("11:11");
  w.QSO_STAT_TIME_VAR->setCaption("");
  w.QSO_NAME_VAR->setFocus();
  ASSERT_TRUE(driver_.pressKey(gui::VK_F12));
  driver_.drain();
  EXPECT_EQ(w.QSO_AZEIT_VAR->textValue(), page->QSOZEIT());
  EXPECT_NE(page->QSOZEIT(), "11:11");
  EXPECT_EQ(w.QSO_STAT_TIME_VAR->caption(), page->ORTS_ZEIT());
}

}  // namespace
}  // namespace qso::testing

namespace qso::testing {
namespace {

TEST_F(EntryWindowTest, OpensThroughTheShellOnTheStoredPageAndStoresThePageAgainOnClosing) {
  framework::INIFILE(settings::configurationPath())
      .writeString("WindowPos", "CallInput", "10,10,900,600,0")
      .writeString("WindowPos", "CallInputTab", "6");
  xbase::send(*shell, Symbol("_CALLIN"));
  auto* w = dynamic_cast<CALLINPUT*>(shell->GETCHILD(Symbol("CALLINPUT")));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->TABCONTROL->currentTab(), Symbol("TABQSOLASTQSO"));
  EXPECT_EQ(focused(), w->QSO_CALL_VAR);
  EXPECT_TRUE(shell->ISCALLINACTIVE());
  EXPECT_FALSE(menuEnabled("_CALLIN"));
  EXPECT_TRUE(menuEnabled("TAB11"));

  w->MENUCOMMAND("TAB10");
  EXPECT_TRUE(driver_.close(*w));
  EXPECT_EQ(shell->GETCHILD(Symbol("CALLINPUT")), nullptr);
  EXPECT_FALSE(shell->ISCALLINACTIVE());
  EXPECT_TRUE(menuEnabled("_CALLIN"));
  EXPECT_TRUE(menuEnabled("_REFRESHPACKETDXCC"));
  EXPECT_FALSE(menuEnabled("TAB1"));
  EXPECT_FALSE(menuEnabled("_SWITCHFASTINPUT"));
  EXPECT_EQ(
      framework::INIFILE(settings::configurationPath()).getString("WindowPos", "CallInputTab"),
      "10");

  xbase::send(*shell, Symbol("_CALLIN"));
  w = dynamic_cast<CALLINPUT*>(shell->GETCHILD(Symbol("CALLINPUT")));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->TABCONTROL->currentTab(), Symbol("TABQSODIPLFIELDS"));
}

TEST_F(EntryWindowTest, AnUnsavedCallsignIsAskedAboutAndNoKeepsTheWindowAsItWas) {
  CALLINPUT& w = open();
  w.QSO_CALL_VAR->setTextValue("DL1ABC");
  driver_.expectMessageBox({"Velmar", ""}, gui::IDNO);
  EXPECT_FALSE(driver_.close(w));
  EXPECT_TRUE(w.alive());
  EXPECT_FALSE(w.lClosing);
  EXPECT_TRUE(w.tables.oLogServer->used());
  EXPECT_NE(w.tabPage(9), nullptr);
  EXPECT_EQ(w.QSO_CALL_VAR->textValue().substr(0, 6), "DL1ABC");

  driver_.expectMessageBox({"Velmar", ""}, gui::IDYES);
  EXPECT_TRUE(driver_.close(w));
  EXPECT_TRUE(driver_.expectationsMet());
}

TEST_F(EntryWindowTest, PostponedQsosGoIntoTheLogOnYesAndAreDroppedOnNo) {
  for (int answer : {gui::IDNO, gui::IDYES}) {
    SCOPED_TRACE(answer);
    writeLogFile({});
    appendCalls("ROUNDQSO.DBF", {"DL1ABC", "DL2XYZ"});
    CALLINPUT& w = open();
    driver_.expectMessageBox({}, answer);
    EXPECT_TRUE(driver_.close(w));
    EXPECT_TRUE(driver_.expectationsMet());
    EXPECT_EQ(records("ROUNDQSO.DBF"), 0u);
    EXPECT_EQ(records("VELMARW.DBF"), answer == gui::IDYES ? 2u : 0u);
    if (answer == gui::IDYES) {
      EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")), Value(2.0));
      table::WorkArea log;
      log.use(scratch_ / "VELMARW.DBF", "", table::OpenOptions{true, true});
      for (log.goTop(); !log.eof(); log.skip())
        EXPECT_EQ(log.fieldGet("QSONBR").asNumber(), log.recNo()) << "the log's own number";
    }
  }
}

TEST_F(EntryWindowTest, PostponedQsosTheLogRefusesStayInTheirTableAndTheOperatorIsTold) {
  appendCalls("ROUNDQSO.DBF", {"DL1ABC", "DL2XYZ"});
  CALLINPUT& w = open();
  w.tables.oLogServer->close();  // the log cannot take them
  driver_.expectMessageBox({}, gui::IDYES);
  driver_.expectMessageBox({"", "ROUNDQSO.DBF"});
  EXPECT_TRUE(driver_.close(w));
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(records("ROUNDQSO.DBF"), 2u);
  EXPECT_EQ(records("VELMARW.DBF"), 0u);
}

}  // namespace
}  // namespace qso::testing

namespace qso::testing {
namespace {

// The shell's frequency/mode DDE server: what the window publishes on it.
class RecordingQsxer : public xbase::Object {
 public:
  Symbol className() const override {
    static const Symbol name("VELQSXERSERVER");
    return name;
  }
  static inline std::vector<std::string> calls;
};

TEST_F(EntryWindowTest, FrequencyAndModeArePublishedAtOpeningAndWithdrawnModeFirstAtClosing) {
  using R = RecordingQsxer;
  xbase::defineClass<R>("VELQSXERSERVER")
      .factory([](gui::Window*, std::string) { return std::make_shared<R>(); })
      .method("SETQRG", [](R&, std::string v) { R::calls.push_back("QRG " + v); })
      .method("SETMODE", [](R&, std::string v) { R::calls.push_back("MODE " + v); })
      .method("UPDATETOPIC", [](R&, std::string topic, std::string item) {
        R::calls.push_back(topic + " " + item);
      });
  R::calls.clear();
  shell->CREATEQSXER();
  CALLINPUT& w = open();
  EXPECT_EQ(w.peers.oQsxServer, shell->GETVELQSXERSERVER());
  const std::vector<std::string> opening = {
      "QRG " + xbase::ALLTRIM(w.QSO_QRG_VAR->textValue()), "VELMAR_DATA FREQUENCY",
      "MODE " + xbase::ALLTRIM(w.QSO_MODE_VAR->textValue()), "VELMAR_DATA MODE"};
  EXPECT_EQ(R::calls, opening);

  R::calls.clear();
  EXPECT_TRUE(driver_.close(w));
  EXPECT_EQ(R::calls, (std::vector<std::string>{"MODE ", "VELMAR_DATA MODE", "QRG ",
                                                "VELMAR_DATA FREQUENCY"}));
  shell->STOPQSXER();
  xbase::defineClass<R>("VELQSXERSERVER");  // no factory: as without the station's classes
}

}  // namespace
}  // namespace qso::testing
