#include <gtest/gtest.h>

#include <filesystem>

#include "data/log_location.h"
#include "data/log_recovery.h"
#include "data/small_tables.h"
#include "data/testing/killed_run.h"
#include "framework/global_store.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/desktop.h"
#include "platform/gui/error_box.h"
#include "platform/gui/messages.h"
#include "platform/gui/status_bar.h"
#include "platform/os/folders.h"
#include "platform/os/testing/dbfread_report.h"
#include "platform/os/time_zone.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "shell/app.h"
#include "shell/home_qth.h"
#include "shell/tests/program_fixture.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using gui::test::BoxMatch;
using xbase::Symbol;

class StartTest : public testing::ProgramTest {
 protected:
  std::string status(const char* item) const {
    return app->shell()->statusBar()->itemText(Symbol(item));
  }
};

TEST_F(StartTest, FirstStartSeedsTheConfigurationAndRunsOnTheDefaultLog) {
  driver.expectMessageBox({"VELMAR", "The current Logfile is VELMARW!"}, gui::IDNO);
  start();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  EXPECT_EQ(folder.read("VelCfg/standard.cfg").substr(0, 15),
            folder.read("velmar.ini").substr(0, 15));
  EXPECT_EQ(folder.read("VelCfg/standard.bro"), folder.read("velbrows.ini"));
  EXPECT_TRUE(fs::exists(folder / "Home_Qth.DBF"));
  EXPECT_EQ(status("IDS_QSOS"), "QSOs: 0");
  // The name as the configuration selection lists it: its file's name.
  EXPECT_EQ(status("IDS_CONFIG"), "standard");
  EXPECT_EQ(status("CLOCK"), os::utcClockText() + " UTC");
  EXPECT_TRUE(app->shell()->isVisible());
  EXPECT_EQ(app->shell()->caption(), "VELMAR 3.41");
  // The folder as this system names it, with no drive letter or backslashes.
  const std::string config = folder.read("VelCfg/standard.cfg");
  EXPECT_NE(config.find("VelMar_Path=" + os::programFolder() + "\r\n"), std::string::npos)
      << config;
  EXPECT_EQ(config.find("C:\\"), std::string::npos) << config;
}

// A general settings window standing in for the configuration folder's.
class GeneralStub : public framework::DTAWINDOW {
 public:
  explicit GeneralStub(gui::Window* owner) : DTAWINDOW(owner) {}
  Symbol className() const override {
    static const Symbol name("K_ALLG");
    return name;
  }
};

// The first start's notice leads to the log choice; kept, the default log is not offered again,
// and a log of one's own ends the notice too.
TEST_F(StartTest, TheDefaultLogsNoticeOpensTheLogChoiceOrIsNotAskedAgain) {
  xbase::defineClass<GeneralStub>("K_ALLG").inherits("DTAWINDOW").factory([](gui::Window* owner) {
    return gui::create<GeneralStub>(owner).get();
  });
  const std::string notice = "Configuration → General";
  driver.expectMessageBox({"VELMAR", notice}, gui::IDYES);
  start();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  driver.drain();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_NE(app->shell()->GETCHILD(Symbol("K_ALLG")), nullptr);
  app->exitSteps();
  gui::destroyAllWindows();

  // Not chosen yet: asked again; this time kept.
  driver.expectMessageBox({"VELMAR", notice}, gui::IDNO);
  start();
  driver.drain();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(app->shell()->GETCHILD(Symbol("K_ALLG")), nullptr);
  EXPECT_NE(folder.read("VelCfg/standard.cfg").find("Keep_VELMARW=YES"), std::string::npos);
  app->exitSteps();
  gui::destroyAllWindows();

  // Kept: no box on the next start (an unexpected box fails the test).
  start();
  driver.drain();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  EXPECT_EQ(app->shell()->GETCHILD(Symbol("K_ALLG")), nullptr);
}

