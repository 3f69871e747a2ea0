// The contest evaluation window and its field-day page through the test driver, opened from the
// shell's menu: the layouts, the choice of the contest log, the output files with their
// questions and messages, the band and function rules, and whole evaluations on small logs.
#include "contest/contesteval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "contest/contest_classes.h"
#include "contest/tabcontestfd.h"
#include "contest/tests/contest_fixture.h"
#include "contest/tests/contest_window_fixture.h"
#include "contest/tests/text_expect.h"
#include "data/log_convert.h"
#include "data/log_location.h"
#include "framework/controls/slebackground.h"
#include "framework/global_store.h"
#include "framework/windows/tabstandard.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "radio/wildcard.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace contest {
namespace {

using gui::test::BoxMatch;
using gui::test::Driver;
using testing::ContestEvalTest;
using testing::LogRow;
using xbase::Symbol;
namespace fs = std::filesystem;

// Compares the freshly opened window with tables of expected controls, then types into two edits
// to see their picture and limit at work through FDDATE and FDCALL.
TEST_F(ContestEvalTest, OpensWithTheOwnCallsignAndTheFieldDayPage) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "VELMAR Contest Report");
  struct Row {
    const char* name;
    int id, limit;
    const char* tooltip;
    const char* picture;
  };
  // The two edits whose picture is twenty exclamation marks turn what is typed into upper case;
  // the others take it as it comes.
  const Row rows[] = {
      {"CONTESTPATHSLE", 102, 200, "Name of the log file", ""},
      {"CONTESTCALLSIGNSLE", 104, 20, "Contest Callsign", "!!!!!!!!!!!!!!!!!!!!"},
      {"CONTESTDATESLE", 106, 20, "DD.MM.YYYY", "!!!!!!!!!!!!!!!!!!!!"},
      {"CONTESTNAMESLE", 108, 100, "First and Last name", ""},
      {"CONTESTSTREETSLE", 110, 100, "Street", ""},
      {"CONTESTZIPSLE", 112, 10, "ZIP / PLZ", ""},
      {"CONTESTCITYSLE", 114, 100, "City / Ort", ""},
      {"CONTESTCOUNTRYSLE", 116, 100, "Country / Land", ""},
      {"CONTESTEMAILSLE", 118, 100, "EMail Address", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* edit = dynamic_cast<gui::Edit*>(w->layout().control(Symbol(r.name)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->className(), Symbol("SLEBACKGROUND"));
    EXPECT_EQ(w->layout().control(r.id), edit);
    EXPECT_EQ(edit->textLimit(), r.limit);
    EXPECT_EQ(edit->picture(), r.picture);
    EXPECT_EQ(xbase::RTRIM(edit->currentText()), r.id == 104 ? "DL0FD" : "");
  }
  struct Caption {
    const char* name;
    const char* caption;
  };
  // Kept in a variable because the caption table below holds just the c_str() pointer into it.
  const std::string selection = lang::textOr(1265, "Logdatei-Auswahl");
  for (const Caption& c :
       {Caption{"CONTESTPATHTXT", "Logfile Name"},
        Caption{"CONTESTCALLSIGNTXT", "Contest Callsign"}, Caption{"FIXEDTEXT1", "Date"},
        Caption{"FIXEDTEXT8", "EMail address"}, Caption{"CONTESTLOGFILEPB", selection.c_str()}})
    EXPECT_EQ(w->layout().control(Symbol(c.name))->caption(), c.caption) << c.name;

  ASSERT_NE(w->TABCONTROL, nullptr);
  ASSERT_EQ(w->TABCONTROL->tabCount(), 4);
  const char* captions[] = {"IARU-Fieldday", "UHF/VHF", "CQ WW WPX", "DIG-QSO-Party"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w->TABCONTROL->tabText(i), captions[i]);
  EXPECT_EQ(w->TABCONTROL->selectedIndex(), 0);
  EXPECT_EQ(w->GETTABPAGES().size(), 4u);

  // Date and callsign in upper case, up to 20 characters.
  w->CONTESTDATESLE->setFocus();
  driver.typeKeys("20.jun.2026 and more text");
  // Of the 25 characters typed the first 20 stay, so the last word and the blank before it are
  // lost.
  EXPECT_EQ(w->FDDATE(), "20.JUN.2026 AND MORE");
  w->CONTESTCALLSIGNSLE->setText("");
  w->CONTESTCALLSIGNSLE->setFocus();
  driver.typeKeys("dl0abc/p");
  EXPECT_EQ(w->FDCALL(), "DL0ABC/P");
}

// Follows the log button through cancel, refusal and acceptance, and keeps apart the text in the
// path field and the log that was accepted.
TEST_F(ContestEvalTest, TheFileDialogLoopsUntilALogPassesTheCheck) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "contest.dbf", {{"10:00", "DL1AA", 80, "DL", "EU"}});
  // Written with the same layout as contest.dbf. An empty log is accepted in the next test, so
  // what gets this one refused is its name.
  testing::writeContestLog(folder / "ROUNDQSO.DBF", {});
  framework::SETGLOBAL(Symbol("GIQSOS"), xbase::Value(7.0));

  // An empty list stands for a cancelled dialog.
  driver.expectFileDialog({});
  w->CONTESTLOGFILEPB();
  EXPECT_EQ(w->FDLOGFILE(), "");
  EXPECT_EQ(w->CONTESTPATHSLE->currentText(), "");

  const BoxMatch refused{"Contest Log file", radio::ERR_MSG(1728)};
  // Three answers are queued for a single call: the refused file, the message, and the dialog that
  // comes up again by itself.
  driver.expectFileDialog({folder / "ROUNDQSO.DBF"});
  driver.expectMessageBox(refused);
  driver.expectFileDialog({folder / "contest.dbf"});
  w->CONTESTLOGFILEPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(w->FDLOGFILE(), folder / "contest.dbf");
  EXPECT_EQ(w->CONTESTPATHSLE->currentText(), folder / "contest.dbf");
  EXPECT_TRUE(w->CONTESTPATHSLE->hasFocus());
  // Choosing a contest log leaves the program's QSO count alone.
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 7.0);

  // A refused table empties the field and reopens the dialog; the accepted log stays.
  driver.expectFileDialog({folder / "ROUNDQSO.DBF"});
  driver.expectMessageBox(refused);
  driver.expectFileDialog({});
  w->CONTESTLOGFILEPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(w->CONTESTPATHSLE->currentText(), "");
  // The field is empty now, and with no path to check FDLOGFILE gives the log accepted earlier.
  EXPECT_EQ(w->FDLOGFILE(), folder / "contest.dbf");

  // German title.
  settings::definitions().DEF_LANGUAGE = 1;
  // The title follows DEF_LANGUAGE at the time of the message; the window is not reopened.
  driver.expectFileDialog({folder / "ROUNDQSO.DBF"});
  driver.expectMessageBox({"Contest Logdatei", radio::ERR_MSG(1728)});
  driver.expectFileDialog({});
  w->CONTESTLOGFILEPB();
  EXPECT_TRUE(driver.expectationsMet());
}

