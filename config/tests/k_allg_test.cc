// The general station settings from the shell's menu: the checks when a field is left, the log
// checks, the save with what it writes and applies, and the home-QTH list. Headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "config/k_allg.h"
#include "config/k_allg_list.h"
#include "config/log_choice.h"
#include "config/tests/config_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/edit.h"
#include "platform/gui/listview.h"
#include "platform/os/file_ops.h"
#include "platform/os/paths.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "radio/locator.h"
#include "radio/own_position.h"
#include "shell/tests/winshell_cat_fakes.h"

namespace config {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;

class KAllgTest : public testing::ConfigTest {
 protected:
  void withDialog(const std::function<void(K_ALLG&)>& action) {
    ConfigTest::withDialog<K_ALLG>("_K_ALLG", "K_ALLG", action);
  }
  static gui::Edit& edit(K_ALLG& d, const char* name) {
    return *static_cast<gui::Edit*>(d.control(name));
  }
  // Types `text` into the field and leaves it for `next`.
  static void enter(K_ALLG& d, const char* field, const std::string& text,
                    const char* next = "K_ALLG_CALL_VAR") {
    edit(d, field).setFocus();
    edit(d, field).setText(text);
    d.control(next)->setFocus();
  }
  static void save(K_ALLG& d) { d.buttonClick(*d.control("K_ALLG_SAVE_PB")); }
};

TEST_F(KAllgTest, FieldChecksFillConvertAndRefuse) {
  withDialog([&](K_ALLG& d) {
    for (const char* f : {"K_ALLG_LO_VAR", "K_ALLG_LA_VAR"}) edit(d, f).setText("");
    enter(d, "K_ALLG_LOC_VAR", "JO31AB");
    EXPECT_EQ(d.text("K_ALLG_LO_VAR"), "6.0416670");
    EXPECT_EQ(d.text("K_ALLG_LA_VAR"), "51.0625000");
    EXPECT_NEAR(settings::definitions().DEF_EIGLG, 6.041667, 1e-9);

    // An empty locator names no position: no zeros that would pass for one.
    for (const char* f : {"K_ALLG_LO_VAR", "K_ALLG_LA_VAR"}) edit(d, f).setText("");
    enter(d, "K_ALLG_LOC_VAR", "");
    EXPECT_EQ(d.text("K_ALLG_LO_VAR"), "");
    EXPECT_EQ(d.text("K_ALLG_LA_VAR"), "");

    enter(d, "K_ALLG_LO_VAR", "9,5");
    EXPECT_EQ(d.text("K_ALLG_LO_VAR"), "9.5");
    EXPECT_EQ(settings::definitions().DEF_CEIGLG, "9.5");
    enter(d, "K_ALLG_LOC_VAR", "");
    enter(d, "K_ALLG_LA_VAR", "48:45:00");
    EXPECT_EQ(d.text("K_ALLG_LOC_VAR"), radio::MAKE_LOC(9.5, 48.75));

    // A refused coordinate keeps the stored pair and the focus.
    driver.expectMessageBox(BoxMatch{"Error", ""});
    enter(d, "K_ALLG_LO_VAR", "400");
    EXPECT_TRUE(edit(d, "K_ALLG_LO_VAR").hasFocus());
    EXPECT_EQ(settings::definitions().DEF_EIGLG, 9.5);
    EXPECT_EQ(settings::definitions().DEF_CEIGLG, "9.5");
    edit(d, "K_ALLG_LO_VAR").setText("9.5");
    // A field without its digits names no square, however it passes the letters' check.
    for (const char* unreadable : {"ZZ99", "JOAB", "JO3B"}) {
      SCOPED_TRACE(unreadable);
      driver.expectMessageBox(BoxMatch{"LOCATOR", ""});
      enter(d, "K_ALLG_LOC_VAR", unreadable);
      EXPECT_TRUE(edit(d, "K_ALLG_LOC_VAR").hasFocus());
    }
    // A blank in front is dropped.
    enter(d, "K_ALLG_LOC_VAR", " JO62");
    EXPECT_EQ(d.text("K_ALLG_LOC_VAR"), "JO62");
    edit(d, "K_ALLG_LOC_VAR").setText("");

    struct Hours {
      const char* typed;
      bool refused;
    };
    for (const Hours& h :
         {Hours{"12", false}, Hours{"-12", false}, Hours{"13", true}, Hours{"-13", true}}) {
      SCOPED_TRACE(h.typed);
      if (h.refused) driver.expectMessageBox(BoxMatch{lang::text(1931), lang::text(1731)});
      enter(d, "K_ALLG_TD_VAR", h.typed);
      EXPECT_EQ(edit(d, "K_ALLG_TD_VAR").hasFocus(), h.refused);
    }
  });
}

// Closed without a save, the position the field checks took is given up with everything else.
TEST_F(KAllgTest, ClosingWithoutSaveKeepsTheOwnPosition) {
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_EIGLG = 13.4;
  def.DEF_EIGBR = 52.5;
  def.DEF_CEIGLG = "13,4";
  def.DEF_CEIGBR = "";
  withDialog([&](K_ALLG& d) {
    enter(d, "K_ALLG_LO_VAR", "9.5");
    enter(d, "K_ALLG_LA_VAR", "48:45:00");
    enter(d, "K_ALLG_LOC_VAR", "");
    EXPECT_EQ(def.DEF_EIGLG, 9.5);
  });
  EXPECT_EQ(def.DEF_EIGLG, 13.4);
  EXPECT_EQ(def.DEF_EIGBR, 52.5);
  EXPECT_EQ(def.DEF_CEIGLG, "13,4");
  EXPECT_EQ(def.DEF_CEIGBR, "");
  // Saved, it stays.
  withDialog([&](K_ALLG& d) {
    enter(d, "K_ALLG_LO_VAR", "9.5");
    save(d);
  });
  EXPECT_EQ(def.DEF_EIGLG, 9.5);
  EXPECT_EQ(def.DEF_CEIGLG, "9.5");
}

// Saved by its letter with the cursor still in the field typed into: the field's check runs as if
// it had been left, and a refused text keeps the dialog open with nothing stored.
TEST_F(KAllgTest, SavedByItsLetterFromAFieldTheFieldIsCheckedFirst) {
  struct Case {
    const char* field;
    const char* typed;
    bool refused;
    double longitude;
    double latitude;
    const char* longitudeText;
  };
  for (const Case& c : {Case{"K_ALLG_LOC_VAR", "JO31AB", false, 6.041667, 51.0625, "6.0416670"},
                        Case{"K_ALLG_LO_VAR", "9,5", false, 9.5, 52.5, "9.5"},
                        Case{"K_ALLG_TD_VAR", "13", true, 13.4, 52.5, "13.4"}}) {
    SCOPED_TRACE(c.field);
    settings::VEL_DEFINITIONS& def = settings::definitions();
    def.DEF_LOC = "JO62QM";
    def.DEF_EIGLG = 13.4;
    def.DEF_EIGBR = 52.5;
    def.DEF_CEIGLG = "13.4";
    def.DEF_CEIGBR = "52.5";
    def.DEF_TD = 1;
    withDialog([&](K_ALLG& d) {
      edit(d, c.field).setFocus();
      edit(d, c.field).setText(c.typed);
      if (c.refused) driver.expectMessageBox(BoxMatch{lang::text(1931), lang::text(1731)});
      driver.pressKey('S', {.alt = true});
      EXPECT_EQ(d.ended(), !c.refused);
    });
    EXPECT_NEAR(def.DEF_EIGLG, c.longitude, 1e-6);
    EXPECT_NEAR(def.DEF_EIGBR, c.latitude, 1e-6);
    EXPECT_EQ(def.DEF_CEIGLG, c.longitudeText);
    EXPECT_EQ(def.DEF_TD, 1);
  }
}

// A configuration without coordinates (the first start's) shows empty coordinate edits; the
// locator fills them with its centre whenever they hold no position inside its square.
TEST_F(KAllgTest, TheLocatorFillsCoordinatesThatAreNoPosition) {
  withDialog([&](K_ALLG& d) {
    EXPECT_EQ(d.text("K_ALLG_LO_VAR"), "");
    EXPECT_EQ(d.text("K_ALLG_LA_VAR"), "");
    enter(d, "K_ALLG_LOC_VAR", "JO31AB");
    EXPECT_EQ(d.text("K_ALLG_LO_VAR"), "6.0416670");

    struct Case {
      const char* longitude;
      const char* latitude;
      const char* locator;
      const char* shownLongitude;
      const char* shownLatitude;
    };
    const Case cases[] = {
        // A changed locator: the previous centre lies off its square.
        {nullptr, nullptr, "JO62QM", "13.3750000", "52.5208330"},
        // Zeros, as an earlier dialog left them, and a position in another square.
        {"0.0000", "0.0000", "JO62QM", "13.3750000", "52.5208330"},
        {"9.5", "48:45:00", "JO62QM", "13.3750000", "52.5208330"},
        // Coordinates inside the square stay as typed, in either form.
        {"13.40", "52.51", "JO62QM", "13.40", "52.51"},
        {"13:24:00", "52:30:36", "JO62QM", "13:24:00", "52:30:36"},
        {"-74.0", "40.7", "FN30AQ", "-74.0", "40.7"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.locator + std::string(" ") + (c.longitude ? c.longitude : "-"));
      if (c.longitude) {
        edit(d, "K_ALLG_LO_VAR").setText(c.longitude);
        edit(d, "K_ALLG_LA_VAR").setText(c.latitude);
      }
      enter(d, "K_ALLG_LOC_VAR", c.locator);
      EXPECT_EQ(d.text("K_ALLG_LO_VAR"), c.shownLongitude);
      EXPECT_EQ(d.text("K_ALLG_LA_VAR"), c.shownLatitude);
    }
    EXPECT_NEAR(settings::definitions().DEF_EIGLG, 13.375, 1e-9);
    EXPECT_NEAR(settings::definitions().DEF_EIGBR, 52.520833, 1e-9);
  });
}

// What an earlier dialog stored: the locator beside coordinates left at 0/0. The edits show
// nothing and the save stores the locator's centre.
TEST_F(KAllgTest, ZeroCoordinatesBesideALocatorAreSavedAsItsCentre) {
  folder.write("VelCfg/Standard.cfg",
               "[velmar_paths]\nLogfile_Path=" + folder.str() +
                   "/\nLogfile_name=MYLOG\n[velmar_config_general]\nownCallsign=DL1ABC\n"
                   "ConfigurationNbr=1\nownLocator=JO62QM\nownLongitude=0.000000\n"
                   "ownLatitude=0.000000\nCownLongitude=0.0000\nCownLatitude=0.0000\n");
  activate("Standard");
  withDialog([&](K_ALLG& d) {
    EXPECT_EQ(d.text("K_ALLG_LO_VAR"), "");
    EXPECT_EQ(d.text("K_ALLG_LA_VAR"), "");
    save(d);
  });
  EXPECT_DOUBLE_EQ(settings::definitions().DEF_EIGLG, 13.375);
  EXPECT_NE(readBack("velmar_config_general")
                .find("ownLongitude=13.375000,ownLatitude=52.520833,"
                      "CownLongitude=,CownLatitude=,"),
            std::string::npos);
}

TEST_F(KAllgTest, SaveWritesBothSectionsInOrderAndAppliesAtOnce) {
  const std::string log = folder.str() + "/";
  // Keys a file holds already keep their places; an empty file shows the writer's order.
  folder.write("VelCfg/Standard.cfg", "");
  withDialog([&](K_ALLG& d) {
    edit(d, "K_ALLG_START_TIME_SLE").setText("  :30");
    edit(d, "K_ALLG_END_TIME_SLE").setText("07:30");
    edit(d, "K_ALLG_START_DATE_SLE").setText("04/01/2024");
    edit(d, "K_ALLG_NAME_VAR").setText("Hans");
    for (const char* f : {"K_ALLG_LO_VAR", "K_ALLG_LA_VAR"}) edit(d, f).setText("");
    edit(d, "K_ALLG_LOC_VAR").setText("JO31AB");
    static_cast<gui::RadioButton*>(d.control("K_ALLG_LANG_GE_PB"))->press();
    static_cast<gui::RadioButton*>(d.control("K_ALLG_DATE_EU_PB"))->press();
    static_cast<gui::RadioButton*>(d.control("K_ALLG_QRB_ALWAYS_PB"))->press();
    save(d);
    EXPECT_TRUE(d.ended());
  });
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  EXPECT_EQ(def.DEF_HQ_STIME, "");
  EXPECT_EQ(def.DEF_HQ_ETIME, "07:30");
  EXPECT_NEAR(def.DEF_EIGLG, 6.041667, 1e-6);
  EXPECT_EQ(xbase::settings().dateFormat, "DD.MM.YYYY");
  EXPECT_EQ(xbase::settings().language, xbase::Language::kGerman);
  EXPECT_EQ(readBack("velmar_paths"), "Logfile_Path=" + log + ",Logfile_name=MYLOG");
  EXPECT_EQ(readBack("velmar_config_general"),
            "ConfigurationNbr=1,ownCallsign=DL1ABC,timediff=0,Daylight_time=NO,ownDOK=,"
            "ownLongitude=6.041667,ownLatitude=51.062500,CownLongitude=,CownLatitude=,"
            "ownLocator=JO31AB,ownName=Hans,ownQTH=,ownDXCC=,ownContinent=,"
            "homeQthStartDate=20240401,homeQthEndDate=,homeQthStartTime=,"
            "homeQthEndTime=07:30,language=GERMAN,dateformat=EUROPEAN,QSOeingabe=D,"
            "SaveQRB=2,ErrorTone=NO,DistanceKm=YES");
  table::WorkArea home;
  home.use(folder / "Home_Qth.DBF", "HQ", {.shared = true, .readOnly = true});
  EXPECT_EQ(home.lastRec(), 3u);
  EXPECT_EQ(statusText("IDS_CALLSIGN"), "Call: DL1ABC");
}

// The configuration file cannot be written: the reason is shown, the dialog stays open with what
// was typed, and the program goes on with the settings, language, dates and log it had.
TEST_F(KAllgTest, AWriteFailureKeepsTheDialogOpen) {
  const settings::VEL_DEFINITIONS before = settings::definitions();
  const std::string dates = xbase::settings().dateFormat;
  const auto language = xbase::settings().language;
  withDialog([&](K_ALLG& d) {
    edit(d, "K_ALLG_NAME_VAR").setText("Hans");
    edit(d, "K_ALLG_LOG_VAR").setText("FDLOG");
    edit(d, "K_ALLG_LW_VAR").setText(folder.str() + "/second/");
    static_cast<gui::RadioButton*>(d.control("K_ALLG_LANG_GE_PB"))->press();
    static_cast<gui::RadioButton*>(d.control("K_ALLG_DATE_EU_PB"))->press();
    std::filesystem::remove(folder / "VelCfg/Standard.cfg");
    std::filesystem::create_directory(folder / "VelCfg/Standard.cfg");
    driver.expectMessageBox(BoxMatch{"", "Standard.cfg"});
    save(d);
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(d.text("K_ALLG_NAME_VAR"), "Hans");
  });
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  EXPECT_EQ(def.DEF_NAM, before.DEF_NAM);
  EXPECT_EQ(def.DEF_LANGUAGE, before.DEF_LANGUAGE);
  EXPECT_EQ(def.DEF_DATE, before.DEF_DATE);
  EXPECT_EQ(xbase::settings().dateFormat, dates);
  EXPECT_EQ(xbase::settings().language, language);
  EXPECT_EQ(data::GCLOGNAME(), "MYLOG");
}

TEST_F(KAllgTest, AnOpenEntryWindowGetsItsColoursAndKeepsTheLog) {
  shell::testing::registerFakeStationWindows();
  int colours = 0;
  xbase::defineClass<shell::testing::FakeCallInput>("CALLINPUT")
      .method("SETQSOCOLOR", [&](shell::testing::FakeCallInput&) { ++colours; });
  auto entry = gui::create<shell::testing::FakeCallInput>(shell.get());
  shell->setCallInActive(true);
  withDialog([&](K_ALLG& d) {
    for (const char* name : {"K_ALLG_LW_VAR", "K_ALLG_LOG_VAR", "K_ALLG_LOGFILE_PB"})
      EXPECT_FALSE(d.control(name)->isEnabled()) << name;
    // The greyed choice says why.
    EXPECT_TRUE(d.control("K_ALLG_LOG_LOCKED_TEXT")->isVisible());
    edit(d, "K_ALLG_LOG_VAR").setText("OTHER");
    save(d);
  });
  EXPECT_EQ(colours, 1);
  EXPECT_EQ(data::GCLOGNAME(), "MYLOG");
  shell->setCallInActive(false);
  withDialog([&](K_ALLG& d) {
    EXPECT_TRUE(d.control("K_ALLG_LOGFILE_PB")->isEnabled());
    EXPECT_FALSE(d.control("K_ALLG_LOG_LOCKED_TEXT")->isVisible());
  });
}

// --- The log ---

class LogChoiceTest : public KAllgTest {};

TEST_F(LogChoiceTest, LeavingTheNameChecksIt) {
  table::createTable(folder / "NOLOG.DBF", {{"CALL", 'C', 10, 0}});
  framework::SETGLOBAL(Symbol("GIQSOS"), xbase::Value(1234.0));
  withDialog([&](K_ALLG& d) {
    struct Case {
      const char* typed;
      const char* box;  // "" when none
      const char* focus;
      const char* shown;
    };
    const std::string missing = lang::text(1932);
    const Case cases[] = {
        {"ROUNDQSO", "1726", "K_ALLG_LOG_VAR", "ROUNDQSO"},
        {"VEL_SRCH", "1726", "K_ALLG_LOG_VAR", "VEL_SRCH"},
        {"NOLOG", "1728", "K_ALLG_LOG_VAR", "NOLOG"},
        {"", "", "K_ALLG_LOG_VAR", "MYLOG"},
        {"MYLOG", "", "K_ALLG_START_DATE_SLE", "MYLOG"},
        // Typed with its extension: the same log, not a new one to create.
        {"mylog.dbf ", "", "K_ALLG_START_DATE_SLE", "mylog"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      if (std::string(c.box) == "1726")
        driver.expectMessageBox(BoxMatch{lang::text(1932), lang::text(1726)});
      if (std::string(c.box) == "1728")
        driver.expectMessageBox(BoxMatch{lang::text(1931), lang::text(1728)});
      enter(d, "K_ALLG_LOG_VAR", c.typed, "K_ALLG_CALL_VAR");
      EXPECT_TRUE(d.control(c.focus)->hasFocus());
      EXPECT_EQ(xbase::TRIM(d.text("K_ALLG_LOG_VAR")), c.shown);
    }
    // ROUNDQSO2 is no reserved name: it is missing, and No sends the focus to the folder.
    driver.expectMessageBox(BoxMatch{lang::text(1932), "ROUNDQSO2"}, gui::IDNO);
    enter(d, "K_ALLG_LOG_VAR", "ROUNDQSO2");
    EXPECT_TRUE(d.control("K_ALLG_LW_VAR")->hasFocus());
    EXPECT_FALSE(std::filesystem::exists(folder / "ROUNDQSO2.DBF"));
    driver.expectMessageBox(BoxMatch{lang::text(1932), "NEWLOG"}, gui::IDYES);
    enter(d, "K_ALLG_LOG_VAR", "NEWLOG");
    EXPECT_TRUE(d.control("K_ALLG_START_DATE_SLE")->hasFocus());
  });
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 1234.0);
  table::WorkArea created;
  created.use(folder / "NEWLOG.DBF", "NL", {.shared = true, .readOnly = true});
  EXPECT_EQ(created.fcount(), 59);
  created.close();
  // Other programs read the new log as well.
  const std::string command =
      "/usr/bin/python3 -c \"import dbfread,sys; "
      "print(len(dbfread.DBF(sys.argv[1]).field_names))\" '" +
      (folder / "NEWLOG.DBF") + "' 2>/dev/null";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  if (!out.empty()) {
    EXPECT_EQ(out, "59\n");
  }
}

// A log in a folder with blanks, its name typed with the extension: saved, it is the log in use,
// and no empty namesake was made beside it.
TEST_F(LogChoiceTest, ALogTypedWithItsExtensionIsTakenAsItIs) {
  std::filesystem::create_directories(folder / "My Logs");
  shell::testing::makeLog(folder / "My Logs/Home Log.DBF", 5);
  withDialog([&](K_ALLG& d) {
    enter(d, "K_ALLG_LW_VAR", folder.str() + "/My Logs", "K_ALLG_LOG_VAR");
    enter(d, "K_ALLG_LOG_VAR", "Home Log.DBF");
    EXPECT_EQ(d.text("K_ALLG_LOG_VAR"), "Home Log");
    EXPECT_TRUE(d.control("K_ALLG_START_DATE_SLE")->hasFocus());
    save(d);
  });
  EXPECT_TRUE(driver.messageBoxes().empty());
  EXPECT_EQ(data::GCLOGPATH(), folder.str() + "/My Logs/");
  EXPECT_EQ(data::GCLOGNAME(), "Home Log");
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 5.0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "My Logs"),
                          std::filesystem::directory_iterator()),
            2);  // the log and its index
}