// The status bar names the configuration as its file does, the first start and later ones alike,
// though velmar.ini stores the name upper-cased.
TEST_F(StartTest, TheConfigurationsNameReadsTheSameOnEveryStart) {
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    if (run == 1) driver.expectMessageBox({"VELMAR", "VELMARW"}, gui::IDNO);
    start();
    ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
    EXPECT_EQ(status("IDS_CONFIG"), "standard");
    app->shell()->SPRACHEDEUTSCH();
    app->shell()->SHOW_SB();
    EXPECT_EQ(status("IDS_CONFIG"), "standard");
    app->exitSteps();
    gui::destroyAllWindows();
  }
  EXPECT_NE(folder.read("velmar.ini").find("Actual_Config=STANDARD"), std::string::npos);
}

// The band plan the first start seeds into the configuration is the one the program then uses,
// on that start and the next, though the configuration's name and its file differ in case.
TEST_F(StartTest, TheShippedBandPlanPlacesFrequenciesFromTheFirstStartOn) {
  const struct {
    const char* frequency;
    int band;
    const char* mode;
  } cases[] = {
      {"14.195", 20, "SSB"}, {"7.025", 40, "CW"}, {"21.250", 15, "SSB"}, {"3.795", 80, "SSB"}};
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    // Kept on the first run, the default log is not offered again.
    if (run == 1) driver.expectMessageBox({"VELMAR", "The current Logfile is VELMARW!"}, gui::IDNO);
    start();
    ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
    for (const auto& c : cases) {
      EXPECT_EQ(radio::velBands().GETBAND(c.frequency), c.band) << c.frequency;
      EXPECT_EQ(xbase::TRIM(radio::velBands().GETMODE(c.frequency)), c.mode) << c.frequency;
    }
    EXPECT_NE(folder.read("VelCfg/standard.cfg").find("Band20m=20:14.000-14.350"),
              std::string::npos);
    app->exitSteps();
    gui::destroyAllWindows();
  }
}

TEST_F(StartTest, ALaterStartKeepsTheUsersCopiesAndShowsTheLogsCount) {
  configure("TestLog", 3, "[WindowPos]\nWinShell=10,20,900,700,1\n");
  folder.write("VelCfg/standard.bro", "[mine]\n");
  start();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  EXPECT_EQ(folder.read("VelCfg/standard.bro"), "[mine]\n");
  EXPECT_EQ(status("IDS_CALLSIGN"), "Call: DL1ABC");
  EXPECT_EQ(status("IDS_QSOS"), "QSOs: 3");
  // The log's path as the configuration spells it, on screen and written back.
  EXPECT_EQ(status("IDS_LOGFILE"), folder.str() + "/TestLog");
  const std::string config = folder.read("VelCfg/standard.cfg");
  EXPECT_NE(config.find("Logfile_Path=" + folder.str() + "/\r\n"), std::string::npos) << config;
  EXPECT_NE(config.find("Logfile_name=TestLog\r\n"), std::string::npos) << config;
  EXPECT_EQ(app->shell()->size(), (gui::Size{900, 700}));
  EXPECT_EQ(app->shell()->origin(), (gui::Point{10, 20}));
  EXPECT_FALSE(app->shell()->zoomed());
}

// The splash holds nothing up: the shell takes commands while it shows, and it ends by itself.
TEST_F(StartTest, TheShellIsUsableWhileTheSplashShowsAndTheSplashEndsByItself) {
  configure("TestLog", 1);
  start();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  gui::Window* splash = driver.find(Symbol("SPLASHSCREEN"));
  ASSERT_NE(splash, nullptr);
  driver.expectDialog(Symbol("VELABOUT"), gui::test::Driver::endWith(gui::IDOK));
  EXPECT_TRUE(driver.chooseMenuItem(*app->shell(), Symbol("VELABOUT")));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(driver.find(Symbol("SPLASHSCREEN")), splash);
  driver.advance(3000);
  EXPECT_EQ(driver.find(Symbol("SPLASHSCREEN")), nullptr);
  EXPECT_TRUE(app->shell()->isVisible());
}

