// The logbook print from the menu to the PDF: the date dialog, the form, the report variables,
// the date range, print and preview. The PDF is written by the desktop back end without a display
// and read back with pdftotext.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>

#include "data/log_convert.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "log/log_classes.h"
#include "log/logprintdate.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/error_box.h"
#include "platform/gui/qt/testing/pdf_driver.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/pdf_text.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/report/preview_window.h"
#include "platform/table/create.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace logbook {
namespace {

using gui::test::Driver;
using xbase::Date;
using xbase::Symbol;

using gui::qt::testing::OffscreenScreen;
using PdfDriver = gui::qt::testing::PdfDriver<gui::test::Driver>;

constexpr const char* kVariablesForm = R"(report title="Variables"
source name=Vel_Srch
variable name=myCALL
variable name=myQTH
band title height=10
  field at=0,0 size=190,8 expr="'Call=' + myCall + ' QTH=' + myQTH + '|'"
band detail height=5
  field at=0,0 size=40,5 expr="CALLSIGN"
)";

class LogPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    ASSERT_EQ(shell::fillProgramFolder(folder.str(), {VELMAR_SOURCE_DIR "/resources"}), "");
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    registerLogClasses();
    ASSERT_TRUE(lang::load(os::programFolder() + "VELMARUK.DLL"));
    framework::setActiveConfiguration("Standard");
    folder.write("VelCfg/Standard.cfg", "");
    framework::SETGLOBAL(
        Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    auto& def = settings::definitions();
    def.DEF_CALL = "DL1ABC";
    def.DEF_QTH = "Bonn      ";
    def.DEF_DOK = "X01";
    makeLog();
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->show(gui::SW_SHOWNORMAL);
    // Whatever a dialog left as the default folder, the command puts the program folder back.
    table::tableSettings().defaultFolder = "/nonexistent";
  }
  void TearDown() override {
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    lang::unload();
    table::tableSettings().defaultFolder.clear();
    os::setWorkingFolder(previousWorking_);
    os::setProgramFolder(previousProgram_);
    data::setLogLocation(previousProgram_, "VELMARW");
    data::setQsoDates({}, {});
    framework::setActiveConfiguration("");
  }

  // Five QSOs: one on the 1st, two on the 2nd, one on the 3rd of March 2024, one without date.
  void makeLog() {
    const std::string path = folder / "MYLOG.DBF";
    ASSERT_TRUE(table::createTable(path, data::currentLogLayout()));
    table::WorkArea area;
    area.use(path, {}, {.shared = false});
    const std::pair<const char*, Date> qsos[] = {{"DL1AAA", Date::fromYmd(2024, 3, 1)},
                                                 {"DL2BBB", Date::fromYmd(2024, 3, 2)},
                                                 {"DL3CCC", Date::fromYmd(2024, 3, 2)},
                                                 {"DL4DDD", Date::fromYmd(2024, 3, 3)},
                                                 {"DL5EEE", Date()}};
    for (const auto& [call, date] : qsos) {
      ASSERT_TRUE(area.append());
      area.fieldPut("CALLSIGN", xbase::Value(call));
      area.fieldPut("DATUM", xbase::Value(date));
    }
    data::setLogLocation(folder.str() + "/", "MYLOG");
    data::setQsoDates(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 3));
  }

  // The date dialog answered with the range and the mode, Start pressed.
  void answerDates(const std::string& from, const std::string& to, bool print) {
    driver.expectDialog(Symbol("LOGPRINTDATE"), [=](gui::DialogWindow& d) {
      auto& dialog = static_cast<LOGPRINTDATE&>(d);
      static_cast<gui::Edit*>(dialog.control("LD_START_DATE_SLE"))->setText(from);
      static_cast<gui::Edit*>(dialog.control("LD_END_DATE_SLE"))->setText(to);
      if (print) static_cast<gui::RadioButton*>(dialog.control("LD_PRINT_RB"))->press();
      dialog.buttonClick(*dialog.control("LD_START_PB"));
    });
  }

  std::string form(const std::string& name, const char* text) {
    folder.write("LOG_FORM/" + name, text);
    return folder / ("LOG_FORM/" + name);
  }

  bool printed() const { return std::filesystem::exists(folder / "VELPRINT.pdf"); }

  // The PDF's text; "" when pdftotext is missing.
  std::string pdfText() {
    if (!os::testing::havePdfToText()) return {};
    return os::testing::pdfText(folder / "VELPRINT.pdf");
  }

  void runCommand() {
    ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_LOG_DRUCK")));
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(table::tableSettings().defaultFolder, os::programFolder());
  }

  OffscreenScreen screen;
  os::testing::ScratchFolder folder;
  PdfDriver driver{*screen.screen};
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  std::shared_ptr<shell::WINSHELL> shell;

 private:
  std::string previousProgram_;
  std::string previousWorking_;
};