TEST_F(LogChoiceTest, LeavingTheFolderOffersToCreateIt) {
  // The folder keeps its case as typed; existing levels match without case.
  const std::string deep = folder.str() + "/new/deeper/logs";
  withDialog([&](K_ALLG& d) {
    driver.expectMessageBox(BoxMatch{lang::text(1934), "deeper"}, gui::IDNO);
    enter(d, "K_ALLG_LW_VAR", deep, "K_ALLG_LOG_VAR");
    EXPECT_TRUE(d.control("K_ALLG_LW_VAR")->hasFocus());
    EXPECT_FALSE(folderQuestionShowing());
    EXPECT_EQ(driver.messageBoxes().back().style() & 0xF00, gui::MB_DEFBUTTON2);
    driver.expectMessageBox(BoxMatch{lang::text(1934), "deeper"}, gui::IDYES);
    enter(d, "K_ALLG_LW_VAR", deep, "K_ALLG_CALL_VAR");
    EXPECT_TRUE(d.control("K_ALLG_LOG_VAR")->hasFocus());
    // Leaving the name: the log is not in the new folder.
    driver.expectMessageBox(BoxMatch{lang::text(1932), "MYLOG"}, gui::IDNO);
    // A folder beginning with A or B is checked like any other.
    driver.expectMessageBox(BoxMatch{lang::text(1934), "B:\\LOGS"}, gui::IDNO);
    enter(d, "K_ALLG_LW_VAR", "B:\\LOGS", "K_ALLG_LOG_VAR");
    EXPECT_EQ(d.text("K_ALLG_LW_VAR"), "B:\\LOGS");
    // A folder that cannot be made: a file stands in its way.
    folder.write("BLOCKER", "");
    driver.expectMessageBox(BoxMatch{lang::text(1934), ""}, gui::IDYES);
    driver.expectMessageBox(BoxMatch{"", "blocker/x"});
    enter(d, "K_ALLG_LW_VAR", folder.str() + "/blocker/x", "K_ALLG_LOG_VAR");
    EXPECT_TRUE(d.control("K_ALLG_LW_VAR")->hasFocus());
  });
  EXPECT_TRUE(std::filesystem::is_directory(folder / "new/deeper/logs"));
}

