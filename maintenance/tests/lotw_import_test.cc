// The LoTW report import: the base callsign rule, and whole runs of the dialog on a fixture log
// with hand-written reports, the log read back by an independent dBase reader.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "maintenance/lotw_match.h"
#include "maintenance/lotw_report.h"
#include "maintenance/lotwrecqsl.h"
#include "maintenance/maintenance_classes.h"
#include "platform/gui/message_box.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/dbfread_report.h"
#include "platform/os/testing/hostile_text.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace maintenance {
namespace {

using gui::test::BoxMatch;
using xbase::Value;

// The cases fix the rule by example. With two parts the longer one is the callsign, so KH6/Q1AB
// gives Q1AB, and at equal length the second wins, so AB/CD gives CD. With three or more filled
// parts the second is taken, which is why A/B/C/D/E gives B. Blanks around a part are dropped, and
// the empty part in DL//Q1ABC is not picked.
TEST(LotwBaseCall, TakesTheCallsignPartOfEveryForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"Q1ABC", "Q1ABC"},        {"DL/Q1ABC", "Q1ABC"},     {"Q1ABC/P", "Q1ABC"},
      {"KH6/Q1AB", "Q1AB"},      {"AB/CD", "CD"},           {"DL/Q1ABC/P", "Q1ABC"},
      {"DL/Q1ABC/P/X", "Q1ABC"}, {" DL / Q1ABC ", "Q1ABC"}, {"DL//Q1ABC", "Q1ABC"},
      {"A/B/C/D/E", "B"},
  };
  for (const auto& [call, base] : cases) EXPECT_EQ(lotwBaseCall(call), base) << call;
}

TEST(LotwReportReader, EndTagsInAnyCaseButWithoutBlanksAndTheFirstOfTwoValues) {
  // Four calls go in and three records come out. The blank in "< EOR>" keeps it from ending the
  // second record, which therefore runs on to <Eor> and still collects its MODE. In the third
  // record CALL stands twice and Q1CCC, the first value, stays.
  const std::string report =
      "<CALL:5>Q1AAA<eor>\r\n"
      "<CALL:5>Q1BBB< EOR><MODE:2>CW<Eor>\r\n"
      "<CALL:5>Q1CCC<CALL:5>Q1DDD<EOR>"
      "<CALL:5>Q1EEE";  // no end tag: dropped
  std::istringstream in(report);
  std::vector<std::string> calls, modes;
  // The text ends inside the Q1EEE record while cutShort is empty, so the reader has to cope with
  // callbacks that are not set.
  readLotwReport(in, {.headerCount = {},
                      .goOnWithoutCount = {},
                      .record =
                          [&](const std::string& text) {
                            LotwRecord r;
                            forEachLotwField(text, [&](const std::string& n, const std::string& v) {
                              storeLotwField(r, n, v, {});
                            });
                            calls.push_back(r.call);
                            modes.push_back(r.mode);
                          },
                      .cutShort = {}});
  EXPECT_EQ(calls, (std::vector<std::string>{"Q1AAA", "Q1BBB", "Q1CCC"}));
  EXPECT_EQ(modes, (std::vector<std::string>{"", "CW", ""}));
}

TEST(LotwReportReader, MalformedFieldsAreSkipped) {
  std::vector<std::string> names;
  // CALL5 has no colon, MODE a length of zero and QSL_RCVD no length, so none of the three is
  // reported. The type letter in BAND:3:S does no harm. The last length is too large for an
  // integer type, yet CALL still yields Q1ABC without the end tag.
  forEachLotwField(
      "<CALL5>X<MODE:0>Y<BAND:3:S>20M<QSL_RCVD>Y<CALL:99999999999999999999999>Q1ABC<eor>",
      [&](const std::string& n, const std::string& v) { names.push_back(n + v); });
  // CALL is expected before BAND although the text has them the other way round: the callback does
  // not follow the order of the text, and code that uses it must not rely on that order.
  EXPECT_EQ(names, (std::vector<std::string>{"CALLQ1ABC", "BAND20M"}));
}