// A configuration whose name holds a dot is named whole.
TEST_F(StartTest, AConfigurationNameWithADotIsShownWhole) {
  configure("TESTLOG", 0);
  folder.write("VelCfg/Field.Day 2026.cfg", folder.read("VelCfg/standard.cfg"));
  folder.write("velmar.ini", "[Velmar_Config]\nActual_Config=FIELD.DAY 2026\n");
  start();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  EXPECT_EQ(status("IDS_CONFIG"), "Field.Day 2026");
}

// Older versions wrote the log's path in capitals: the same files open.
TEST_F(StartTest, ALogPathWrittenInCapitalsStillFindsTheLog) {
  configure("TestLog", 2);
  testing::writeConfiguration(folder, "TESTLOG");
  std::string text = folder.read("VelCfg/standard.cfg");
  folder.write("VelCfg/standard.cfg",
               xbase::STRTRAN(text, folder.str(), xbase::UPPER(folder.str())));
  start();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  EXPECT_EQ(status("IDS_QSOS"), "QSOs: 2");
  EXPECT_EQ(status("IDS_LOGFILE"), xbase::UPPER(folder.str() + "/TESTLOG"));
}

// A program folder copied from a Windows station, its names in capitals: the configurations
// found there are the ones in force, and no second configuration folder appears beside them.
TEST_F(StartTest, AFolderCopiedInCapitalsKeepsItsConfigurations) {
  testing::makeLog(folder / "MYLOG.DBF", 4);
  folder.write("VELCFG/Standard.CFG", "[velmar_paths]\nLogfile_Path=" + folder.str() +
                                          "/\nLogfile_name=MYLOG\n[velmar_config_general]\n"
                                          "language=ENGLISH\nownCallsign=DL1ZZX\n"
                                          "ConfigurationNbr=1\n");
  folder.write("VELCFG/STANDARD.BRO", "[mine]\n");
  fs::remove(folder / "velmar.ini");
  folder.write("VELMAR.INI", "[Velmar_Config]\nActual_Config=STANDARD\n");
  start();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  EXPECT_EQ(status("IDS_CALLSIGN"), "Call: DL1ZZX");
  EXPECT_EQ(status("IDS_QSOS"), "QSOs: 4");
  EXPECT_EQ(status("IDS_CONFIG"), "Standard");
  EXPECT_FALSE(fs::exists(folder / "VelCfg"));
  EXPECT_FALSE(fs::exists(folder / "velmar.ini"));
  EXPECT_EQ(folder.read("VELCFG/STANDARD.BRO"), "[mine]\n");
  table::WorkArea home;
  home.use(folder / "Home_Qth.DBF");
  home.goTop();
  ASSERT_FALSE(home.eof());
  EXPECT_EQ(xbase::TRIM(home.fieldGet("CALLSIGN").asString()), "DL1ZZX");
}

// Coordinates kept with the decimal comma, inside their locator, are the station's own: the
// home-QTH table keeps them rather than the locator's centre.
TEST_F(StartTest, HomeCoordinatesWithADecimalCommaAreKept) {
  folder.write("cfgs/Portable.cfg",
               "[velmar_config_general]\nConfigurationNbr=2\nownLocator=JO62QM\n"
               "ownLongitude=13,4\nownLatitude=52,51\n");
  const std::vector<HomeQth> homes = readConfigurations(folder / "cfgs");
  ASSERT_EQ(homes.size(), 1u);
  EXPECT_NEAR(settings::decimalNumber(homes[0].longitude), 13.4, 1e-9);
  EXPECT_NEAR(settings::decimalNumber(homes[0].latitude), 52.51, 1e-9);
}