TEST_F(LogChoiceTest, TheChooserAsksAgainAfterARefusedFileAndCancelKeepsTheFields) {
  table::createTable(folder / "NOLOG.DBF", {{"CALL", 'C', 10, 0}});
  withDialog([&](K_ALLG& d) {
    driver.expectCommonDialog(gui::CommonDialog::Kind::kOpenFile, [&](gui::CommonDialog& c) {
      auto& files = static_cast<gui::FileDialog&>(c);
      EXPECT_EQ(files.caption(), lang::text(1941));
      EXPECT_EQ(files.filters.at(0).pattern, "*.DBF;*.dbf");
      files.fileName = folder / "NOLOG.DBF";
      return true;
    });
    driver.expectMessageBox(BoxMatch{lang::text(1933), lang::text(1728)});
    driver.expectFileDialog({});
    d.buttonClick(*d.control("K_ALLG_LOGFILE_PB"));
    EXPECT_EQ(d.text("K_ALLG_LOG_VAR"), "MYLOG");
    driver.expectFileDialog({folder / "second/FDLOG.DBF"});
    d.buttonClick(*d.control("K_ALLG_LOGFILE_PB"));
    EXPECT_EQ(d.text("K_ALLG_LOG_VAR"), "FDLOG");
    EXPECT_EQ(d.text("K_ALLG_LW_VAR"), folder.str() + "/second/");
    EXPECT_TRUE(d.control("K_ALLG_CFGNR_VAR")->hasFocus());
  });
}