TEST_F(LogPrintTest, TheDialogOpensOnPreviewWithTheLogsRangeAndRefusesAnImpossibleDate) {
  driver.expectDialog(Symbol("LOGPRINTDATE"), [&](gui::DialogWindow& d) {
    auto& dialog = static_cast<LOGPRINTDATE&>(d);
    EXPECT_TRUE(static_cast<gui::RadioButton*>(dialog.control("LD_PREVIEW_RB"))->checked());
    auto* start = static_cast<gui::Edit*>(dialog.control("LD_START_DATE_SLE"));
    auto* end = static_cast<gui::Edit*>(dialog.control("LD_END_DATE_SLE"));
    EXPECT_EQ(start->currentText(), "01.03.2024");
    EXPECT_EQ(end->currentText(), "03.03.2024");
    EXPECT_EQ(dialog.control("LDSELDATE1TEXT")->caption(), "01.03.2024");
    EXPECT_EQ(dialog.control("LDSELDATE2TEXT")->caption(), "03.03.2024");

    for (const char* typed : {"31.02.2024", "  .  .    "}) {
      start->setFocus();
      start->setText(typed);
      driver.expectMessageBox({"Date", lang::text(1715)});
      end->setFocus();
      EXPECT_TRUE(start->hasFocus()) << typed;
      EXPECT_EQ(start->currentText(), typed);
    }
    d.close();  // the close box: nothing is printed
  });
  runCommand();
  EXPECT_FALSE(printed());
}

// Started by its letter with the cursor still in a date field left blank: refused as on leaving,
// the dialog stays open (a blank start would print the whole log); a date typed then starts it.
TEST_F(LogPrintTest, StartByItsLetterRefusesTheDateStillInTheField) {
  driver.expectDialog(Symbol("LOGPRINTDATE"), [&](gui::DialogWindow& d) {
    auto& dialog = static_cast<LOGPRINTDATE&>(d);
    auto* start = static_cast<gui::Edit*>(dialog.control("LD_START_DATE_SLE"));
    start->setFocus();
    start->setText("  .  .    ");
    driver.expectMessageBox({"Date", lang::text(1715)});
    EXPECT_TRUE(driver.pressKey('S', {.alt = true}));
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_TRUE(start->hasFocus());
    start->setText("02.03.2024");
    driver.expectFileDialog({});  // asked once Start went through: the choice cancelled
    EXPECT_TRUE(driver.pressKey('S', {.alt = true}));
  });
  runCommand();
  EXPECT_FALSE(printed());
}