// The path check hangs on the loss of focus, so each step sets the text and then moves the focus
// to the callsign field.
TEST_F(ContestEvalTest, ATypedPathIsCheckedOnLeavingTheField) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "contest.dbf", {});
  testing::writeContestLog(folder / "other.dbf", {});
  const std::string good = folder / "contest.dbf";

  w->CONTESTPATHSLE->setFocus();
  w->CONTESTPATHSLE->setText(good);
  w->CONTESTCALLSIGNSLE->setFocus();
  EXPECT_EQ(w->FDLOGFILE(), good);

  w->CONTESTPATHSLE->setFocus();
  w->CONTESTPATHSLE->setText(folder / "missing.dbf");
  // The message appears inside the setFocus call that follows, so it has to be expected
  // beforehand.
  driver.expectMessageBox({"Contest Log file", radio::ERR_MSG(1728)});
  w->CONTESTCALLSIGNSLE->setFocus();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(w->CONTESTPATHSLE->hasFocus());
  EXPECT_EQ(w->CONTESTPATHSLE->currentText(), folder / "missing.dbf");
  // Asked for with the refused path still in the field, the path is checked again: no log.
  driver.expectMessageBox({"Contest Log file", radio::ERR_MSG(1728)});
  EXPECT_EQ(w->FDLOGFILE(), "");
  EXPECT_TRUE(driver.expectationsMet());

  // Emptying the field keeps the accepted log: the refused path never replaced it.
  w->CONTESTPATHSLE->setText("");
  w->CONTESTCALLSIGNSLE->setFocus();
  EXPECT_EQ(w->FDLOGFILE(), good);
  EXPECT_TRUE(w->CONTESTCALLSIGNSLE->hasFocus());
}