TEST_F(LogChoiceTest, SavingAnotherLogSwitchesReindexesAndDropsTheDerivedFiles) {
  struct Case {
    const char* folder;  // under the program folder
    const char* name;
    bool switched;
    bool cleaned;  // the derived files are gone
  };
  const Case cases[] = {
      {"second", "FDLOG", true, true},
      // The same name in another folder is another log.
      {"third", "MYLOG", true, true},
      // A typed log that does not exist keeps the current one and says so.
      {"", "ABSENT", false, false},
  };
  std::filesystem::create_directories(folder / "third");
  shell::testing::makeLog(folder / "third/MYLOG.DBF", 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + "/" + c.name);
    data::setLogLocation(folder.str() + "/", "MYLOG");
    for (const char* derived : {"DXCC1.DBF", "PACKDXCC.DBF", "PACKDXCC.CDX", "$QSOSTAT.CDX"})
      folder.write(derived, "x");
    withDialog([&](K_ALLG& d) {
      edit(d, "K_ALLG_LW_VAR").setText(folder.str() + "/" + c.folder);
      edit(d, "K_ALLG_LOG_VAR").setText(c.name);
      if (!c.switched) driver.expectMessageBox(BoxMatch{lang::text(1932), "ABSENT"});
      save(d);
    });
    EXPECT_EQ(data::GCLOGNAME(), c.switched ? c.name : "MYLOG");
    EXPECT_EQ(std::filesystem::exists(folder / "DXCC1.DBF"), !c.cleaned);
    EXPECT_EQ(std::filesystem::exists(folder / "$QSOSTAT.CDX"), !c.cleaned);
    if (c.switched) {
      EXPECT_TRUE(os::fileExists(
          os::resolvePath(folder / (std::string(c.folder) + "/" + c.name + ".CDX"))));
    }
    EXPECT_EQ(readBack("velmar_paths").find(c.switched ? c.name : "MYLOG") != std::string::npos,
              true);
  }
}