// Reports built to make the reader go back over what it read, each about 20 MB, read with every
// field stored. Nothing is asserted about the time; a reader that is quadratic in any of them
// does not finish.
TEST(LotwReportReader, TheHeaderCountEndsAtTheLineEndOfEitherKind) {
  struct Case {
    const char* header;
    // Two kinds of absence are kept apart: nullopt means that the header has no count field, an
    // empty string that the field is there but no line end follows its value.
    std::optional<std::string> count;
  };
  // In the third case a bare LF follows the number and a CRLF comes later. The nearest line end
  // has to win; a search for CRLF first would return the lines in between as part of the count.
  const Case cases[] = {
      {"<APP_LoTW_NUMREC:2>13\r\n<eoh>", "13"},
      {"<APP_LoTW_NUMREC:2>13\n<eoh>", "13"},
      {"<APP_LoTW_NUMREC:2>13\n\n<APP_LoTW_EOF>x\r\n<eoh>", "13"},
      {"<APP_LoTW_NUMREC:2>13<eoh>", ""},
      {"<PROGRAMID:4>LoTW\r\n<eoh>", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(lotwHeaderCount(c.header), c.count);
  }
}

TEST(LotwReportReader, HostileReportsAreReadInOnePass) {
  constexpr std::size_t kSize = os::testing::kHostileSize;
  using os::testing::repeatedTo;
  struct Case {
    const char* what;
    std::string report;
    // The number of records the reader must hand over, so that a case can't pass by giving up
    // early. For example, "<EO" repeated and then closed by "R>" forms exactly one end tag, at the
    // very end, and "<eor>" is five characters long, which gives kSize / 5 records.
    std::size_t records;
  };
  const Case cases[] = {
      {"no tag at all", repeatedTo("x"), 0},
      {"opening brackets only", repeatedTo("<") + "<EOR>", 1},
      {"end tags begun and never closed", repeatedTo("<EO") + "R>", 1},
      {"a header count without a line end", "<APP_LOTW_NUMREC:1>" + repeatedTo("9") + "<EOH>", 0},
      {"one huge callsign", "<CALL:99999999>" + repeatedTo("A/ ") + "<EOR>", 1},
      {"a length of a million digits", "<CALL:" + repeatedTo("9") + ">Q1ABC<EOR>", 1},
      {"line ends by the million", repeatedTo("\r\n") + "<CALL:1>A<EOR>", 1},
      {"many tiny records", repeatedTo("<eor>"), kSize / 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.report);
    std::size_t records = 0;
    // goOnWithoutCount answers true, so a header whose count can't be read does not stop the run
    // before the rest of the text has been gone through.
    readLotwReport(in, {.headerCount = {},
                        .goOnWithoutCount = [] { return true; },
                        .record =
                            [&](const std::string& text) {
                              LotwRecord r;
                              // Taking the fields apart and storing them inside the callback puts
                              // these two steps under the same load as the search for the end
                              // tags; the huge callsign and the million-digit length are aimed at
                              // them.
                              forEachLotwField(text,
                                               [&](const std::string& n, const std::string& v) {
                                                 storeLotwField(r, n, v, {});
                                               });
                              ++records;
                            },
                        .cutShort = {}});
    EXPECT_EQ(records, c.records);
  }
}

// One row of the fixture log, in the form writeLog() expects: the date as YYYYMMDD for STOD, the
// time as HH:MM with its colon, while the reports carry times such as 1234 or 123456 without one.
struct LotwQso {
  std::string call;
  std::string date;
  std::string time;
  // A bare number without its unit: 20 is matched by the report's 20M, and 70 by its 70CM.
  double band;
  std::string mode = "SSB";
  // "C" marks a QSO that LoTW has confirmed before; the import then counts it as matched already
  // and leaves the row as it is.
  std::string lotwState = "";
};

// The fixture log: one row per case of the report below.
const std::vector<LotwQso> kLotwLog = {
    {"Q1ABC", "20240110", "12:34", 20},  // 1: TIME_ON 123456, CALL DL/Q1ABC
    {"Q1AB", "20240111", "08:00", 40},   // 2: KH6/Q1AB
    {"CD", "20240112", "09:00", 20},     // 3: AB/CD
    {"Q1XYZ", "20240113", "10:00", 20},  // 4: the report says 40 m
    {"Q1DUP", "20240114", "11:00", 40},  // 5: same key, on another band
    {"Q1DUP", "20240114", "11:00", 20},  // 6: same key, the report's band
    {"Q1LOW", "20240115", "12:00", 20},  // 7: QSL_RCVD "y"
    {"Q1LCK", "20240116", "13:00", 20},  // 8: locked elsewhere
    {"Q1NOB", "20240117", "14:00", 20},  // 9: a record without BAND
    {"Q1ABC", "20240118", "15:00", 20},  // 10: Q1ABC/P
};

// Writes one ADIF field with its length taken from the value, so field("CALL", "Q1AB") gives
// <CALL:4>Q1AB. Malformed fields have to be written out by hand.
std::string field(const char* name, const std::string& value) {
  return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value;
}
// Builds a record that carries BAND in every case, which is why the Q1NOB record in kRecords is
// put together from single fields instead. The end parameter lets a test choose the case of the
// end tag.
std::string record(const std::string& call, const std::string& date, const std::string& time,
                   const std::string& band, const std::string& rcvd = "Y",
                   const std::string& end = "<EOR>\r\n") {
  return field("CALL", call) + field("BAND", band) + field("MODE", "SSB") +
         field("QSO_DATE", date) + field("TIME_ON", time) + field("QSL_RCVD", rcvd) +
         field("QSLRDATE", "20240301") + end;
}
// Nine records stand against ten log rows, because the two Q1DUP rows share one record. Six of
// them can be booked: Q1XYZ is on another band, Q1NOB has no band, and the small "y" of Q1LOW does
// not count as a confirmation.
const std::string kRecords =
    record("DL/Q1ABC", "20240110", "123456", "20M") +
    record("KH6/Q1AB", "20240111", "0800", "40m") + record("AB/CD", "20240112", "0900", "20M") +
    record("Q1XYZ", "20240113", "1000", "40M") + record("Q1DUP", "20240114", "1100", "20M") +
    record("Q1LOW", "20240115", "1200", "20M", "y") + record("Q1LCK", "20240116", "1300", "20M") +
    field("CALL", "Q1NOB") + field("QSO_DATE", "20240117") + field("TIME_ON", "1400") +
    field("QSL_RCVD", "Y") + field("QSLRDATE", "20240301") + "<eor>\r\n" +
    record("Q1ABC/P", "20240118", "1500", "20M");
// EQSL, LOTW_STATE and QSLRDATE of each log row after the report above with the defaults.
const std::vector<std::string> kBooked = {"R C 20240301",
                                          "R C 20240301",
                                          "R C 20240301",
                                          "N",
                                          "N",
                                          "R C 20240301",
                                          "N",
                                          "R C 20240301",
                                          "N",
                                          "R C 20240301"};
// Has to stay below kLotwLog: objects at namespace scope in one file are initialised in the order
// they are defined, and the size is read here. "N" is what rows() leaves of a row with no state
// and no date.
const std::vector<std::string> kUntouched(kLotwLog.size(), "N");

// Each test gets its own scratch folder with a log named MYLOG. A test queues the message boxes it
// expects with expectBox() or expectComplete(), calls run() with a report, and then compares the
// returned captions and rows() with what should have been booked.
class LotwImportTest : public ::testing::Test {
 protected:
  LotwImportTest() {
    os::setProgramFolder(folder.str());
    shell::registerProgramClasses();
    registerMaintenanceClasses();
    // Language 2 makes the import write "R" into EQSL, which kBooked relies on; language 1 gives
    // "E". It is set for each test because one of them changes it.
    settings::definitions().DEF_LANGUAGE = 2;
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velfreq.ini",
                               folder.path() / "velfreq.ini");
    radio::velBands().CREATESTANDARDBANDSARRAY();
    data::setLogLocation(folder.str() + "/", "MYLOG");
    // The ASSERT macros return from the function they stand in, so they need a void function and
    // can't be used in a constructor. If one fails in writeLog(), googletest does not run the test
    // body.
    writeLog(kLotwLog);
  }
  // The log location and the program folder are process-wide, so they are taken off the scratch
  // folder before the folder member is destroyed and the next test starts.
  ~LotwImportTest() override {
    data::setLogLocation("", "VELMARW");
    os::setProgramFolder("");
  }

  // Creates the table anew and fills it, so a second call within a test puts the log back to its
  // unconfirmed state. Without that, a repeated import would find its QSOs matched already and
  // book nothing.
  void writeLog(const std::vector<LotwQso>& qsos) {
    ASSERT_TRUE(
        table::createTable(folder / "MYLOG.DBF", table::structureOf(data::logFileDefinition())));
    table::WorkArea a;
    a.use(folder / "MYLOG.DBF", "", table::OpenOptions{false, false});
    for (const LotwQso& q : qsos) {
      a.append();
      a.fieldPut("CALLSIGN", Value(q.call));
      a.fieldPut("DATUM", Value(xbase::STOD(q.date)));
      a.fieldPut("AZEIT", Value(q.time));
      a.fieldPut("BAND", Value(q.band));
      a.fieldPut("MODE", Value(q.mode));
      a.fieldPut("EQSL", Value(std::string("N")));
      a.fieldPut("LOTW_STATE", Value(q.lotwState));
    }
    // The orders are built after the rows are in and the field values are set, so they cover the
    // finished rows.
    ASSERT_EQ(table::createOrders(a, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }

  // EQSL, LOTW_STATE and QSLRDATE of every log row, as dbfread reads them.
  std::vector<std::string> rows() {
    // The Python lines run inside the reader's script. An empty date comes back as None there,
    // which has no strftime, hence the test before formatting. The "#" marks the row lines so that
    // other output can be told from them.
    const std::optional<std::string> report = os::testing::dbfreadReport(
        folder / "MYLOG.DBF", folder.str(),
        "    for r in table.records:\n"
        "        d = r['QSLRDATE'].strftime('%Y%m%d') if r['QSLRDATE'] else ''\n"
        "        out.write('#%s %s %s\\n' % (r['EQSL'], r['LOTW_STATE'], d))\n");
    // Without the Python module the comparison fails with a row that names the cause, instead of
    // passing unnoticed.
    if (!report) return {"no dbfread"};
    std::vector<std::string> out;
    std::istringstream in(*report);
    // Trimming shortens a row without state and date from "N" with two trailing blanks to plain
    // "N", the form kUntouched and kBooked use.
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("#")) out.push_back(xbase::TRIM(line.substr(1)));
    return out;
  }

  // The captions are kept as text, not as numbers, because an empty caption tells that the import
  // did not get as far as counting, which "0" would hide.
  struct Run {
    std::string inFile;
    std::string read;
    std::string updated;
  };
  // Opens the dialog, lets `setUp` tick its boxes and name the report, presses Start.
  Run run(const std::string& reportName, const std::function<void(LOTWRECQSL&)>& setUp = {}) {
    Run result;
    // The dialog's script is registered before the dialog is shown, as it has to be ready when
    // driver.run() opens the window. It fills result by reference, so run() must not return before
    // the script has ended.
    driver.expectDialog(xbase::Symbol("LOTWRECQSL"), [&](gui::DialogWindow& w) {
      auto& d = static_cast<LOTWRECQSL&>(w);
      d.control("LOTWREPORTFILE")->setCaption(reportName);
      if (setUp) setUp(d);
      d.buttonClick(*d.control("STARTPB"));
      // Start has to be usable again after every outcome, a refused or unreadable report included,
      // since this runs for each report the tests give.
      EXPECT_TRUE(d.control("STARTPB")->isEnabled());
      // The captions are read while the dialog is still open, before endDialog() closes it.
      result = {d.control("QSOINFILEFT")->caption(), d.control("QSONRFT")->caption(),
                d.control("QSOUPDFT")->caption()};
      d.endDialog(0);
    });
    // The boxes are passed on after the dialog's own expectation, because the dialog opens first
    // and they appear while its script runs. The queue is then emptied, so that a second run() in
    // the same test starts with its own boxes.
    for (const auto& [match, answer] : boxes_) driver.expectMessageBox(match, answer);
    boxes_.clear();
    auto d = gui::create<LOTWRECQSL>(nullptr);
    driver.run([&] { d->show(gui::SW_SHOWNORMAL); });
    return result;
  }
  // Writes to the same file name each time, so a second report replaces the first. The argument is
  // therefore evaluated just before the run that reads it.
  std::string report(const std::string& text) {
    folder.write("report.adi", text);
    return folder / "report.adi";
  }
  // The boxes the next run() shows, in order.
  void expectBox(BoxMatch match, int answer = gui::test::kDefaultButton) {
    boxes_.emplace_back(std::move(match), answer);
  }
  // The text given to BoxMatch need only be part of the box's text. With no counts just the fixed
  // opening is compared, and whatever the box says after it goes unchecked.
  void expectComplete(std::string counts = "") {
    expectBox(BoxMatch{"LoTW Import", "LoTW QSL update complete\r\n\r\n" + counts});
  }

  // Declared first and so destroyed last: the driver goes before the folder that the windows and
  // tables worked in.
  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
  std::vector<std::pair<BoxMatch, int>> boxes_;
};

TEST_F(LotwImportTest, BooksOnlyConfirmedQsosOfTheSameCallTimeBandAndMode) {
  table::WorkArea other;  // another window holds Q1LCK's record
  other.use(folder / "MYLOG.DBF", "OTHER", table::OpenOptions{true, false});
  // Record 8 is Q1LCK, index 7 in rows(). The lock is held until the run is over, so the import
  // has to pass over this one QSO and still book the Q1ABC/P record that follows it.
  ASSERT_TRUE(other.rlock(8));
  expectComplete();
  // Both methods are called by name, as the program's own message sending does, and before Start
  // is pressed. Opening the report here must not disturb the run, which still reads its nine
  // records.
  const Run r = run(report(kRecords), [](LOTWRECQSL& d) {
    EXPECT_EQ(xbase::send(d, xbase::Symbol("SEPARATE_CALL"), {Value("KH6/Q1AB")}), Value("Q1AB"));
    EXPECT_EQ(xbase::send(d, xbase::Symbol("OPENLOTWREPORTFILE")), Value(true));
  });
  other.close();
  EXPECT_EQ(r.inFile, "0");  // no header: no question and no count
  EXPECT_EQ(r.read, "9");
  // Six of the nine records would be booked from a free log; the locked Q1LCK takes one away.
  EXPECT_EQ(r.updated, "5");
  std::vector<std::string> expected = kBooked;
  expected[7] = "N";
  EXPECT_EQ(rows(), expected);
}

TEST_F(LotwImportTest, AHeaderWithoutTheCountAsksFirst) {
  const std::string withoutCount = "LoTW report\r\n<PROGRAMID:4>LoTW\r\n<eoh>\r\n" + kRecords;
  // No (the default button) leaves the log untouched and shows no completion.
  expectBox(BoxMatch{"LoTW Import", "APP_LOTW_NUMREC"});
  Run r = run(report(withoutCount));
  EXPECT_EQ(r.read, "");
  EXPECT_EQ(rows(), kUntouched);
  // A single box, the question, proves that no completion message followed the No.
  ASSERT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_EQ(driver.messageBoxes()[0].defaultAnswer(), gui::IDNO);

  expectBox(BoxMatch{"LoTW Import", "APP_LOTW_NUMREC"}, gui::IDYES);
  expectComplete();
  r = run(report(withoutCount));
  EXPECT_EQ(r.updated, "6");
  EXPECT_EQ(rows(), kBooked);

  // A second run finds them confirmed already.
  expectComplete("0 QSOs booked, 6 matched already, 2 not found.");
  // The header says 10 while the report holds nine records, so the caption checked below shows the
  // header's number and not a count of what was read. Six matched and two not found make eight;
  // the ninth is Q1LOW, whose "y" is left out of the counts.
  r = run(report("<APP_LoTW_NUMREC:2>10\r\n<EOH>\r\n" + kRecords));
  EXPECT_EQ(r.inFile, "10");
}

TEST_F(LotwImportTest, TheQslStateFollowsItsBoxAndTheLanguage) {
  expectComplete();
  // Unticking the box keeps EQSL at "N", while LOTW_STATE and the date are still written.
  run(report(kRecords), [](LOTWRECQSL& d) { d.setTicked("QSLSTATECB", false); });
  EXPECT_EQ(rows()[0], "N C 20240301");

  // The first run has confirmed these rows, so the log is rebuilt; otherwise the second run would
  // leave them alone and the language would not show.
  writeLog(kLotwLog);
  settings::definitions().DEF_LANGUAGE = 1;
  expectComplete();
  run(report(kRecords));
  EXPECT_EQ(rows()[0], "E C 20240301");
}

TEST_F(LotwImportTest, TheProtocolListsBookedQsosAndAppendsOnYes) {
  const auto protocol = [&] { return folder.read("LOTW_PROTOCOL.TXT"); };
  const auto withProtocol = [](LOTWRECQSL& d) { d.setTicked("PROTOCOLCB", true); };
  expectComplete();
  // No question is queued here because no protocol exists yet; the later runs find one and ask.
  run(report(kRecords), withProtocol);
  const std::string first = protocol();
  EXPECT_TRUE(first.starts_with("LoTW Protocol from ")) << first;
  EXPECT_NE(first.find(std::string(15, ' ') + "Time: "), std::string::npos);
  // Callsigns are shown without prefix or suffix, and times cut to the minute, so DL/Q1ABC at
  // 123456 becomes Q1ABC at 12:34. The band keeps the report's own spelling, as in 40m. Q1LOW is
  // in neither list, since the report does not confirm it.
  const std::string table =
      "\r\n\r\nCallsign    QSO-DATE Time  Band   Mode    Qsl QSL-DATE LoTW\r\n" +
      std::string(59, '-') +
      "\r\n"
      "Q1ABC       20240110 12:34 20M    SSB     Y   20240301 C\r\n"
      "Q1AB        20240111 08:00 40m    SSB     Y   20240301 C\r\n"
      "CD          20240112 09:00 20M    SSB     Y   20240301 C\r\n"
      "Q1DUP       20240114 11:00 20M    SSB     Y   20240301 C\r\n"
      "Q1LCK       20240116 13:00 20M    SSB     Y   20240301 C\r\n"
      "Q1ABC       20240118 15:00 20M    SSB     Y   20240301 C\r\n"
      "\r\nNot booked:\r\n"
      "Q1XYZ       20240113 10:00 40M    SSB     Y   20240301 not in the log\r\n"
      "Q1NOB       20240117 14:00                Y   20240301 not in the log\r\n";
  // Just the end is compared, as the lines above the table carry the date and time of the run.
  EXPECT_TRUE(first.ends_with(table)) << first;

  // Yes appends a block; the second run books nothing, all being confirmed already.
  expectBox(BoxMatch{"", "LOTW_PROTOCOL.TXT"}, gui::IDYES);
  expectComplete();
  run(report(kRecords), withProtocol);
  const std::string both = protocol();
  EXPECT_TRUE(both.starts_with(first));
  // The new block must begin exactly where the old text ended, with nothing before it and nothing
  // overwritten.
  EXPECT_EQ(both.find("LoTW Protocol from ", first.size()), first.size());
  EXPECT_EQ(both.find("Q1ABC", first.size()), std::string::npos);

  expectBox(BoxMatch{"", "LOTW_PROTOCOL.TXT"}, gui::IDNO);
  expectComplete();
  run(report(kRecords), withProtocol);
  // After No the file holds one block, equal to the one that the Yes run added: the old text is
  // replaced and not kept.
  EXPECT_EQ(protocol(), both.substr(first.size()));
}

// APP_LoTW_OWNCALL stands ahead of CALL on purpose for the reader: a search that took a field name
// by its ending would find Q9OWN first and book nothing.
std::string lotwRecord(const std::string& call, const std::string& date, const std::string& time,
                       const std::string& band, const std::string& modeFields,
                       const std::string& rcvd = "Y") {
  return field("APP_LoTW_OWNCALL", "Q9OWN") + field("CALL", call) + field("BAND", band) +
         modeFields + field("QSO_DATE", date) + field("TIME_ON", time) + field("QSL_RCVD", rcvd) +
         field("QSLRDATE", "20240301") + "<eor>\r\n";
}
std::string mode(const std::string& m, const std::string& group) {
  return field("MODE", m) + field("APP_LoTW_MODEGROUP", group);
}

TEST_F(LotwImportTest, MatchesByBandModeAndTimeWindowAndNeverGuesses) {
  // The rows come in pairs of near misses. Q1WIN is 20 minutes off across midnight and must be
  // found; Q1FAR is 31 minutes off and must not be. For the first two Q1MM rows the group DATA
  // fits both, so the mode's own name has to decide.
  writeLog({
      {"Q1MM", "20240201", "10:00", 20, "FT8"},   // 1-4: four modes in one minute
      {"Q1MM", "20240201", "10:00", 20, "RTTY"},  //
      {"Q1MM", "20240201", "10:00", 20, "CW"},    //
      {"Q1MM", "20240201", "10:00", 20, "USB"},   //
      {"Q1OM", "20240202", "12:00", 20, "SSB"},   // 5: the report's QSO is on CW
      {"Q1WIN", "20240203", "23:50", 40, "CW"},   // 6: 20 minutes before the report's time
      {"Q1FAR", "20240205", "10:00", 40, "CW"},   // 7: 31 minutes before it
      {"Q1SUB", "20240206", "09:00", 60, "FT4"},  // 8: MFSK with SUBMODE FT4, on 60 m
      {"Q1AMB", "20240207", "09:00", 20, "FT8"},  // 9-10: both data, both within the window
      {"Q1AMB", "20240207", "09:10", 20, "RTTY"},
      {"Q1OLD", "20240208", "08:00", 20, "CW", "C"},  // 11: confirmed before
      {"Q1NO", "20240209", "08:00", 20, "CW"},        // 12: the report does not confirm it
  });
  const std::string header = "LoTW Status Report\r\n<APP_LoTW_NUMREC:2>13\r\n<eoh>\r\n";
  const std::string records =
      lotwRecord("Q1MM", "20240201", "100012", "20M", mode("FT8", "DATA")) +
      lotwRecord("Q1MM", "20240201", "1000", "20M", mode("RTTY", "DATA") + field("SUBMODE", "")) +
      lotwRecord("Q1MM", "20240201", "100059", "20M", mode("CW", "CW")) +
      lotwRecord("Q1MM", "20240201", "1000", "20M", mode("SSB", "PHONE")) +
      lotwRecord("Q1OM", "20240202", "1200", "20M", mode("CW", "CW")) +
      lotwRecord("Q1WIN", "20240204", "0010", "40M", mode("CW", "CW")) +
      lotwRecord("Q1FAR", "20240205", "1031", "40M", mode("CW", "CW")) +
      lotwRecord("Q1SUB", "20240206", "0900", "60M",
                 field("MODE", "MFSK") + field("SUBMODE", "FT4")) +
      lotwRecord("Q1AMB", "20240207", "0905", "20M", field("APP_LoTW_MODEGROUP", "DATA")) +
      lotwRecord("Q1OLD", "20240208", "0800", "20M", mode("CW", "CW")) +
      lotwRecord("Q1NO", "20240209", "0800", "20M", mode("CW", "CW"), "N");
  // The eleven records add up as six booked, one matched already, three not found and one, Q1NO,
  // that is not confirmed and not counted. Q1AMB at 09:05 lies five minutes from both of its rows
  // and names just the group DATA, so neither is booked.
  expectComplete(
      "6 QSOs booked, 1 matched already, 3 not found (1 of them match several QSOs).\r\n\r\n"
      "Q1OM 20240202 12:00 20M CW: not in the log\r\n"
      "Q1FAR 20240205 10:31 40M CW: not in the log\r\n"
      "Q1AMB 20240207 09:05 20M DATA: several QSOs match");
  const Run r = run(report(header + records));
  EXPECT_EQ(r.read, "11");
  EXPECT_EQ(r.updated, "6");
  const std::string booked = "R C 20240301";
  // Q1OLD reads "N C": the "C" comes from the fixture, and an earlier confirmation gets neither a
  // new EQSL state nor a date.
  EXPECT_EQ(rows(), (std::vector<std::string>{booked, booked, booked, booked, "N", booked, "N",
                                              booked, "N", "N", "N C", "N"}));
}

// A report as the service writes it: LF line ends, a long header, comments behind values, fields
// the reader does not know, bands in either case, times of four and six digits.
TEST_F(LotwImportTest, AReportAsTheServiceWritesItLandsOnItsQsos) {
  writeLog({
      {"Q1ABC", "20240110", "12:34", 20, "FT4"},       // 1: Q1ABC/P, MFSK/FT4, 14.08 MHz
      {"Q1DEF", "20240111", "23:58", 2, "FM"},         // 2: the report says 00:02 the next day
      {"Q1GHI", "20240112", "07:15", 70, "SSB"},       // 3: confirmed twice in the report
      {"Q1JKL", "20240113", "18:00", 40, "CW"},        // 4: not in the report
      {"Q1MNO", "20240114", "09:00", 20, "DIGITALV"},  // 5: DIGITALVOICE
  });
  // The length 19 of APP_LoTW_RXQSL covers the date and time alone. The comment behind it lies
  // outside the value and has to be skipped up to the next tag.
  auto qso = [](const std::string& call, const std::string& band, const std::string& freq,
                const std::string& modes, const std::string& date, const std::string& time) {
    return field("APP_LoTW_OWNCALL", "Q9OWN") + "\n" + field("STATION_CALLSIGN", "Q9OWN") + "\n" +
           field("CALL", call) + "\n" + field("BAND", band) + "\n" + field("FREQ", freq) + "\n" +
           modes + "\n" + field("QSO_DATE", date) + "\n" + field("TIME_ON", time) + "\n" +
           field("APP_LoTW_QSO_TIMESTAMP", date + "T" + time + "Z") + "\n" +
           field("QSL_RCVD", "Y") + "\n" + field("QSLRDATE", "20240301") +
           "\n<APP_LoTW_RXQSL:19>2024-03-01 08:00:00 // QSL record matched/modified at LoTW\n" +
           field("DXCC", "230") + "\n<eor>\n\n";
  };
  const std::string header =
      "LoTW Status Report\nGenerated at 2024-03-02 10:00:00\nfor Q9OWN\n"
      "Query:\n    OWNCALL: Q9OWN\n\n<PROGRAMID:4>LoTW\n"
      "<APP_LoTW_LASTQSL:19>2024-03-01 08:00:00\n\n<APP_LoTW_NUMREC:1>5\n\n<eoh>\n";
  // Q1DEF is logged at 23:58 and reported at 00:02 on the next day, four minutes apart across a
  // date change. The two Q1GHI records differ in the case of the band alone, so the second one
  // finds the row confirmed by the first.
  const std::string records =
      qso("Q1ABC/P", "20m", "14.08012345",
          field("MODE", "MFSK") + field("APP_LoTW_MODEGROUP", "DATA") + field("SUBMODE", "FT4"),
          "20240110", "123456") +
      qso("Q1DEF", "2M", "145.50000", mode("FM", "PHONE"), "20240112", "000200") +
      qso("Q1GHI", "70CM", "432.2", mode("SSB", "PHONE"), "20240112", "0715") +
      qso("Q1GHI", "70cm", "432.2", mode("SSB", "PHONE"), "20240112", "0715") +
      qso("Q1MNO", "20M", "14.195", mode("DIGITALVOICE", "PHONE"), "20240114", "0900");
  expectComplete("4 QSOs booked, 1 matched already, 0 not found.");
  const Run r = run(report(header + records));
  EXPECT_EQ(r.inFile, "5");
  EXPECT_EQ(r.read, "5");
  EXPECT_EQ(r.updated, "4");
  const std::string booked = "R C 20240301";
  EXPECT_EQ(rows(), (std::vector<std::string>{booked, booked, booked, "N", booked}));
}

// A download broken off leaves a report that ends early, inside a record or after one: what was
// read is booked, and the closing box says that the file is incomplete.
TEST_F(LotwImportTest, AReportCutShortIsBookedAsFarAsItGoesAndSaidToBeIncomplete) {
  const std::string header = "LoTW Status Report\r\n<APP_LoTW_NUMREC:1>3\r\n\r\n<eoh>\r\n";
  const std::string two = record("DL/Q1ABC", "20240110", "123456", "20M", "Y", "<eor>\r\n") +
                          record("KH6/Q1AB", "20240111", "0800", "40M", "Y", "<eor>\r\n");
  // Kept apart from the other two so that it can be cut off at different places.
  const std::string third = record("AB/CD", "20240112", "0900", "20M", "Y", "<eor>\r\n");
  struct Case {
    const char* what;
    std::string report;
    std::string said;
  };
  // The cut decides the message. A report that ends between records looks whole, and just the
  // header's 3 against 2 read gives it away. In the last case "<QSO_DATE:8>" takes 12 characters,
  // so a cut at 14 leaves "20" of the date.
  const Case cases[] = {
      {"inside a record", header + two + third.substr(0, third.find("<QSL_RCVD")),
       "The report ends inside a record: the file was cut short, and its last QSO was not read."},
      {"after a record", header + two,
       "The report's header names 3 records, but only 2 were read: the file may be cut short."},
      {"inside a value", header + two + third.substr(0, third.find("<QSO_DATE") + 14),
       "The report ends inside a record: the file was cut short, and its last QSO was not read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case has booked the same two QSOs, which would otherwise be counted as matched
    // already.
    writeLog(kLotwLog);
    expectComplete("2 QSOs booked, 0 matched already, 0 not found.\r\n\r\n" + c.said);
    const Run r = run(report(c.report));
    EXPECT_EQ(r.read, "2");
    std::vector<std::string> expected = kUntouched;
    expected[0] = expected[1] = kBooked[0];
    EXPECT_EQ(rows(), expected);
  }
  // A whole report says nothing of the kind, whatever follows its last record.
  writeLog(kLotwLog);
  expectComplete("2 QSOs booked, 0 matched already, 0 not found.");
  run(report("<APP_LoTW_NUMREC:1>2\r\n<eoh>\r\n" + two + "<APP_LoTW_EOF>\r\n"));
  // The expected text matches part of the box, so an added warning would slip through; the whole
  // text is searched for it here. The completion is the last box of the run.
  EXPECT_EQ(driver.messageBoxes().back().text().find("cut short"), std::string::npos);
}

TEST(LotwModeMatch, GroupsAndSubmodesAsTheServiceHasThem) {
  EXPECT_EQ(lotwModeGroup("CW"), "CW");
  EXPECT_EQ(lotwModeGroup("USB"), "PHONE");
  EXPECT_EQ(lotwModeGroup("FM"), "PHONE");
  EXPECT_EQ(lotwModeGroup("SSTV"), "IMAGE");
  EXPECT_EQ(lotwModeGroup("FT8"), "DATA");
  EXPECT_EQ(lotwModeGroup("JS8"), "DATA");
  LotwRecord r;
  r.mode = "MFSK";
  r.submode = "FT4";
  // The trailing blanks stand for a value read from a fixed-width field and must not hinder the
  // match. The log may hold the submode or the main mode, FT4 or MFSK, but not a different
  // submode.
  EXPECT_TRUE(lotwModeMatches("FT4     ", r));
  EXPECT_TRUE(lotwModeMatches("MFSK", r));
  EXPECT_FALSE(lotwModeMatches("FT8", r));
  r = {};
  r.mode = "SSB";
  EXPECT_TRUE(lotwModeMatches("LSB", r));  // a submode of SSB
  EXPECT_FALSE(lotwModeMatches("AM", r));
  EXPECT_FALSE(lotwModeMatches("", r));
  // The group widens the match once the report itself names it. Before this line AM was refused
  // for an SSB record, although LSB, a submode of SSB, was accepted.
  r.modeGroup = "PHONE";
  EXPECT_TRUE(lotwModeMatches("AM", r));
}

TEST(LotwModeMatch, AModeTheLogCutToEightCharactersIsStillItsMode) {
  EXPECT_EQ(lotwModeGroup("DIGITALV"), "PHONE");
  struct Case {
    const char* mode;
    const char* group;
  };
  // With and without a group the answer must be the same: the eight characters DIGITALV count as
  // the cut form of DIGITALVOICE, while the shorter DIGITAL is a different mode and not a cut one.
  for (const Case& c : {Case{"DIGITALVOICE", ""}, Case{"DIGITALVOICE", "PHONE"}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.group);
    LotwRecord r;
    r.mode = c.mode;
    r.modeGroup = c.group;
    EXPECT_TRUE(lotwModeMatches("DIGITALV", r));
    EXPECT_FALSE(lotwModeMatches("DIGITAL", r));
  }
}

TEST_F(LotwImportTest, AMissingNameOrAnUnreadableReportIsTold) {
  expectBox(BoxMatch{"LoTW Import", "No Input File Name specified !"});
  // A name of blanks counts as no name at all, so no attempt to open a file is reported.
  run("   ");
  expectBox(BoxMatch{"LoTW Import", "Input File Open Error !"});
  run(folder / "missing.adi");
  // A folder or a FIFO is refused and said, and the FIFO is not waited on.
  std::filesystem::create_directory(folder / "folder.adi");
  // Opening a FIFO for reading normally blocks until something writes to it, and nothing does
  // here. A dialog that opened it before looking at its kind would hang the test.
  ASSERT_EQ(::mkfifo((folder / "fifo.adi").c_str(), 0600), 0);
  struct Case {
    const char* name;
    const char* said;
  };
  for (const Case& c :
       {Case{"folder.adi", "is a folder, not a file."}, Case{"fifo.adi", "is not a plain file"}}) {
    SCOPED_TRACE(c.name);
    expectBox(
        BoxMatch{"LoTW Import", "Input File Open Error !\n" + (folder / c.name) + " " + c.said});
    run(folder / c.name, [](LOTWRECQSL& d) {
      EXPECT_EQ(xbase::send(d, xbase::Symbol("OPENLOTWREPORTFILE")), Value(false));
    });
  }
  // Checked once at the end, for the four refused reports together.
  EXPECT_EQ(rows(), kUntouched);
}

}  // namespace
}  // namespace maintenance