// Walks the page through bands and functions. A single band allows functions 1 and 2, all bands
// (band 0) allow 3 to 5.
TEST_F(ContestEvalTest, TheBandChoiceKeepsTheFittingFunctionsEnabled) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  TABCONTESTFD* page = fieldDay(*w);
  ASSERT_NE(page, nullptr);
  auto enabled = [&](const char* name) { return page->radioButton(name)->isEnabled(); };
  // One digit per function button in the order listed, 1 for enabled: 11000 is a single band,
  // 00111 all bands.
  auto state = [&] {
    std::string s;
    for (const char* n :
         {"FDLOGXXLISTRB", "FDCALLLISTRB", "FDEVALLISTRB", "FDDXCCLISTRB", "FDLOGCQLISTRB"})
      s += enabled(n) ? '1' : '0';
    return s;
  };
  EXPECT_EQ(page->band(), 80);
  EXPECT_EQ(page->function(), 1);
  EXPECT_EQ(state(), "11000");

  struct Step {
    const char* click;
    int band, function;
    const char* enabled;
  };
  // Each step starts from the state the one before it left. Pressing all bands while function 4 is
  // on goes back to 3, going from function 5 to 20 m gives 1, and going from 20 m to 160 m keeps
  // 2.
  const Step steps[] = {
      {"FDBANDALLRB", 0, 3, "00111"},   {"FDDXCCLISTRB", 0, 4, "00111"},
      {"FDBANDALLRB", 0, 3, "00111"},   {"FDLOGCQLISTRB", 0, 5, "00111"},
      {"FDBAND20RB", 20, 1, "11000"},   {"FDCALLLISTRB", 20, 2, "11000"},
      {"FDBAND160RB", 160, 2, "11000"}, {"FDCONTESTSTARTPB", 160, 2, "11000"},
  };
  driver.expectMessageBox({"Contest Evaluation", "No Log file selected!"});
  for (const Step& s : steps) {
    SCOPED_TRACE(s.click);
    dynamic_cast<gui::Button*>(page->layout().control(Symbol(s.click)))->click();
    EXPECT_EQ(page->band(), s.band);
    EXPECT_EQ(page->function(), s.function);
    EXPECT_EQ(state(), s.enabled);
  }
  // Start without an accepted log said so and put the focus into the log field.
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(w->CONTESTPATHSLE->hasFocus());
}

// Three QSOs on 80 m and one on 40 m. The fields run time, call, band, DXCC, continent, suffix,
// prefix, so the second row reads F5AB/P and the last PA/DL1AA. Both DL1AA rows carry the DXCC DL,
// which lets only the first of them count as a prefix.
const std::vector<LogRow> kSmallLog = {
    {"10:00", "DL1AA", 80, "DL", "EU"},
    {"10:05", "F5AB", 80, "F", "EU", "P"},
    {"10:07", "W1AW", 40, "W", "NA"},
    {"10:09", "DL1AA", 80, "DL", "EU", "", "PA"},
};

// A page's Start pressed by its letter with the cursor still in the path field: the path just
// typed is checked and evaluated, not the log accepted before; a refused one evaluates nothing.
TEST_F(ContestEvalTest, StartByItsLetterTakesThePathStillInTheField) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "earlier.dbf", {});
  testing::writeContestLog(folder / "contest.dbf", kSmallLog);
  accept(*w, folder / "earlier.dbf");
  const std::string file = program_ + "contest/fdlog080.txt";

  w->CONTESTPATHSLE->setFocus();
  w->CONTESTPATHSLE->setText(folder / "missing.dbf");
  // Two messages for one key press: the path check refuses the file, then Start finds itself
  // without a log.
  driver.expectMessageBox({"Contest Log file", radio::ERR_MSG(1728)});
  driver.expectMessageBox({"Contest Evaluation", "No Log file selected!"});
  EXPECT_TRUE(driver.pressKey('S', {.alt = true}));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(w->CONTESTPATHSLE->hasFocus());
  EXPECT_FALSE(fs::exists(file));

  w->CONTESTPATHSLE->setText(folder / "contest.dbf");
  driver.expectMessageBox({"VELMAR Contest", "File " + file + " created."});
  EXPECT_TRUE(driver.pressKey('S', {.alt = true}));
  EXPECT_TRUE(driver.expectationsMet());
  // earlier.dbf holds no records, so F5AB/P can only come from the path just typed.
  EXPECT_NE(read(file).find("F5AB/P"), std::string::npos);
  EXPECT_EQ(w->FDLOGFILE(), folder / "contest.dbf");
}