TEST_F(LogPrintTest, PrintsTheQsosOfTheRangeBothEndsIncluded) {
  struct Case {
    const char* from;
    const char* to;
    std::vector<std::string> calls;  // the QSOs printed
  };
  const Case cases[] = {
      {"02.03.2024", "02.03.2024", {"DL2BBB", "DL3CCC"}},
      {"02.03.2024", "03.03.2024", {"DL2BBB", "DL3CCC", "DL4DDD"}},
      // No start: every date passes the lower bound; no end: only QSOs without a date remain.
      {"  .  .    ", "01.03.2024", {"DL1AAA", "DL5EEE"}},
      {"02.03.2024", "  .  .    ", {}},
      {"03.03.2024", "01.03.2024", {}},
  };
  const std::string logbook = folder / "LOG_FORM/logbook.rpt";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " - " + c.to);
    std::filesystem::remove(folder / "VELPRINT.pdf");
    answerDates(c.from, c.to, true);
    driver.expectFileDialog({logbook});
    runCommand();
    ASSERT_TRUE(printed());
    const std::string text = pdfText();
    if (text.empty()) GTEST_SKIP() << "pdftotext is missing";
    EXPECT_NE(text.find("Logbook of DL1ABC"), std::string::npos) << text;
    for (const char* call : {"DL1AAA", "DL2BBB", "DL3CCC", "DL4DDD", "DL5EEE"}) {
      const bool expected = std::find(c.calls.begin(), c.calls.end(), call) != c.calls.end();
      EXPECT_EQ(text.find(call) != std::string::npos, expected) << call << " in\n" << text;
    }
  }
}

TEST_F(LogPrintTest, ThePreviewShowsTheVariablesTheFormDefines) {
  const std::string file = form("vars.rpt", kVariablesForm);
  answerDates("01.03.2024", "01.03.2024", false);
  driver.expectFileDialog({file});
  driver.expectDialog(Symbol("RPPREVIEW"), [&](gui::DialogWindow& d) {
    EXPECT_EQ(d.caption(), "VELMAR Logbook - " + file);
    EXPECT_TRUE(static_cast<report::PreviewWindow&>(d).print());
    d.endDialog(gui::IDCANCEL);
  });
  runCommand();
  ASSERT_TRUE(printed());
  const std::string text = pdfText();
  if (text.empty()) GTEST_SKIP() << "pdftotext is missing";
  // "myCALL" is set as "myCall"; the QTH loses its trailing blanks.
  EXPECT_NE(text.find("Call=DL1ABC QTH=Bonn|"), std::string::npos) << text;
  EXPECT_NE(text.find("DL1AAA"), std::string::npos) << text;
  EXPECT_EQ(text.find("DL2BBB"), std::string::npos) << text;
}

TEST_F(LogPrintTest, AnUnreadableDateACancelledChoiceOrABrokenFormPrintNothing) {
  // A typed date that is no date is refused before a form is asked for.
  answerDates("31.02.2024", "03.03.2024", true);
  driver.expectMessageBox({"Date", "\"31.02.2024\" is not a valid date; nothing is printed."});
  runCommand();

  answerDates("01.03.2024", "03.03.2024", true);
  driver.expectFileDialog({});
  runCommand();

  answerDates("01.03.2024", "03.03.2024", true);
  driver.expectFileDialog({form("broken.rpt", "report title=\"x\"\nband detail height=x\n")});
  driver.expectMessageBox({"Report Pro", "Report cannot be opened!"});
  runCommand();
  EXPECT_FALSE(printed());
}

TEST_F(LogPrintTest, AFormExpressionOverItsBudgetStopsWithTheErrorBoxAndChangesNothing) {
  // Each record's field builds and rewrites some megabytes of text: past what one evaluation may
  // spend, on the first record already.
  std::string costly = "LEN(STRTRAN(REPLICATE(TRIM(CALLSIGN),150000),'D','x'))";
  for (int term = 1; term < 40; ++term)
    costly += "+LEN(STRTRAN(REPLICATE(TRIM(CALLSIGN),150000),'D','x'))";
  const std::string text =
      "report title=\"Costly\"\nsource name=Vel_Srch\nband detail height=5\n"
      "  field at=0,0 size=40,5 expr=\"" +
      costly + "\"\n";
  const std::string file = form("costly.rpt", text.c_str());
  const std::string log = folder.read("MYLOG.DBF");
  answerDates("01.03.2024", "03.03.2024", false);
  driver.expectFileDialog({file});
  driver.expectMessageBox({gui::kErrorBoxTitle, "Expression too costly: evaluation stopped"});
  runCommand();

  // The command works again at once, and the log was only read.
  answerDates("01.03.2024", "01.03.2024", false);
  driver.expectFileDialog({form("vars.rpt", kVariablesForm)});
  driver.expectDialog(Symbol("RPPREVIEW"), Driver::endWith(gui::IDCANCEL));
  runCommand();
  EXPECT_EQ(folder.read("MYLOG.DBF"), log);
}