// Saved from the keyboard with the cursor still in the name: the index progress of the new log
// takes the focus, and no check of the name runs on the log while it is being indexed.
TEST_F(LogChoiceTest, SavingByItsKeyFromTheNameFieldSwitchesWithoutAComplaint) {
  withDialog([&](K_ALLG& d) {
    edit(d, "K_ALLG_LW_VAR").setText(folder.str() + "/second");
    edit(d, "K_ALLG_LOG_VAR").setFocus();
    edit(d, "K_ALLG_LOG_VAR").setText("FDLOG");
    driver.pressKey('S', {.alt = true});
    EXPECT_TRUE(d.ended());
  });
  EXPECT_TRUE(driver.messageBoxes().empty());
  EXPECT_EQ(data::GCLOGNAME(), "FDLOG");
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 7.0);
}

// A folder typed in another case than on disk (as older versions stored it) is found again.
TEST_F(LogChoiceTest, AFolderStoredUpperCasedIsFoundAgain) {
  std::filesystem::create_directories(folder / "lower/logs");
  shell::testing::makeLog(folder / "lower/logs/MINE.DBF", 2);
  withDialog([&](K_ALLG& d) {
    edit(d, "K_ALLG_LW_VAR").setText(folder.str() + "/LOWER/LOGS");
    edit(d, "K_ALLG_LOG_VAR").setText("MINE");
    save(d);
  });
  EXPECT_EQ(data::GCLOGNAME(), "MINE");
  activate("Standard");
  EXPECT_TRUE(data::CONVERT_LOGFILE_STRUCT(data::GCLOGPATH(), data::GCLOGNAME()));
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 2.0);
}