TEST_F(ContestEvalTest, TheBandLogIsWrittenAndAnExistingOneKeptOnNo) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  // The log's own index file, named in other letters than the table.
  testing::writeContestLog(folder / "contest.dbf", kSmallLog);
  fs::rename(folder / "contest.cdx", folder / "CONTEST.CDX");
  // Compared again below: the evaluation must leave the log's own index byte for byte as it was.
  const std::string index = read(folder / "CONTEST.CDX");
  accept(*w, folder / "contest.dbf");
  w->CONTESTDATESLE->setText("20.06.2026");
  TABCONTESTFD* page = fieldDay(*w);

  const std::string file = program_ + "contest/fdlog080.txt";
  driver.expectMessageBox({"VELMAR Contest", "File " + file + " created."});
  page->FDCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  const std::string bar(79, '-');
  // The W1AW row is missing because it is on 40 m. DL1AA brings 2 points, the portable F5AB/P 4
  // and PA/DL1AA 2, together 8; the third has no prefix entry since DL is already counted, which
  // leaves 2 prefixes and 8 x 2 = 16 in total. F resolves to France although Corsica comes first
  // in lan.dbf, as only France is marked as first land there. The long German name is cut to 20
  // characters.
  const std::string expected =
      "IARU-REGION-1-FIELDDAY\r\n\r\nCall sign: DL0FD\r\n\r\n"
      "Date: 20.06.2026      Band:  80 m                    Page   1 of   1\r\n\r\n"
      "                             Report   Report\r\n"
      "-UTC- Call sign         Band sent   received  Multi   Country            Points\r\n" +
      bar +
      "\r\n"
      "10:00 DL1AA               80 599001   579     DL      Federal Republic of     2\r\n"
      "10:05 F5AB/P              80 599001   579     F       France                  4\r\n"
      "10:09 PA/DL1AA            80 599001   579                                     2\r\n" +
      bar +
      "\r\nQSOs: 3          Points: 8          Prefixes: 2\r\n\f"
      "\r\n\r\nIARU-REGION-1-FIELDDAY Evaluation\r\n\r\n"
      "Band   QSOs     Points   Prefixes\r\n"
      "----   ------   ------   --------\r\n"
      "160m        0        0        0\r\n"
      " 80m        3        8        2\r\n"
      " 40m        0        0        0\r\n"
      " 20m        0        0        0\r\n"
      " 15m        0        0        0\r\n"
      " 10m        0        0        0\r\n"
      "---------------------------------\r\n"
      "Total:      3        8        2\r\n"
      "Total Points:       16\r\n";
  EXPECT_EQ(read(file), expected);
  EXPECT_TRUE(fs::exists(folder / "fdla_log.CDX"));
  EXPECT_TRUE(fs::exists(folder / "fdla1log.CDX"));

  // Again: the question, No keeps the file and says nothing more.
  std::ofstream(file, std::ios::binary) << "earlier";
  // The file now holds a marker word, so any rewrite would show in the comparison below.
  driver.expectMessageBox(
      {"Contest Evaluation", "File " + file + " already exists.\r\n\r\nOverwrite ?"}, gui::IDNO);
  page->FDCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(read(file), "earlier");
  EXPECT_EQ(read(folder / "CONTEST.CDX"), index);

  // Yes writes it anew; German texts.
  settings::definitions().DEF_LANGUAGE = 1;
  driver.expectMessageBox(
      {"Contest Evaluation", "Datei " + file + " besteht schon.\r\n\r\nÜberschreiben ?"},
      gui::IDYES);
  driver.expectMessageBox({"VELMAR Contest", "Datei " + file + " erstellt."});
  page->FDCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(read(file), expected);
  EXPECT_EQ(read(folder / "CONTEST.CDX"), index);

  // No QSO on the band: the message and no file.
  choose(*page, "FDBAND10RB");
  settings::definitions().DEF_LANGUAGE = 2;
  driver.expectMessageBox({"Contest Evaluation", "No QSOs available!"});
  page->FDCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_FALSE(fs::exists(program_ + "contest/fdlog010.txt"));
}

