// The text import run end to end through the test driver, read back by an independent reader.
#include <gtest/gtest.h>

#include "import/run_tests/text_run_fixture.h"
#include "platform/os/testing/zone_guard.h"

namespace qsoimport {
namespace {

using testing::TextRunTest;
using xbase::Symbol;

// The country follows the date of the QSO as well as its call: Y24AB counts as Y2 in 1989 and as
// DL in 1991, OK1ABC as OK/OL on 1992-12-31 and as OK one day later.
TEST_F(TextRunTest, ACsvFileBecomesQsosWithTheirCountries) {
  // New Year's Eve still in New York: a QSO without a date is dated today in UTC, as the log is.
  os::testing::ZoneGuard zone("America/New_York");
  os::testing::ZoneClock local(driver.clock());
  xbase::ClockGuard guard(local);
  // The entries are field row, input column and length. For delimited input define ignores the
  // length, hence 0; {16, 5, 0} fills field row 16 from the fifth column, EU-005 in the first QSO.
  define({{1, 1, 0},
          {2, 2, 0},
          {3, 3, 0},
          {6, 4, 0},
          {16, 5, 0},
          {14, 6, 0},
          {38, 7, 0},
          {12, 8, 0},
          {18, 9, 0}});
  // Has to follow define, which sets the start line back to 1.
  w->formatPage()->PUTSLINE("3");
  // Lines end in CR LF, LF, a lone CR and, at the last, nothing. The line of three blanks is the
  // one counted as skipped.
  write("in.csv",
        "Call,Date,Time,QRG,IOTA,Loc,QSL,DOK,Remarks\r\n"
        "second header\r\n"
        "DL1ABC,20031225,0930,14025,EU-005,JO31,,A01,\"Hi, there\"\r\n"
        "OE/DL1ABC/P,,1000,7010,,JO3,20040102,,\n"
        "   \r\n"
        "Y24AB,19890501,1100,3510,,JO62QM,,,\r"
        "Y24AB,19910501,1100,3510,,,,,\r\n"
        "OK1ABC,19921231,1200,,,,,,\n"
        "OK1ABC,19930101,1200,,,,,,");
  expectComplete("6\nEmpty lines skipped: 1");
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(counter(), "");
  EXPECT_TRUE(w->alive());
  EXPECT_TRUE(w->control("QSOIMPSTARTPB")->isEnabled());
  EXPECT_FALSE(w->control("CANCELPB")->isEnabled());
  // The second QSO shows the defaults: no end time gives the begin time, and the incomplete
  // locator JO3 is stored empty. OE/DL1ABC/P is split into prefix, call and suffix, and the prefix
  // decides its country.
  EXPECT_EQ(records("PREFIX,CALLSIGN,SUFFIX,DATUM,AZEIT,EZEIT,FREQ,IOTA,LOCATOR,QSLRDATE,DXCC,"
                    "DOK,BEM,QSONBR"),
            (std::vector<std::string>{
                "|DL1ABC||2003-12-25|09:30|09:30|14.0250000000|EU005|JO31||DL|A01|Hi, there|1",
                "OE|DL1ABC|P|2024-01-01|10:00|10:00|7.0100000000|||2004-01-02|OE|||2",
                "|Y24AB||1989-05-01|11:00|11:00|3.5100000000||JO62QM||Y2|||3",
                "|Y24AB||1991-05-01|11:00|11:00|3.5100000000||||DL|||4",
                "|OK1ABC||1992-12-31|12:00|12:00|||||OK/OL|||5",
                "|OK1ABC||1993-01-01|12:00|12:00|||||OK|||6"}));
}

TEST_F(TextRunTest, FixedColumnsAndTheTakeSetting) {
  // Call 1-10, date 11-18, frequency 19-24, band 25-27.
  define({{1, 1, 10}, {2, 11, 8}, {6, 19, 6}, {7, 25, 3}}, true);
  write("in.csv", "DL1ABC    2003122514025 40\r\nMüller    20031225       20\r\n");
  expectComplete("2");
  start();
  w->formatPage()->PUTTAKEQRG("BAND");
  // The first run left Import.dbf behind, so the second asks before replacing it, ahead of its
  // closing message.
  driver.expectMessageBox({"Output File", "exists"}, gui::IDYES);
  expectComplete("2");
  start();
  const std::vector<std::string> rows = records("CALLSIGN,FREQ,BAND");
  // Two rows, not four: the second run replaced the records of the first. The assertion also
  // guards the indexing below.
  ASSERT_EQ(rows.size(), 2u);
  // The band comes from the band column; the frequency from the band table's lower edge.
  EXPECT_EQ(rows[0].substr(0, 7), "DL1ABC|");
  EXPECT_NE(rows[0], "DL1ABC|14.0250000000|20");
  EXPECT_EQ(rows[1].substr(0, 8), "MÜLLER|");
  EXPECT_TRUE(rows[1].ends_with("|20")) << rows[1];
}

// Seconds are cut off, not rounded: 10:05:59 becomes 10:05. Field rows 3 and 4 are the begin and
// end times.
TEST_F(TextRunTest, TimesWithSecondsKeepHoursAndMinutesAndAnEmptyEndTakesTheBegin) {
  define({{1, 1, 0}, {3, 2, 0}, {4, 3, 0}});
  w->formatPage()->PUTTIMEFORM("HH:MM:SS");
  write("in.csv", "DL1ABC,09:30:15,\r\nDL2ABC,10:00:00,10:05:59\r\n");
  expectComplete("2");
  start();
  EXPECT_EQ(records("CALLSIGN,AZEIT,EZEIT"),
            (std::vector<std::string>{"DL1ABC|09:30|09:30", "DL2ABC|10:00|10:05"}));
}

TEST_F(TextRunTest, ASpreadsheetsCsvFileKeepsEveryQsoAsWritten) {
  // Saved by a spreadsheet: a byte-order mark, semicolons, decimal commas, quoted fields with the
  // separator and doubled quotes, leading zeros dropped from dates and times, rows of separators
  // only, LF among CR LF and a last line without its end. The machine is not on UTC.
  os::testing::ZoneGuard zone("Europe/Berlin");
  define({{1, 1, 0},
          {2, 2, 0},
          {3, 3, 0},
          {4, 4, 0},
          {6, 5, 0},
          {5, 6, 0},
          {8, 7, 0},
          {9, 8, 0},
          {14, 9, 0},
          {18, 10, 0}});
  TABQSOIMPORTFORMATING* format = w->formatPage();
  format->PUTDELIMITER(";");
  format->PUTQRGVAL("MHZ");
  format->PUTDATEFORM("DD.MM.YYYY");
  format->PUTSLINE("2");
  // The byte-order mark has a literal of its own because the C of Call is a hex digit and would be
  // taken into the escape before it. Short times are filled from the left: 905 is 09:05, 15 is
  // 00:15 and 5 is 00:05.
  write("in.csv",
        "\xEF\xBB\xBF"
        "Call;Date;On;Off;MHz;Mode;Rcvd;Sent;Loc;Note\r\n"
        "DL1ZZX;01.05.2024;905;912;14,074;FT8;-12;-08;JO31;\"QRM; \"\"bad\"\" band\"\r\n"
        "W9ZZQ;1.5.2024;2358;0002;\"5,357\";PKTUSB;599;599;EN52;\r\n"
        ";;;;;;;;;\r\n"
        "JA1ZZV;2.5.2024;5;15;1296,2;USB;59;57;PM95;\n"
        "DL2ZZX;31.04.2024;25:10;;144,174;FT4;+02;-03;JO3;\r\n"
        "W9ZZQ;3.5.2024;0130;0135;50,313;RTTY;599;599;;last\r\n"
        "W9ZZQ;00.00.0000;0140;0145;50,313;RTTY;599;599;000000;");
  // An unreadable value is reported under its field with a count and its text. The all-zero date
  // and locator of the last line are taken as empty instead, so DATUM and LOCATOR stay at 1.
  driver.expectMessageBox({"QSO Import",
                           "QSOs written: 6\nEmpty lines skipped: 1\n\nNot everything was "
                           "imported as the input holds it.\n\nValues that could not be read, not "
                           "imported:\n  AZEIT: 1 (\"25:10\")\n  DATUM: 1 (\"31.04.2024\")\n"
                           "  LOCATOR: 1 (\"JO3\")\n"});
  start();
  EXPECT_TRUE(driver.expectationsMet());
  // An unreadable date stays empty and is not replaced by today's, as a missing one would be; see
  // DL2ZZX. The QSO from 23:58 to 00:02 keeps the date of its begin.
  EXPECT_EQ(records("CALLSIGN,DATUM,AZEIT,EZEIT,FREQ,BAND,MODE,ERPT,GRPT,LOCATOR,BEM,DXCC"),
            (std::vector<std::string>{
                "DL1ZZX|2024-05-01|09:05|09:12|14.074|20|FT8|-12|-08|JO31|QRM; \"bad\" band|DL",
                "W9ZZQ|2024-05-01|23:58|00:02|5.357|60|PKTUSB|599|599|EN52||K",
                "JA1ZZV|2024-05-02|00:05|00:15|1296.2|23|USB|59|57|PM95||JA",
                "DL2ZZX||||144.174|2|FT4|+02|-03|||DL",
                "W9ZZQ|2024-05-03|01:30|01:35|50.313|6|RTTY|599|599||last|K",
                "W9ZZQ||01:40|01:45|50.313|6|RTTY|599|599|||K"}));
}

TEST_F(TextRunTest, ACellWithLineBreaksStaysInItsQso) {
  // Remarks of two lines in one cell, as a spreadsheet saves them; a quote left open by hand
  // that no later line closes as a spreadsheet would keeps its line to itself.
  define({{1, 1, 0}, {18, 2, 0}, {10, 3, 0}});
  w->formatPage()->PUTDELIMITER(";");
  // The next quote after W9ZZQ's open one stands before fine, with a letter behind it instead of a
  // separator or line end, so it does not close the cell.
  write("in.csv",
        "DL1ZZX;\"Worked portable\r\nQSL via \"\"buro\"\"\";Hans\r\n"
        "W9ZZQ;\"open quote;Bob\r\n"
        "JA1ZZV;\"fine\";Taro\r\n"
        "F4ZZY;\"a\r\nb\r\nc\";Luc\n");
  driver.expectMessageBox(
      {"QSO Import",
       "QSOs written: 4\nQSOs whose cells hold line breaks, read over several lines: 2"});
  start();
  EXPECT_TRUE(driver.expectationsMet());
  // A line break inside a cell becomes one blank. The open quote takes in the separator after it,
  // so Bob lands in BEM and OP_NAME stays empty.
  EXPECT_EQ(
      records("CALLSIGN,BEM,OP_NAME"),
      (std::vector<std::string>{"DL1ZZX|Worked portable QSL via \"buro\"|Hans",
                                "W9ZZQ|open quote;Bob|", "JA1ZZV|fine|Taro", "F4ZZY|a b c|Luc"}));
}

TEST_F(TextRunTest, TheEndBoxsListLeavesAnInputOfTheSameNameAlone) {
  // log.txt imported into log.dbf: the list of what was filled in must not replace log.txt.
  define({{1, 1, 0}, {2, 2, 0}});
  const std::string text = "DL1ZZX,20240501\r\nW9ZZQ,20240502\r\n";
  write("log.txt", text);
  input("log.txt");
  // The output's name with the extension txt would be the input itself, so the list is expected
  // under log_import.txt.
  w->fileNamesPage()->setEditText("SLEQSOIMPOUTPUTFILE", path("log.dbf"));
  driver.expectMessageBox({"QSO Import", "This list is in " + path("log_import.txt") + "."});
  start();
  EXPECT_TRUE(driver.expectationsMet());
  std::ifstream in(path("log.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
  EXPECT_EQ(records("CALLSIGN", "log.dbf"), (std::vector<std::string>{"DL1ZZX", "W9ZZQ"}));

  // Nor another file of the output's name (a contest log beside contest.dbf); a list of an
  // earlier import is replaced.
  const std::string contest = "START-OF-LOG: 3.0\r\nQSO: 14000 CW 2024-05-01 0930\r\n";
  write("contest.txt", contest);
  input("log.txt");
  w->fileNamesPage()->setEditText("SLEQSOIMPOUTPUTFILE", path("contest.dbf"));
  // The first run creates contest_import.txt and the second must reuse that name, so no numbered
  // contest_import2.txt may appear. The output table exists from the second run on, hence the
  // extra question.
  for (int run = 0; run < 2; ++run) {
    if (run > 0) driver.expectMessageBox({"Output File", "exists"}, gui::IDYES);
    driver.expectMessageBox({"QSO Import", "This list is in " + path("contest_import.txt") + "."});
    start();
    EXPECT_TRUE(driver.expectationsMet());
  }
  in = std::ifstream(path("contest.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), contest);
  EXPECT_FALSE(std::ifstream(path("contest_import2.txt")));
}

TEST_F(TextRunTest, ATableChosenAsTextIsRefusedNotReadAsGarbage) {
  define({{1, 1, 0}});
  // The length is passed because the bytes include NULs; built from the pointer alone, the string
  // would end at the first one.
  write("in.csv", std::string("\x03\x7c\x01\x01\x02\0\0\0A\0DL1ZZX\r\nW9ZZQ\r\n", 22));
  driver.expectMessageBox({"QSO Import", "in.csv is no text file"});
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(records("CALLSIGN").empty());
  EXPECT_EQ(counter(), "");
}

TEST_F(TextRunTest, FrequenciesInKilohertzAsSpreadsheetsWriteThem) {
  define({{1, 1, 0}, {6, 2, 0}});
  // With a comma as decimal sign the dots group thousands: 14.074,5 is 14074.5 kHz, stored as
  // 14.0745 MHz. Two dots also mean grouping, so 1.296.200 is 1296200 kHz. A single dot is read as
  // the decimal sign, which turns 14.074 into 0.014074 MHz, with band 0.
  write("in.csv",
        "DL1ZZX;14074\r\nW9ZZQ;\"14.074,5\"\r\nJA1ZZV;1.296.200\r\nDL2ZZX;5357\r\n"
        "DL3ZZX;50313,0\r\nDL4ZZX;14.074\r\n");
  w->formatPage()->PUTDELIMITER(";");
  // The last is in no band: kilohertz written as megahertz is said, not hidden.
  driver.expectMessageBox({"QSO Import",
                           "QSOs written: 6\n\nNot everything was imported as the input holds "
                           "it.\n\nFrequencies in no band, stored without one (is the unit on "
                           "the format page the file's?):\n  FREQ: 1 (\"0.0140740000\")\n"});
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(records("CALLSIGN,FREQ,BAND"),
            (std::vector<std::string>{"DL1ZZX|14.0740000000|20", "W9ZZQ|14.0745000000|20",
                                      "JA1ZZV|1296.2000000000|23", "DL2ZZX|5.3570000000|60",
                                      "DL3ZZX|50.3130000000|6", "DL4ZZX|0.0140740000|0"}));
}

TEST_F(TextRunTest, ReferencesAndQslStatesAsOtherProgramsWriteThem) {
  // IOTA, locator, the received card, zones and modes, tab-separated, as a contest logger exports
  // them; the file's zones kept.
  define({{1, 1, 0},
          {16, 2, 0},
          {14, 3, 0},
          {25, 4, 0},
          {34, 5, 0},
          {35, 6, 0},
          {12, 7, 0},
          {27, 8, 0},
          {5, 9, 0}});
  dynamic_cast<gui::Button*>(w->fieldsPage()->control("CBDXCCOVERRIDE"))
      ->setCheckState(gui::BST_UNCHECKED);
  w->formatPage()->PUTDELIMITER("\t");
  // References lose their hyphen and become capitals, and zones are filled to two digits, 4 to 04.
  // The text yes is not accepted for EQSL, so W9ZZQ gets N and the message names the value.
  write("in.csv",
        "DL1ZZX\teu-005\tjo31ab\tR\t14\t28\ta01\tdl9zzz\tft8\n"
        "W9ZZQ\tNa-067\ten52\tyes\t4\t8\t\t\tssb\nJA1ZZV\tAS-007\t\tN\t 25\t45\t\t\tCW\n");
  driver.expectMessageBox(
      {"QSO Import", "Values that could not be read, not imported:\n  EQSL: 1 (\"yes\")\n"});
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(
      records("CALLSIGN,IOTA,LOCATOR,EQSL,ZONE,ITU,DOK,QSLMGR,MODE"),
      (std::vector<std::string>{"DL1ZZX|EU005|JO31AB|R|14|28|A01|DL9ZZZ|FT8",
                                "W9ZZQ|NA067|EN52|N|04|08|||SSB", "JA1ZZV|AS007||N|25|45|||CW"}));
}

TEST_F(TextRunTest, ASpreadsheetsUnicodeTextIsReadAsItsCharacters) {
  // Saved as "Unicode text": UTF-16 little-endian behind its byte-order mark, tab-separated.
  define({{1, 1, 0}, {10, 2, 0}, {11, 3, 0}});
  w->formatPage()->PUTDELIMITER("\t");
  w->formatPage()->PUTSLINE("2");
  const std::u16string text =
      u"\uFEFFCall\tName\tQTH\r\nDL1ZZX\tJürgen\tKöln\r\nF4ZZY\tAndré\tSète\r\n";
  std::string bytes;
  // Low byte first: the mark FEFF becomes FF FE, and ü, 00FC, becomes FC 00. The characters used
  // here fit one unit each.
  for (char16_t c : text) bytes += {char(c & 0xFF), char(c >> 8)};
  write("in.csv", bytes);
  expectComplete("2");
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(records("CALLSIGN,OP_NAME,ORT,DXCC"),
            (std::vector<std::string>{"DL1ZZX|Jürgen|Köln|DL", "F4ZZY|André|Sète|F"}));
}

TEST_F(TextRunTest, ThePrefixQuestionIsAskedOncePerSuffixAndItsCancelStopsTheRun) {
  define({{1, 1, 0}, {2, 2, 0}});
  std::string text;
  for (int i = 1; i <= 12; ++i) {
    const char* call = i == 4 || i == 5 ? "DL1ABC/XYZ" : i == 10 ? "DL1ABC/QQQ" : "DL1ABC";
    text += std::string(call) + ",20031225\r\n";
  }
  write("in.csv", text);
  std::string shown;
  // The callback runs while the dialog is open, before the answer, so it reads the counter in
  // mid-run. Record 5 has the same suffix as 4 and raises no question; the next comes at record
  // 10.
  expectPrefixQuestion("XYZ", [&] { shown = counter(); });
  expectPrefixQuestion("");
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(shown, "4");
  EXPECT_TRUE(w->alive());
  EXPECT_FALSE(w->control("CANCELPB")->isEnabled());
  EXPECT_TRUE(w->control("QSOIMPSTARTPB")->isEnabled());
  // The record whose question was cancelled is still written: ten rows, with records 11 and 12
  // left out.
  EXPECT_EQ(records("SUFFIX,WPX,DXCC").size(), 10u);

  // A new run asks again.
  write("in.csv", "DL1ABC/XYZ,20031225\r\n");
  driver.expectMessageBox({"Output File", "exists"}, gui::IDYES);
  expectPrefixQuestion("DL1ABC");
  expectComplete("1");
  start();
  EXPECT_EQ(records("SUFFIX,WPX,DXCC"), (std::vector<std::string>{"XYZ|DL1|DL"}));
}

TEST_F(TextRunTest, ClosingDuringTheRunClosesAfterTheRecord) {
  define({{1, 1, 0}});
  write("in.csv", "DL1ABC\r\nDL1ABC/XYZ\r\nDL2ABC\r\n");
  // Taken before the run because the window may be destroyed during it. Afterwards w may dangle,
  // so the check goes through this pointer.
  std::weak_ptr<gui::Window> window = w->weak_from_this();
  // The program asks the window to close while the run waits for the user.
  expectPrefixQuestion("DL1ABC", [&] { w->ENDWINDOW(); });
  start();
  EXPECT_TRUE(window.expired() || !window.lock()->alive());
  // The QSO whose question was open is still finished and written; DL2ABC after it is not.
  EXPECT_EQ(records("CALLSIGN").size(), 2u);
}

TEST_F(TextRunTest, FailedChecksOpenNothingAndOneRunAtATime) {
  define({{1, 1, 0}});
  input("missing.csv");
  driver.expectMessageBox({"Error", "Input File Open Error"});
  start();
  EXPECT_EQ(w->inputFile(), 0);
  write("in.csv", "DL1ABC\r\n");
  input("in.csv");
  // The input now exists, so the check gets as far as the output name. Handles of 0 afterwards
  // show that no file stayed open.
  w->fileNamesPage()->setEditText("SLEQSOIMPOUTPUTFILE", "");
  driver.expectMessageBox({"Error", "No Output File Name"});
  start();
  EXPECT_EQ(w->inputFile(), 0);
  EXPECT_EQ(w->definitionFile(), 0);

  // A second window cannot start while the first waits in its run.
  w->fileNamesPage()->setEditText("SLEQSOIMPOUTPUTFILE", path("Import.dbf"));
  write("in.csv", "DL1ABC/XYZ\r\n");
  auto second = gui::create<QSOIMPORT>(shell.get());
  second->SETASCIIMODE();
  // The callback runs inside start(), by which time the refusal box queued below is already
  // expected. Being refused must not disturb the waiting run, which goes on to write its QSO.
  expectPrefixQuestion("DL1ABC", [&] {
    EXPECT_FALSE(w->control("QSOIMPSTARTPB")->isEnabled());
    EXPECT_TRUE(QSOIMPORT::anyRunActive());
    second->QSOIMPSTARTPB();
  });
  driver.expectMessageBox({"QSO Import", "Another QSO import is running"});
  expectComplete("1");
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_FALSE(QSOIMPORT::anyRunActive());
}

}  // namespace
}  // namespace qsoimport