// --- The home-QTH list ---

// Copy stays grey until the operator presses a key or a mouse button in the list; End copies
// nothing.
TEST_F(KAllgTest, TheListsCopyWaitsForTheOperator) {
  for (const bool key : {true, false}) {
    SCOPED_TRACE(key ? "key" : "click");
    withDialog([&](K_ALLG& d) {
      driver.expectDialog(Symbol("K_ALLG_LIST"), [&](gui::DialogWindow& l) {
        auto& list = static_cast<K_ALLG_LIST&>(l);
        auto& view = *static_cast<gui::ListView*>(list.control("CONFIGLISTVIEW"));
        EXPECT_FALSE(list.control("COPYPB")->isEnabled());
        if (key) {
          view.setFocus();
          driver.pressKey(gui::VK_DOWN);
        } else {
          driver.click(view, {20, view.canvasArea().height - 40});
        }
        EXPECT_TRUE(list.control("COPYPB")->isEnabled());
        list.buttonClick(*list.control("ENDPB"));
      });
      d.buttonClick(*d.control("K_ALLG_LIST_PB"));
      EXPECT_EQ(d.text("K_ALLG_CALL_VAR"), "DL1ABC");
    });
  }
}

TEST_F(KAllgTest, TheListShowsEveryHomeQthAndCopiesTheStationData) {
  folder.write("VelCfg/IARU-Fieldday.cfg",
               "[velmar_config_general]\nConfigurationNbr=10\nownCallsign=DL0FD\n"
               "homeQthStartDate=20240301\nownDOK=X01\nownLongitude=7.000000\n"
               "ownLocator=JO40AA\nownContinent=XX\n");
  withDialog([&](K_ALLG& d) {
    edit(d, "K_ALLG_START_TIME_SLE").setText("08:00");
    driver.expectDialog(Symbol("K_ALLG_LIST"), [&](gui::DialogWindow& l) {
      auto& list = static_cast<K_ALLG_LIST&>(l);
      auto& view = *static_cast<gui::ListView*>(list.control("CONFIGLISTVIEW"));
      ASSERT_EQ(view.rowCount(), 3);
      EXPECT_EQ(xbase::TRIM(view.text(0, Symbol("QTHREF"))), "1");
      EXPECT_EQ(xbase::TRIM(view.text(1, Symbol("QTHREF"))), "10");
      EXPECT_EQ(xbase::TRIM(view.text(2, Symbol("QTHREF"))), "2");
      EXPECT_EQ(view.text(1, Symbol("START_DATE")), "20240301");
      EXPECT_EQ(view.text(0, Symbol("START_DATE")), "        ");
      EXPECT_EQ(view.selectedRow(), 0);
      EXPECT_FALSE(list.control("COPYPB")->isEnabled());
      driver.click(view, {20, view.canvasArea().height - 40});
      EXPECT_TRUE(list.control("COPYPB")->isEnabled());
      view.selectRow(1);
      list.buttonClick(*list.control("COPYPB"));
      EXPECT_TRUE(list.ended());
    });
    d.buttonClick(*d.control("K_ALLG_LIST_PB"));
    EXPECT_EQ(xbase::TRIM(d.text("K_ALLG_CFGNR_VAR")), "10");
    EXPECT_EQ(xbase::TRIM(d.text("K_ALLG_CALL_VAR")), "DL0FD");
    EXPECT_EQ(xbase::TRIM(d.text("K_ALLG_DOK_VAR")), "X01");
    // 7 E on the equator lies off JO40AA: the list holds its centre.
    EXPECT_EQ(xbase::TRIM(d.text("K_ALLG_LO_VAR")), "8.041667");
    EXPECT_EQ(xbase::TRIM(d.text("K_ALLG_LA_VAR")), "50.020833");
    EXPECT_EQ(xbase::TRIM(d.text("K_ALLG_LOC_VAR")), "JO40AA");
    EXPECT_EQ(xbase::TRIM(d.text("K_ALLG_CN_CB")), "XX");
    // The validity, the log and the switches stay.
    EXPECT_EQ(d.text("K_ALLG_START_TIME_SLE"), "08:00");
    EXPECT_EQ(d.text("K_ALLG_LOG_VAR"), "MYLOG");
    EXPECT_TRUE(d.control("K_ALLG_CFGNR_VAR")->hasFocus());
  });
}