TEST_F(ContestEvalTest, TheDateFieldPicksTheContestDaysOfAWholeLogInTimeOrder) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  // A year's log, its records not in time order.
  testing::writeContestLog(folder / "contest.dbf",
                           {{.time = "16:00", .call = "DL1AA", .band = 20, .date = "20241208"},
                            {.time = "09:00", .call = "F5AB", .band = 20, .date = "20240301"},
                            {.time = "15:10", .call = "W1AW", .band = 20, .date = "20241208"},
                            {.time = "02:00", .call = "G4AA", .band = 20, .date = "20241209"},
                            {.time = "14:00", .call = "OH1AA", .band = 20, .date = "20241210"},
                            {.time = "15:00", .call = "SM5AA", .band = 20, .date = "20241207"}});
  accept(*w, folder / "contest.dbf");
  TABCONTESTFD* page = fieldDay(*w);
  choose(*page, "FDBAND20RB");
  const std::string file = program_ + "contest/fdlog020.txt";
  // The calls of the log file in the order they stand there.
  const auto calls = [&] {
    const std::string text = read(file);
    std::vector<std::pair<std::size_t, std::string>> at;
    for (const char* call : {"DL1AA", "F5AB", "W1AW", "G4AA", "OH1AA", "SM5AA"})
      if (const std::size_t p = text.find(call); p != std::string::npos) at.emplace_back(p, call);
    // Pairs compare by position first, which puts the calls in file order.
    std::ranges::sort(at);
    std::string order;
    for (const auto& [p, call] : at) order += call + " ";
    return order;
  };
  w->CONTESTDATESLE->setText("08.12.2024");
  driver.expectMessageBox({"VELMAR Contest", "File " + file + " created."});
  page->FDCONTESTSTARTPB();
  // SM5AA on the 7th and OH1AA on the 10th drop out. W1AW at 15:10 comes before DL1AA at 16:00
  // although its record was written later, and G4AA at 02:00 follows because its date is the 9th.
  EXPECT_EQ(calls(), "W1AW DL1AA G4AA ");  // that day and the next, by date and time
  EXPECT_NE(read(file).find("QSOs: 3 "), std::string::npos) << read(file);

  // A date field that holds no date leaves every QSO in, in time order.
  w->CONTESTDATESLE->setText("DEC 2024");
  driver.expectMessageBox({"Contest Evaluation", "already exists"}, gui::IDYES);
  driver.expectMessageBox({"VELMAR Contest", "File " + file + " created."});
  page->FDCONTESTSTARTPB();
  // All six in order of date first, then time: 1 March, 7 December, twice 8 December, then the 9th
  // and 10th. Sorting by time alone would put G4AA first.
  EXPECT_EQ(calls(), "F5AB SM5AA W1AW DL1AA G4AA OH1AA ");
  EXPECT_TRUE(driver.expectationsMet());
}

// A contest log of the 26 fields an older program version wrote passes the structure check, also
// with the callsign field still named CALL; the evaluation reads the callsign from its place and
// the fields the log lacks (WPX, POINTS) as blank, and writes its files.
TEST_F(ContestEvalTest, AContestLogOfTheOlderLayoutIsEvaluated) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  const std::string out = program_ + "contest/fdlog080.txt",
                    calls = program_ + "contest/CALL080.txt";
  for (const char* callField : {"CALLSIGN", "CALL"}) {
    SCOPED_TRACE(callField);
    std::vector<table::FieldSpec> fields = data::currentLogLayout();
    // Keeps the first 26 fields of the current layout and drops the rest, which is how the log
    // comes to lack WPX and POINTS.
    fields.resize(26);
    // Index 1 here is the second field, the same one fieldPut(2, ...) fills below, as field
    // numbers start at 1.
    fields[1].name = callField;
    const std::string file = folder / (std::string(callField) + ".dbf");
    ASSERT_TRUE(table::createTable(file, fields));
    {
      // The inner block closes the table before the window opens it; it is opened here with shared
      // = false.
      table::WorkArea area;
      area.use(file, {}, {.shared = false});
      area.append();
      area.fieldPut("AZEIT", xbase::Value("10:00"));
      // Filled by number because its name differs between the two passes.
      area.fieldPut(2, xbase::Value("F5AB"));
      area.fieldPut("BAND", xbase::Value(80.0));
      area.fieldPut("DXCC", xbase::Value("F"));
      area.fieldPut("CN", xbase::Value("EU"));
    }
    accept(*w, file);
    TABCONTESTFD* page = fieldDay(*w);
    choose(*page, "FDLOGXXLISTRB");
    // A file left by the first pass would bring up the overwrite question, which is not expected
    // here; removing a missing file does no harm.
    fs::remove(out);
    driver.expectMessageBox({"VELMAR Contest", "File " + out + " created."});
    page->FDCONTESTSTARTPB();
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_NE(read(out).find("\r\n10:00 F5AB  "), std::string::npos) << read(out);
    // The callsign list sorts on the callsign field by its name in this log.
    choose(*page, "FDCALLLISTRB");
    fs::remove(calls);
    driver.expectMessageBox({"VELMAR Contest", "File " + calls + " created."});
    page->FDCONTESTSTARTPB();
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_NE(read(calls).find("\r\nF5AB  "), std::string::npos) << read(calls);
  }
}