// The date fields follow the date style: the log's range, left as shown, is the range Start
// hands over, and leaving a field untouched raises no message.
TEST_F(LogPrintTest, TheDateFieldsKeepTheDateStylesSeparator) {
  const Date first = Date::fromYmd(2024, 3, 1), last = Date::fromYmd(2024, 11, 23);
  data::setQsoDates(first, last);
  struct Case {
    const char* format;
    const char* first;
    const char* last;
  };
  for (const Case& c : {Case{"DD.MM.YYYY", "01.03.2024", "23.11.2024"},
                        Case{"MM/DD/YYYY", "03/01/2024", "11/23/2024"}}) {
    SCOPED_TRACE(c.format);
    xbase::DateFormatGuard style{c.format};
    xbase::Array values{false, false, std::string(10, ' '), std::string(10, ' ')};
    auto dialog = gui::create<LOGPRINTDATE>(shell.get());
    dialog->PUTWERTE(values);
    driver.expectDialog(Symbol("LOGPRINTDATE"), [&](gui::DialogWindow& d) {
      auto* start = static_cast<gui::Edit*>(dialog->control("LD_START_DATE_SLE"));
      auto* end = static_cast<gui::Edit*>(dialog->control("LD_END_DATE_SLE"));
      EXPECT_EQ(start->currentText(), c.first);
      EXPECT_EQ(end->currentText(), c.last);
      EXPECT_EQ(dialog->control("LDSELDATE1TEXT")->caption(), c.first);
      start->setFocus();
      end->setFocus();
      dialog->control("LD_START_PB")->setFocus();
      dialog->buttonClick(*dialog->control("LD_START_PB"));
      EXPECT_TRUE(d.result() == gui::IDOK);
    });
    dialog->show(gui::SW_SHOWNORMAL);
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_TRUE(values.at(2).asLogic());
    EXPECT_EQ(xbase::CTOD(values.at(3).asString()), first);
    EXPECT_EQ(xbase::CTOD(values.at(4).asString()), last);
  }
}

// The log's last record has no date (another program left it blank), so the shell's last date is
// blank: the dialog offers the range the dated QSOs span, and Start as offered prints them all.
TEST_F(LogPrintTest, ALogWhoseLastRecordHasNoDateOffersTheRangeOfItsDatedQsos) {
  data::setQsoDates(Date::fromYmd(2024, 3, 1), Date());
  driver.expectDialog(Symbol("LOGPRINTDATE"), [&](gui::DialogWindow& d) {
    auto& dialog = static_cast<LOGPRINTDATE&>(d);
    EXPECT_EQ(static_cast<gui::Edit*>(dialog.control("LD_START_DATE_SLE"))->currentText(),
              "01.03.2024");
    EXPECT_EQ(static_cast<gui::Edit*>(dialog.control("LD_END_DATE_SLE"))->currentText(),
              "03.03.2024");
    EXPECT_EQ(dialog.control("LDSELDATE2TEXT")->caption(), "03.03.2024");
    static_cast<gui::RadioButton*>(dialog.control("LD_PRINT_RB"))->press();
    dialog.buttonClick(*dialog.control("LD_START_PB"));
  });
  driver.expectFileDialog({folder / "LOG_FORM/logbook.rpt"});
  runCommand();
  ASSERT_TRUE(printed());
  const std::string text = pdfText();
  if (text.empty()) GTEST_SKIP() << "pdftotext is missing";
  for (const char* call : {"DL1AAA", "DL2BBB", "DL3CCC", "DL4DDD"})
    EXPECT_NE(text.find(call), std::string::npos) << call << " in\n" << text;
  EXPECT_EQ(text.find("DL5EEE"), std::string::npos) << text;
}