// The position of a home QTH taken from the list is the one saved and in force, also beside
// a position of this configuration in the same square.
TEST_F(KAllgTest, AHomeQthTakenFromTheListIsThePositionSaved) {
  folder.write("VelCfg/Standard.cfg",
               "[velmar_paths]\nLogfile_Path=" + folder.str() +
                   "/\nLogfile_name=MYLOG\n[velmar_config_general]\nConfigurationNbr=1\n"
                   "ownLocator=JO40AA\nownLongitude=8.010000\nownLatitude=50.010000\n");
  folder.write("VelCfg/IARU-Fieldday.cfg",
               "[velmar_config_general]\nConfigurationNbr=10\nownLocator=JO40AA\n"
               "ownLongitude=8.070000\nownLatitude=50.030000\n");
  activate("Standard");
  withDialog([&](K_ALLG& d) {
    driver.expectDialog(Symbol("K_ALLG_LIST"), [&](gui::DialogWindow& l) {
      auto& list = static_cast<K_ALLG_LIST&>(l);
      auto& view = *static_cast<gui::ListView*>(list.control("CONFIGLISTVIEW"));
      driver.click(view, {20, view.canvasArea().height - 40});
      view.selectRow(1);
      list.buttonClick(*list.control("COPYPB"));
    });
    d.buttonClick(*d.control("K_ALLG_LIST_PB"));
    save(d);
  });
  EXPECT_DOUBLE_EQ(radio::ownPosition().longitude, 8.07);
  EXPECT_DOUBLE_EQ(radio::ownPosition().latitude, 50.03);
  const std::string general = "," + readBack("velmar_config_general") + ",";
  for (const char* key : {",ownLongitude=8.070000,", ",ownLatitude=50.030000,",
                          ",CownLongitude=8.070000,", ",CownLatitude=50.030000,"})
    EXPECT_NE(general.find(key), std::string::npos) << key;
}

}  // namespace
}  // namespace config