TEST_F(ContestEvalTest, AnOrderThatCannotBeBuiltIsToldAndWritesNoList) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "contest.dbf", kSmallLog);
  accept(*w, folder / "contest.dbf");
  TABCONTESTFD* page = fieldDay(*w);
  // A folder where the temporary index file belongs: the order cannot be built.
  fs::create_directory(folder / "callbnd.CDX");
  fs::create_directory(folder / "dxccbnd.CDX");
  choose(*page, "FDCALLLISTRB");
  driver.expectMessageBox({"Contest Evaluation", "callbnd.CDX cannot be built"});
  page->FDCONTESTSTARTPB();
  // The DXCC list button is enabled only with all bands, so the band is changed first.
  choose(*page, "FDBANDALLRB");
  choose(*page, "FDDXCCLISTRB");
  driver.expectMessageBox({"Contest Evaluation", "dxccbnd.CDX cannot be built"});
  page->FDCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_FALSE(fs::exists(program_ + "contest/CALL080.txt"));
  EXPECT_FALSE(fs::exists(program_ + "contest/DXCCFD.txt"));
}

TEST_F(ContestEvalTest, CallsignListAndDxccTableComeFromTheSameLog) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "contest.dbf", kSmallLog);
  const std::string index = read(folder / "contest.cdx");
  accept(*w, folder / "contest.dbf");
  TABCONTESTFD* page = fieldDay(*w);

  choose(*page, "FDCALLLISTRB");
  const std::string calls = program_ + "contest/CALL080.txt";
  driver.expectMessageBox({"VELMAR Contest", "File " + calls + " created."});
  page->FDCONTESTSTARTPB();
  const std::string list = read(calls);
  // In the order of prefix and callsign: DL1AA, F5AB/P, PA/DL1AA.
  const std::string blank(63, ' ');
  // The call column is 20 wide: DL1AA is 5 characters plus 15 blanks, F5AB/P 6 plus 14, PA/DL1AA 8
  // plus 12. The three lines are searched as one piece, so a line in between or another order
  // fails. W1AW is on 40 m and does not belong here.
  EXPECT_NE(
      list.find("\r\nDL1AA" + std::string(15, ' ') + blank + "\r\nF5AB/P" + std::string(14, ' ') +
                blank + "\r\nPA/DL1AA" + std::string(12, ' ') + blank + "\r\n"),
      std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "callbnd.CDX"));

  choose(*page, "FDBANDALLRB");
  choose(*page, "FDDXCCLISTRB");
  const std::string table = program_ + "contest/DXCCFD.txt";
  driver.expectMessageBox({"VELMAR Contest", "File " + table + " created."});
  page->FDCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  const std::string dxcc = read(table);
  const std::string none(6, ' '), cross = "   X  ";
  // Six cells of six characters follow the ten of the DXCC, for 160, 80, 40, 20, 15 and 10 m. DL
  // and F have their cross under 80 m and W under 40 m. DL was worked twice on 80 m but stands
  // once, so the sums are 0, 2, 1, 0, 0, 0.
  EXPECT_NE(
      dxcc.find("\r\nDL        " + none + cross + none + none + none + none + "\r\n" +
                "F         " + none + cross + none + none + none + none + "\r\n" + "W         " +
                none + none + cross + none + none + none + "\r\n" + std::string(45, '-') +
                "\r\nSum:         0     2     1     0     0     0\r\n\f"),
      std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "dxccbnd.CDX"));
  EXPECT_EQ(read(folder / "contest.cdx"), index);
}