// A log another program holds for itself is not called damaged: the box says what keeps the start
// from it, and the log stays as it was.
TEST_F(StartTest, ALogHeldByAnotherProgramIsToldAsSuch) {
  configure("TESTLOG", 2);
  const std::string before = folder.read("TESTLOG.DBF");
  table::WorkArea other;
  other.use(folder / "TESTLOG.DBF", {}, {.shared = false});
  driver.expectMessageBox({"Error", "TESTLOG.DBF is open in another program. Close it there"});
  start();
  EXPECT_EQ(app->outcome(), APP::Outcome::kLogNotConverted);
  EXPECT_EQ(app->shell(), nullptr);
  other.close();
  EXPECT_EQ(folder.read("TESTLOG.DBF"), before);
}

// A reference table the start reads that a power cut left empty: its error box names the file
// and the start ends there, as a failed start does, instead of tearing the program down.
TEST_F(StartTest, AnUnreadableReferenceTableEndsTheStartWithItsName) {
  for (const char* table : {"lan.dbf", "la1n.dbf"}) {
    SCOPED_TRACE(table);
    configure("TESTLOG", 3);
    const std::string kept = folder.read(table);
    folder.write(table, "");
    driver.expectMessageBox({gui::kErrorBoxTitle, table});
    start();
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(app->outcome(), APP::Outcome::kFailed);
    EXPECT_TRUE(gui::quitRequested());
    gui::destroyAllWindows();
    gui::clearQuit();
    folder.write(table, kept);
  }
}

// A sort a power cut stopped between its two renames left the log only as its parked copy: the
// start puts it back before it looks for the log, so the log it runs on is the ham's own and not
// the default one, and the parked QSOs are not taken for a finished sort's leftover.
TEST_F(StartTest, ALogASortLeftParkedIsPutBackBeforeTheLogIsLookedFor) {
  configure("MYLOG", 5);
  data::setLogLocation(folder.str() + "/", "MYLOG");
  fs::rename(folder / "MYLOG.DBF", folder / std::string(data::kParkedLog));
  data::testing::startKilledRun("sort");
  driver.expectMessageBox({"Interrupted run", "The Log file was put back unsorted"});
  driver.expectMessageBox({"Interrupted run", "The run \"sort\", begun "});
  start();
  EXPECT_TRUE(driver.expectationsMet());
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  EXPECT_EQ(status("IDS_QSOS"), "QSOs: 5");
  EXPECT_EQ(status("IDS_LOGFILE"), folder.str() + "/MYLOG");
  EXPECT_FALSE(fs::exists(folder / std::string(data::kParkedLog)));
  EXPECT_NE(folder.read("VelCfg/standard.cfg").find("Logfile_name=MYLOG"), std::string::npos);
}

TEST_F(StartTest, AMissingLogFallsBackToTheDefaultLogAndRemembersIt) {
  configure("GONE", -1);
  driver.expectMessageBox({"VELMAR", "default log file is used"});
  start();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  EXPECT_EQ(data::GCLOGNAME(), "VELMARW");
  EXPECT_NE(folder.read("VelCfg/standard.cfg").find("Logfile_name=VELMARW"), std::string::npos);
}

TEST_F(StartTest, WithoutAnyLogTheStartEnds) {
  configure("GONE", -1);
  fs::remove(folder / "VELMARW.DBF");
  driver.expectMessageBox({"Error", "File VELMARW.DBF not found!"});
  start();
  EXPECT_EQ(app->outcome(), APP::Outcome::kNoLog);
  EXPECT_EQ(app->shell(), nullptr);
}

TEST_F(StartTest, ADamagedLogIsReportedAndNeverRewritten) {
  configure("BROKEN", -1);
  const std::string garbage = "this is no dBase table at all";
  folder.write("BROKEN.DBF", garbage);
  driver.expectMessageBox({"Error", "BROKEN.DBF"});
  start();
  EXPECT_NE(app->outcome(), APP::Outcome::kRunning);
  EXPECT_EQ(folder.read("BROKEN.DBF"), garbage);
}