// A log as a station keeps it for years, partly imported from other programs: QSOs over the
// year end and around midnight UTC, calls in small letters, a record marked deleted, blank
// fields, Windows-1252 names. The desktop runs far from UTC and uses the American date style;
// the print takes exactly the days of the range and shows each QSO's UTC time as logged.
TEST_F(LogPrintTest, AStationsLogPrintsItsRangeWithTheLoggedUtcTimes) {
  const char* tz = std::getenv("TZ");
  const std::optional<std::string> previousTz = tz ? std::optional<std::string>(tz) : std::nullopt;
  ::setenv("TZ", "Pacific/Auckland", 1);
  ::tzset();
  struct Qso {
    const char* call;
    Date date;
    const char* time;
    int band;
    const char* mode;
    const char* name;  // Windows-1252 in the file
    bool deleted;
    bool printed;
  };
  const Qso qsos[] = {
      {"dl7xyz", Date::fromYmd(2023, 12, 31), "23:58", 2, "FM", "J\xFCrgen", false, false},
      {"OH2BAA", Date::fromYmd(2024, 1, 1), "00:02", 220, "CW", "M\xE4kel\xE4", false, true},
      {"k1abc", Date::fromYmd(2024, 1, 1), "23:59", 60, "FT8", "", false, true},
      {"VK3XYZ", Date::fromYmd(2024, 1, 2), "00:00", 23, "SSB", "Ren\xE9", true, true},
      {"G4ABC", Date::fromYmd(2024, 1, 15), "12:00", 4, "", "", false, true},
      {"W1AW", Date::fromYmd(2024, 1, 16), "00:00", 20, "USB", "Hiram", false, false},
  };
  {
    table::WorkArea area;
    area.use(folder / "MYLOG.DBF", {}, {.shared = false});
    for (const Qso& q : qsos) {
      ASSERT_TRUE(area.append());
      area.fieldPut("CALLSIGN", xbase::Value(q.call));
      area.fieldPut("DATUM", xbase::Value(q.date));
      area.fieldPut("AZEIT", xbase::Value(q.time));
      area.fieldPut("BAND", xbase::Value(q.band));
      area.fieldPut("MODE", xbase::Value(q.mode));
      area.fieldPutRaw(area.fieldPos("OP_NAME"), q.name);
      if (q.deleted) area.deleteRecord();
    }
  }
  {
    xbase::DateFormatGuard american{"MM/DD/YYYY"};
    answerDates("01/01/2024", "01/15/2024", true);
    driver.expectFileDialog({folder / "LOG_FORM/logbook.rpt"});
    runCommand();
  }
  previousTz ? ::setenv("TZ", previousTz->c_str(), 1) : ::unsetenv("TZ");
  ::tzset();
  ASSERT_TRUE(printed());
  std::string text = pdfText();
  if (text.empty()) GTEST_SKIP() << "pdftotext is missing";
  // The columns as single-blank separated words.
  text = std::regex_replace(text, std::regex("[ \t]+"), " ");
  for (const char* call : {"DL1AAA", "DL2BBB", "DL3CCC", "DL4DDD", "DL5EEE"})
    EXPECT_EQ(text.find(call), std::string::npos) << call << " in\n" << text;
  for (const Qso& q : qsos) {
    const std::string line = xbase::DTOS(q.date) + " " + q.time + " " + q.call;
    EXPECT_EQ(text.find(line) != std::string::npos, q.printed) << line << " in\n" << text;
  }
  for (const char* name : {"M\u00e4kel\u00e4", "Ren\u00e9"})
    EXPECT_NE(text.find(name), std::string::npos) << name << " in\n" << text;
  EXPECT_EQ(text.find("J\u00fcrgen"), std::string::npos) << text;
}

}  // namespace
}  // namespace logbook