// Calls the window's file functions directly, without an evaluation: a file that cannot be opened,
// one written normally, and one whose writes fail.
TEST_F(ContestEvalTest, AnOutputFileThatCannotBeCreatedIsNamedWithTheReason) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  // A file where the folder should be.
  folder.write("contest", "not a folder");
  const std::string file = program_ + "contest/fdlog.txt";
  driver.expectMessageBox({"Contest Evaluation", "File " + file + " cannot be created: "});
  EXPECT_EQ(w->OPENDATEI(file), 0);
  // rfind with position 0 can match at the very start only, so the result 0 means that the message
  // begins with this text.
  EXPECT_EQ(driver.messageBoxes().back().text().rfind("File " + file + " cannot be created: ", 0),
            0u);

  // A missing folder is created without a question; the bytes go out as given.
  fs::remove(folder / "contest");
  const int handle = w->OPENDATEI(file);
  ASSERT_NE(handle, 0);
  w->WRITEDATEI(handle, "A\r\nÄ\f");
  w->CLOSEDATEI(handle);
  // The line end and the form feed must arrive unchanged, and the umlaut as the single byte C4.
  EXPECT_EQ(read(file), "A\r\n\xC4\f");

  // A write that fails is not reported as a created file.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // On Linux /dev/full can be opened, but each write to it fails with no space left. It exists, so
  // the overwrite question comes first.
  driver.expectMessageBox(
      {"Contest Evaluation", "File /dev/full already exists.\r\n\r\nOverwrite ?"}, gui::IDYES);
  const int full = w->OPENDATEI("/dev/full");
  ASSERT_NE(full, 0);
  w->WRITEDATEI(full, "text");
  w->CLOSEDATEI(full);
  // The failure surfaces only now: no message is expected from the write or the close, and
  // SHOWRESULT reports it in place of the created message.
  driver.expectMessageBox({"VELMAR Contest", "File /dev/full is incomplete: writing failed."});
  w->SHOWRESULT("/dev/full");
  EXPECT_TRUE(driver.expectationsMet());
}

}  // namespace
}  // namespace contest

namespace contest {
namespace {

// An IARU field day from Saturday 15:00 to Sunday 14:59 UTC over a month end, from a whole log
// in record order as another program left it: portable, maritime and aeronautical mobile calls,
// a prefixed call, QSOs on 60 m and 30 m, a blank continent, a QSO logged twice and one marked as
// deleted. The claimed score is counted here independently of the writer.
TEST_F(ContestEvalTest, AFieldDayWeekendOverAMonthEndIsScoredAsTheRulesCount) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  struct Qso {
    LogRow row;
    int points;  // expected field-day points; -1 for a QSO the list leaves out
  };
  // The fields are those of LogRow up to the date, then the expected points. The values show 2 for
  // a fixed station in Europe, 3 for another continent, 4 for /P, /MM and /M, 2 for /AM and 0 for
  // a blank continent. Left out are the 60 m and 30 m rows and those dated 30 May and 2 June, just
  // outside the two days. The first row is first in the file but falls on the Sunday.
  const std::vector<Qso> qsos = {
      {{"10:00", "DL1AA", 20, "DL", "EU", "", "", "20250601"}, 2},
      {{"15:00", "W1AW", 20, "W", "NA", "4", "", "20250531"}, 3},
      {{"16:00", "W1AW", 40, "KH6", "OC", "", "KH6", "20250531"}, 3},
      {{"17:00", "DL2BB", 40, "DL", "EU", "P", "", "20250531"}, 4},
      {{"18:00", "F5AB", 80, "F", "EU", "/MM", "", "20250531"}, 4},
      {{"19:00", "G4AA", 80, "G", "EU", "AM", "", "20250531"}, 2},
      {{"20:00", "DL3CC", 60, "DL", "EU", "", "", "20250531"}, -1},
      {{"21:00", "DL4DD", 30, "DL", "EU", "", "", "20250531"}, -1},
      {{"14:59", "DL1AA", 20, "DL", "EU", "", "", "20250601"}, 2},
      {{"23:59", "ON4AA", 20, "ON", "EU", "", "", "20250530"}, -1},
      {{"00:00", "PA3AA", 20, "PA", "EU", "", "", "20250602"}, -1},
      {{"11:00", "EA1AA", 15, "EA", "", "", "", "20250601"}, 0},
      {{"22:00", "OH1AA", 10, "OH", "EU", "M", "", "20250531"}, 4},
  };
  std::vector<LogRow> rows;
  for (const Qso& q : qsos) rows.push_back(q.row);
  testing::writeContestLog(folder / "contest.dbf", rows);
  {
    table::WorkArea log;
    log.use(folder / "contest.dbf", {}, {.shared = false});
    log.clearIndex();
    // Record numbers follow the order of appending, so 13 is the last row, OH1AA on 10 m. It is
    // still expected with its 4 points: the deletion mark does not take a QSO out of the count.
    log.goTo(13);
    log.deleteRecord();
    log.commit();
  }
  // The independent count: points and DXCCs per band.
  const std::vector<int> bands = {160, 80, 40, 20, 15, 10};
  std::map<int, std::set<std::string>> worked;
  std::map<int, int> bandQsos, bandPoints;
  for (const Qso& q : qsos) {
    if (q.points < 0) continue;
    ++bandQsos[q.row.band];
    bandPoints[q.row.band] += q.points;
    // A set holds each DXCC once: DL on 20 m appears twice but gives one multiplier.
    worked[q.row.band].insert(q.row.dxcc);
  }
  long long totalQsos = 0, totalPoints = 0, totalMultipliers = 0;
  std::string rowsText;
  for (int band : bands) {
    // operator[] adds an empty entry for a band without QSOs, so 160 m gives a row of zeros
    // instead of an error.
    const long long m = static_cast<long long>(worked[band].size());
    rowsText += testing::right(band, 3) + "m   " + testing::right(bandQsos[band], 6) + "   " +
                testing::right(bandPoints[band], 6) + "   " + testing::right(m, 6) + "\r\n";
    totalQsos += bandQsos[band];
    totalPoints += bandPoints[band];
    totalMultipliers += m;
  }
  ASSERT_EQ(totalQsos, 9);