TEST_F(StartTest, ConfigNameOnTheCommandLine) {
  struct Case {
    const char* line;
    const char* active;  // the configuration in force afterwards
    bool refused;
  };
  const Case cases[] = {
      {"CONFIGNAME=contest.cfg", "CONTEST", false}, {"configname=nosuch", "STANDARD", false},
      {"CONFIGNAME=../contest", "STANDARD", true},  {"CONFIGNAME=a/contest", "STANDARD", true},
      {"CONFIGNAME=con?test", "STANDARD", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    configure("TESTLOG", 0);
    folder.write("VelCfg/CONTEST.cfg", folder.read("VelCfg/standard.cfg"));
    if (c.refused) driver.expectMessageBox({"VELMAR", "is ignored"});
    start(c.line);
    EXPECT_EQ(app->outcome(), APP::Outcome::kRunning);
    EXPECT_NE(folder.read("velmar.ini").find(std::string("Actual_Config=") + c.active),
              std::string::npos);
    gui::destroyAllWindows();
  }
}

TEST_F(StartTest, PacketBlackIsNotedForThePacketTerminal) {
  configure("TESTLOG", 0);
  start("packet_black");
  EXPECT_EQ(framework::GETGLOBAL(Symbol("PKTRCVWINCLR")).asString(), "BLACK");
}

TEST_F(StartTest, TheInstallerMarkerClearsOnlyTheProgramFoldersIndexes) {
  configure("TESTLOG", 0);
  folder.write("vxi00000.__i");
  folder.write("stale.cdx", "x");
  os::testing::ScratchFolder elsewhere;
  elsewhere.write("keep.cdx", "x");
  os::setWorkingFolder(elsewhere.str());
  start();
  EXPECT_FALSE(fs::exists(folder / "vxi00000.__i"));
  EXPECT_FALSE(fs::exists(folder / "stale.cdx"));
  EXPECT_TRUE(fs::exists(elsewhere / "keep.cdx"));
}

TEST_F(StartTest, TheExitGivesTheLogsIndexTheTablesTime) {
  configure("TESTLOG", 2);
  start();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  auto table = folder / "TESTLOG.DBF";
  auto index = folder / "TESTLOG.cdx";  // the name a new index gets
  fs::last_write_time(table, fs::last_write_time(index) + std::chrono::hours(1));
  app->exitSteps();
  // Stamps carry whole seconds.
  auto apart = fs::last_write_time(index) - fs::last_write_time(table);
  EXPECT_LT(std::chrono::abs(apart), std::chrono::seconds(1));
}

TEST_F(StartTest, ANarrowScreenOpensTheShellMaximised) {
  configure("TESTLOG", 0, "[WindowPos]\nWinShell=10,20,900,700,0\n");
  gui::setScreenSize({800, 600});
  start();
  gui::setScreenSize({1280, 1024});
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  EXPECT_TRUE(app->shell()->zoomed());
  EXPECT_TRUE(framework::GETGLOBAL(Symbol("MAPSSIZESMALL")).asLogic());
}

TEST_F(StartTest, AShellPlaceFromALargerScreenOrAHandEditOpensOnThisScreen) {
  struct Case {
    std::string stored;
    gui::Point origin;  // lower-left, y up from the screen's bottom
    gui::Size size;
  };
  // A 1280 by 1024 screen.
  const Case cases[] = {
      // Kept on a 1920 by 1200 screen, or on a second monitor to the right.
      {"0,0,1900,1150,0", {0, 0}, {1280, 1024}},
      {"2100,100,900,700,0", {380, 100}, {900, 700}},
      {"1000,900,900,700,0", {380, 324}, {900, 700}},
      // Edited by hand.
      {"-50,-20,900,700,0", {0, 0}, {900, 700}},
      {"10,20,-80,0,0", {10, 20}, {820, 610}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    configure("TESTLOG", 0, "[WindowPos]\nWinShell=" + c.stored + "\n");
    start();
    ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
    EXPECT_EQ(app->shell()->origin(), c.origin);
    EXPECT_EQ(app->shell()->size(), c.size);
    app->exitSteps();
    gui::destroyAllWindows();
  }
}

TEST_F(StartTest, TheHomeQthTableHoldsEveryConfigurationByNumberAsText) {
  configure("TESTLOG", 0);
  folder.write("VelCfg/ten.cfg",
               "[velmar_config_general]\nConfigurationNbr=10\nownCallsign=dl1ten\n"
               "homeQthStartDate=20200102\n");
  folder.write("VelCfg/nine.cfg", "[velmar_config_general]\nConfigurationNbr=9\n");
  start();
  table::WorkArea home;
  home.use(folder / "Home_Qth.DBF");
  std::vector<std::string> order;
  for (home.goTop(); !home.eof(); home.skip())
    order.push_back(xbase::TRIM(home.fieldGet("CONFIGNAME").asString()));
  EXPECT_EQ(order, (std::vector<std::string>{"STANDARD", "TEN", "NINE"}));
  home.goTo(2);
  EXPECT_EQ(xbase::TRIM(home.fieldGet("CALLSIGN").asString()), "DL1TEN");
  EXPECT_EQ(home.fieldGet("START_DATE").asDate(), xbase::Date::fromYmd(2020, 1, 2));
}

// A home-QTH table another program or an older version made with the twelve server fields only
// does not stop the rebuild: it is made anew with the validity dates and times. Entries as
// typed (small letters, blanks, umlauts in a Windows-1252 file) arrive as another reader sees
// them.
TEST_F(StartTest, AnOldHomeQthTableIsMadeAnewByTheRebuild) {
  configure("TESTLOG", 0);
  folder.write("VelCfg/ten.cfg",
               "[velmar_config_general]\nConfigurationNbr=10\nownCallsign=dl1ten\n"
               "ownName=J\xfcrgen Peter\nownQTH=m\xfcnchen \nownDOK=c 01\nownDXCC=dl\n"
               "homeQthStartDate=20200102\nhomeQthEndTime=18:30\n");
  ASSERT_TRUE(
      table::createTable(folder / "Home_Qth.DBF", table::structureOf(data::homeQthDefinition())));
  start();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  table::WorkArea home;
  home.use(folder / "Home_Qth.DBF");
  ASSERT_EQ(home.lastRec(), 2u);
  home.goTo(2);
  EXPECT_EQ(xbase::TRIM(home.fieldGet("CALLSIGN").asString()), "DL1TEN");
  EXPECT_EQ(xbase::TRIM(home.fieldGet("OP_NAME").asString()), "Jürgen Peter");
  EXPECT_EQ(home.fieldGet("START_DATE").asDate(), xbase::Date::fromYmd(2020, 1, 2));
  EXPECT_EQ(xbase::TRIM(home.fieldGet("END_TIME").asString()), "18:30");
  home.close();
  const std::optional<std::string> report = os::testing::dbfreadReport(
      folder / "Home_Qth.DBF", folder.str(),
      "    r = table.records[1]\n    out.write('%s|%s|%s|[%s]|%s\\n' % (r['OP_NAME'], r['QTH'], "
      "r['DOK'], r['DXCC'], r['START_DATE']))\n");
  if (!report) GTEST_SKIP() << "python3-dbfread is not installed";
  EXPECT_NE(report->find("START_DATE D 8 0\n"), std::string::npos) << *report;
  EXPECT_NE(report->find("\nJürgen Peter|münchen|C 01|[DL]|2020-01-02\n"), std::string::npos)
      << *report;
}

}  // namespace
}  // namespace shell