  accept(*w, folder / "contest.dbf");
  w->CONTESTDATESLE->setText("31.05.2025");
  TABCONTESTFD* page = fieldDay(*w);
  choose(*page, "FDBANDALLRB");
  const std::string file = program_ + "contest/fdlogall.txt";
  driver.expectMessageBox({"VELMAR Contest", "File " + file + " created."});
  page->FDCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  const std::string text = read(file);
  const std::string bar(79, '-');
  // Builds one line of the log with the column widths of the sheet; the reports are the fixed
  // values the fixture writes to each row.
  auto qsoLine = [](const char* time, const char* call, int band, const char* multi,
                    const char* country, int points) {
    return std::string(time) + " " + testing::pad(call, 17) + " " + testing::right(band, 4) +
           " 599001   579     " + testing::pad(multi, 5) + "   " + testing::pad(country, 20) +
           "    " + std::to_string(points) + "\r\n";
  };
  // Stands for the country of a DXCC that the small country tables lack: KH6, G, OH and EA, as
  // they hold only DL, F and W.
  const std::string unknown(20, '?');
  EXPECT_NE(text.find("Date: 31.05.2025      Band: Multi                    Page   1 of   1\r\n"),
            std::string::npos);
  // Saturday's six QSOs come first, then Sunday's three, although DL1AA at 10:00 is the first
  // record. At 14:59 DL1AA has no multiplier or country, because DL was counted on 20 m at 10:00,
  // yet it keeps its 2 points. DL2BB counts DL as well, as 40 m is another band. The suffix /MM
  // already has its slash and gets no second one.
  EXPECT_NE(text.find(bar + "\r\n" + qsoLine("15:00", "W1AW/4", 20, "W", "USA", 3) +
                      qsoLine("16:00", "KH6/W1AW", 40, "KH6", unknown.c_str(), 3) +
                      qsoLine("17:00", "DL2BB/P", 40, "DL", "Federal Republic of", 4) +
                      qsoLine("18:00", "F5AB/MM", 80, "F", "France", 4) +
                      qsoLine("19:00", "G4AA/AM", 80, "G", unknown.c_str(), 2) +
                      qsoLine("22:00", "OH1AA/M", 10, "OH", unknown.c_str(), 4) +
                      qsoLine("10:00", "DL1AA", 20, "DL", "Federal Republic of", 2) +
                      qsoLine("11:00", "EA1AA", 15, "EA", unknown.c_str(), 0) +
                      qsoLine("14:59", "DL1AA", 20, "", "", 2) + bar + "\r\n"),
            std::string::npos)
      << text;
  // Points 2 + 3 + 3 + 4 + 4 + 2 + 2 + 0 + 4 make 24; the multipliers are 2 each on 80, 40 and 20
  // m and 1 each on 15 and 10 m, 8 in all.
  EXPECT_NE(text.find("QSOs: 9          Points: " + std::to_string(totalPoints) +
                      "          Prefixes: " + std::to_string(totalMultipliers) + "\r\n\f"),
            std::string::npos)
      << text;
  // The total is points times multipliers over all bands, 24 x 8 = 192, not the sum of the
  // products per band.
  EXPECT_NE(
      text.find(rowsText + std::string(33, '-') + "\r\nTotal: " + testing::right(totalQsos, 6) +
                "   " + testing::right(totalPoints, 6) + "   " +
                testing::right(totalMultipliers, 6) +
                "\r\nTotal Points: " + testing::right(totalPoints * totalMultipliers, 8) + "\r\n"),
      std::string::npos)
      << text;
  // The calls of the rows marked -1; none of them occurs in another row, so any hit means such a
  // row got through.
  for (const char* out : {"ON4AA", "PA3AA", "DL3CC", "DL4DD"})
    EXPECT_EQ(text.find(out), std::string::npos) << out;
}

}  // namespace
}  // namespace contest
