// The ADIF import run end to end through the test driver: the entity table, the tags stored by
// their rows, the run's completion of each record, and its failures.
#include <gtest/gtest.h>

#include <utility>

#include "exchange/adif_reader.h"
#include "import/import_losses.h"
#include "import/run_tests/text_run_fixture.h"
#include "platform/os/testing/hostile_text.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace qsoimport {
namespace {

// These runs read their small files on the reading thread a large file takes (the corpus and
// round-trip tests read theirs on the run's own thread).
class AdifRunTest : public testing::TextRunTest {
 protected:
  AdifRunTest() : savedAheadBytes_(std::exchange(adifBytesToReadAhead(), 0)) {}
  ~AdifRunTest() override { adifBytesToReadAhead() = savedAheadBytes_; }
  const char* menuCommand() const override { return "_IMPORTADIF"; }
  // Imports `file` into a new output table; the run must end with "Import complete".
  void import(const std::string& file) {
    write("in.csv", file);
    if (std::ifstream(path("Import.dbf")))
      driver.expectMessageBox({"Output File", "exists"}, gui::IDYES);
    expectComplete("");
    start();
    EXPECT_TRUE(driver.expectationsMet());
  }

 private:
  std::size_t savedAheadBytes_;
};

TEST_F(AdifRunTest, TheEntityTableHoldsTheCountriesThatRepresentTheirEntity) {
  {
    // Struck off in the country editor while another window held the table: not packed yet.
    table::WorkArea countries;
    countries.use(path("lan.dbf"), "", table::OpenOptions{true, false});
    ASSERT_TRUE(countries.append());
    countries.fieldPut("DXCC", xbase::Value("XX"));
    countries.fieldPut("ADIF_NBR", xbase::Value(999.0));
    countries.fieldPut("FIRST_LAND", xbase::Value(1.0));
    countries.deleteRecord();
  }
  ASSERT_TRUE(w->CREATEADIFDB());
  table::WorkArea* entities = table::findArea("Adif_DB");
  ASSERT_NE(entities, nullptr);
  EXPECT_FALSE(entities->shared());
  const auto entity = [&](double number) {
    if (!entities->seek(xbase::Value(number))) return std::string("none");
    std::string out;
    for (const char* f : {"DXCC", "CN", "ZN", "ITU", "WAE"})
      out += xbase::TRIM(entities->fieldGet(f).asString()) + "|";
    return out;
  };
  EXPECT_EQ(entity(230), "DL|EU|14|28|DL|");
  // The WAE-only rows (IT9, 4U1V) of these entities never answer.
  EXPECT_EQ(entity(248), "I|EU|15|28|I|");
  EXPECT_EQ(entity(206), "OE|EU|15|28|OE|");
  EXPECT_EQ(entity(0), "none");
  EXPECT_EQ(entity(999), "none");
  // Rebuilt by every run, and readable by other programs.
  ASSERT_TRUE(w->CREATEADIFDB());
  const std::vector<std::string> rows = records("DXCC,ADIF_NBR", "ADIFDXC.DBF");
  ASSERT_FALSE(rows.empty());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "DL|230"), rows.end());
  const std::optional<std::string> report =
      os::testing::dbfreadReport(path("ADIFDXC.DBF"), folder.str());
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->substr(0, report->find("\n", report->find("ADIF_NBR"))),
            "DXCC C 5 0\nCN C 2 0\nZN C 2 0\nITU C 2 0\nWAE C 5 0\nADIF_NBR N 5 0");
}

TEST_F(AdifRunTest, TagsAreStoredByTheirRows) {
  struct Case {
    const char* what;
    std::string file;
    const char* fields;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"the callsign split, dates with and without type, times of four and six digits",
       "ADIF export\r\n<ADIF_VER:5>3.1.0 <EOH>\r\n"
       "<call:11>oe/dl1abc/p <QSO_DATE:8:D>20031225 <Time_On:4>0930 <TIME_OFF:6>094512 <EOR>\r\n"
       "<CALL:6>DL2ABC <QSO_DATE:8>20040101 <TIME_ON:6>101500 <QSO_DATE:8>19990101 <EOR>\r\n"
       "<CALL:6>DL3ABC <QSO_DATE:8>20041301 <EOR>\r\n",
       "PREFIX,CALLSIGN,SUFFIX,DATUM,AZEIT,EZEIT",
       {"OE|DL1ABC|P|2003-12-25|09:30|09:45", "|DL2ABC||2004-01-01|10:15|10:15", "|DL3ABC||||"}},
      {"the band by the band table in any case; an unknown name gives the band of FREQ",
       "<CALL:6>DL1ABC<BAND:3>20M<EOR><CALL:6>DL1ABC<BAND:3>40m<EOR>"
       "<CALL:6>DL1ABC<BAND:3>99m<FREQ:6>14.025<EOR>",
       "BAND,FREQ",
       {"20|14.000", "40|7.000", "20|14.025"}},
      {"a frequency written with a decimal comma, as a German program may write it",
       "<CALL:6>DL1ABC<FREQ:5>3,573<EOR><CALL:6>DL1ABC<FREQ:6>10,136<EOR>",
       "BAND,FREQ",
       {"80|3.573", "30|10.136"}},
      {"DXCC by entity number; an unknown number and no tag leave it to the analysis, and a "
       "record without the tag takes nothing of the one before",
       "<CALL:6>DL1ABC<DXCC:3>230<EOR><CALL:5>IT9AB<DXCC:3>248<EOR>"
       "<CALL:5>K1ABC<DXCC:3>999<EOR><CALL:5>DL1AB<DXCC:3>230<EOR><CALL:5>Q1ABC<EOR>",
       "CALLSIGN,DXCC,ITU,WAE,CN,ZONE",
       {"DL1ABC|DL|28|DL|EU|14", "IT9AB|I|28|I|EU|15", "K1ABC|K|08||NA|05", "DL1AB|DL|28|DL|EU|14",
        "Q1ABC|||||"}},
      {"zones of one digit get the two digits, continents the capitals, that the log's own "
       "values and the awards have",
       "<CALL:5>K1ABC<DXCC:3>291<CQZ:1>5<ITUZ:1>8<CONT:2>na<EOR>"
       "<CALL:6>DL1ABC<DXCC:3>230<CQZ:2>14<ITUZ:2>28<EOR><CALL:5>K1ABC<DXCC:3>291<CQZ:2>05"
       "<ITUZ:2> 8<EOR>",
       "ZONE,ITU,CN",
       {"05|08|NA", "14|28|EU", "05|08|NA"}},
      {"IOTA (in capitals, as the award lists it), points, QSL letters through the page, "
       "serials joined to the reports",
       "<CALL:6>DL1ABC<IOTA:6>EU-005<POINTS:2>12<QSL_SENT:1>Y<QSL_RCVD:1>R"
       "<RST_RCVD:3>599<SRX:3>001<RST_SENT:2>59<STX:3>012<EOR>"
       "<CALL:6>DL1ABC<QSL_SENT:1>R<QSL_RCVD:1>Y<RST_RCVD:2>57<IOTA:6>na-001<EOR>",
       "IOTA,POINTS,GQSL,EQSL,ERPT,GRPT",
       {"EU005|12|S|Y|599001|59012", "NA001||Y|R|57|"}},
      {"a DOK in small letters, as some programs keep it, in the capitals the DOK award "
       "compares; under ADIF's name for it too",
       "<CALL:6>DL1ABC<DOK:3>b01<EOR><CALL:6>DL1ABC<DOK:3>Z12<EOR>"
       "<CALL:6>DL1ABC<DARC_DOK:3>a01<EOR>",
       "DOK",
       {"B01", "Z12", "A01"}},
      {"modes in small letters, alone, with a submode, and with a submode too long for the log",
       "<CALL:6>DL1ABC<MODE:3>ssb<EOR><CALL:6>DL1ABC<MODE:4>mfsk<SUBMODE:3>ft4<EOR>"
       "<CALL:6>DL1ABC<MODE:4>mfsk<SUBMODE:12>olivia 8/250<EOR>"
       "<CALL:6>DL1ABC<MODE:12>digitalvoice<SUBMODE:5>dstar<EOR>",
       "MODE",
       {"SSB", "FT4", "MFSK", "DSTAR"}},
      {"LoTW's flags as other programs write them, in the log's one state; the log's own "
       "LOTWSTATE wins",
       "<CALL:6>DL1ABC<LOTW_QSL_RCVD:1>Y<LOTW_QSL_SENT:1>Y<EOR>"
       "<CALL:6>DL1ABC<lotw_qsl_sent:1>y<LOTW_QSL_RCVD:1>N<EOR><CALL:6>DL1ABC<LOTW_QSL_RCVD:1>V<"
       "EOR>"
       "<CALL:6>DL1ABC<LOTW_QSL_RCVD:1>Y<LOTWSTATE:1>U<EOR>"
       "<CALL:6>DL1ABC<LOTW_QSL_SENT:1>N<LOTW_QSL_RCVD:1>R<EOR>",
       "LOTW_STATE",
       {"C", "U", "C", "U", ""}},
      {"the route of the card sent: direct, electronic, the bureau as the log's blank",
       "<CALL:6>DL1ABC<QSL_SENT_VIA:1>D<EOR><CALL:6>DL1ABC<qsl_sent_via:1>e<EOR>"
       "<CALL:6>DL1ABC<QSL_SENT_VIA:1>B<EOR>",
       "QSLTYPE",
       {"D", "E", ""}},
      {"squares of four, six and eight characters in small letters, as other programs write "
       "them, in the capitals the square count compares",
       "<CALL:6>DL1ABC<GRIDSQUARE:6>JO31ab<EOR><CALL:6>DL1ABC<gridsquare:4>fn42<EOR>"
       "<CALL:6>DL1ABC<GRIDSQUARE:8>jo31ab12<EOR>",
       "LOCATOR",
       {"JO31AB", "FN42", "JO31AB"}},
      {"the first of two tags wins; a value is cut to its length; the tags of this "
       "program's own export come back",
       "<CALL:6>DL1ABC<CALL:6>DL2XYZ<NAME:3>Hansi<HOMEQTH:1>B<SPECIAL:4>TEST<QSONBR:2>77<EOR>",
       "CALLSIGN,OP_NAME,QTHREF,SPEZ,QSONBR",
       {"DL1ABC|Han|B|TEST|1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    import(c.file);
    EXPECT_EQ(records(c.fields), c.expected);
  }
}

// ADIF's QSL states are letters in either case; a card verified (V) is one received and a card
// queued (Q) one to send; a state the page has no meaning for (ignore) takes the default and is
// named in the run's report, never silently.
TEST_F(AdifRunTest, QslStatesInEitherCaseAndUnknownOnesNamed) {
  import(
      "<CALL:6>DL1ABC<qsl_sent:1>y<qsl_rcvd:1>y<EOR><CALL:6>DL1ABC<QSL_SENT:1>r<QSL_RCVD:1>r<EOR>"
      "<CALL:6>DL1ABC<QSL_SENT:1>n<QSL_RCVD:1>n<EOR><CALL:6>DL1ABC<QSL_SENT:1>Q<QSL_RCVD:1>V<EOR>"
      "<CALL:6>DL1ABC<QSL_SENT:1>q<QSL_RCVD:1>v<EOR><CALL:6>DL1ABC<QSL_SENT:1>I<QSL_RCVD:1>I<EOR>");
  EXPECT_EQ(records("GQSL,EQSL"),
            (std::vector<std::string>{"S|R", "Y|Y", "N|N", "Y|R", "Y|R", "N|N"}));
  EXPECT_EQ(w->losses().count(ImportLosses::kUnreadable, "QSL_SENT"), 1);
  EXPECT_EQ(w->losses().count(ImportLosses::kUnreadable, "QSL_RCVD"), 1);
}

// A date or time that is no ADIF date or time leaves its field empty and is named in the
// report; times written with colons are read by their digits.
TEST_F(AdifRunTest, DatesAndTimesThatCannotBeReadAreNamed) {
  import(
      "<CALL:5>K1ABC<QSO_DATE:8>20241301<TIME_ON:4>1200<EOR>"
      "<CALL:5>K1ABC<QSO_DATE:8>20240105<TIME_ON:5>12:30<TIME_OFF:8>12:45:00<EOR>"
      "<CALL:5>K1ABC<QSO_DATE:8>20240105<TIME_ON:4>2400<EOR>"
      "<CALL:5>K1ABC<QSO_DATE:8>20240105<TIME_ON:2>12<TIME_OFF:6>1260ab<EOR>"
      "<CALL:5>K1ABC<QSO_DATE:8>20240105<TIME_ON:5>0930 <EOR>");
  EXPECT_EQ(records("DATUM,AZEIT,EZEIT"),
            (std::vector<std::string>{"|12:00|12:00", "2024-01-05|12:30|12:45", "2024-01-05||",
                                      "2024-01-05||", "2024-01-05|09:30|09:30"}));
  EXPECT_EQ(w->losses().count(ImportLosses::kUnreadable, "QSO_DATE"), 1);
  EXPECT_EQ(w->losses().count(ImportLosses::kUnreadable, "TIME_ON"), 2);
  EXPECT_EQ(w->losses().count(ImportLosses::kUnreadable, "TIME_OFF"), 1);
  // Under the heading that says so: the log has columns for dates and times.
  EXPECT_NE(w->losses().text().find("could not be read"), std::string::npos);
  EXPECT_EQ(w->losses().text().find("no column for"), std::string::npos);
}

// The log's tables hold Windows-1252: a character beyond it (Polish, Cyrillic) is written as
// "?", and the report names the value it changed.
TEST_F(AdifRunTest, CharactersTheLogCannotHoldAreNamed) {
  import(
      "<CALL:5>SP1AB<NAME:7>\xC5\x81ukasz<COMMENT:15>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2"
      "\xD0\xB5\xD1\x82 73<QTH:9>K\xC3\xB6ln \xE2\x82\xAC<EOR>");
  EXPECT_EQ(records("OP_NAME,BEM,ORT"), (std::vector<std::string>{"?ukasz|?????? 73|Köln €"}));
  EXPECT_EQ(w->losses().count(ImportLosses::kReplaced, "NAME"), 1);
  EXPECT_EQ(w->losses().count(ImportLosses::kReplaced, "COMMENT"), 1);
  EXPECT_EQ(w->losses().count(ImportLosses::kReplaced, "QTH"), 0);
  EXPECT_NE(w->losses().text().find("Windows-1252"), std::string::npos);
}

// A report and its serial that together outgrow the report field are cut, and named.
TEST_F(AdifRunTest, ASerialThatDoesNotFitItsReportIsNamed) {
  import("<CALL:6>DL1ABC<MODE:2>CW<RST_RCVD:3>599<SRX:5>12345<RST_SENT:3>599<STX:4>1234<EOR>");
  EXPECT_EQ(records("ERPT,GRPT"), (std::vector<std::string>{"5991234|5991234"}));
  EXPECT_EQ(w->losses().count(ImportLosses::kCut, "SRX"), 1);
  EXPECT_EQ(w->losses().count(ImportLosses::kCut, "STX"), 0);
}

// A file saved as UTF-16 ("Unicode" in some editors), either byte order, reads as its text.
TEST_F(AdifRunTest, AUtf16FileIsReadAsItsText) {
  const std::u32string text = U"<EOH>\r\n<CALL:5>K1ABC <NAME:4>J\u00F6rg <EOR>\r\n";
  for (const bool little : {true, false}) {
    SCOPED_TRACE(little);
    std::string file = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char32_t c : text) {
      const char low = char(c & 0xFF), high = char(c >> 8);
      file += little ? std::string{low, high} : std::string{high, low};
    }
    import(file);
    EXPECT_EQ(records("CALLSIGN,OP_NAME"), (std::vector<std::string>{"K1ABC|Jörg"}));
  }
}

// A file without the DXCC tag (a contest log) gets its country from the callsign, but the zones,
// continent and prefix it brings stay: the zone a station gave in its exchange is its zone, not
// the one its country's table row names.
TEST_F(AdifRunTest, TheAnalysisFillsButNeverReplacesWhatTheFileBrings) {
  import("<CALL:5>K1ABC<CQZ:1>4<ITUZ:1>7<CONT:2>NA<PFX:3>KB1<EOR><CALL:5>K1ABC<EOR>");
  EXPECT_EQ(records("DXCC,ZONE,ITU,CN,WPX"),
            (std::vector<std::string>{"K|04|07|NA|KB1", "K|05|08|NA|K1"}));
}

TEST_F(AdifRunTest, SerialsAreDroppedWithoutTheContestBoxes) {
  tick(*w->qslPage(), "QSLINCONTEST");
  tick(*w->qslPage(), "QSLOUTCONTEST");
  import("<CALL:6>DL1ABC<RST_RCVD:3>599<SRX:3>001<RST_SENT:2>59<STX:3>012<EOR>");
  EXPECT_EQ(records("ERPT,GRPT"), (std::vector<std::string>{"599|59"}));
}

TEST_F(AdifRunTest, AFileWithoutRecordsWritesNoneAndStillCompletes) {
  import("<ADIF_VER:5>3.1.0<EOH><CALL:6>DL1ABC<QSO_DATE:8>20031225");
  EXPECT_TRUE(records("CALLSIGN").empty());
  EXPECT_EQ(counter(), "");
}

// A file cut short (a copy broken off, a program stopped while writing) keeps its whole QSOs,
// and the box says that the last one was not imported; a file without any record (another
// format chosen by mistake) says so too. Text after the last record without tags says nothing.
TEST_F(AdifRunTest, AQsoCutOffAtTheEndOfTheFileIsNamed) {
  const std::pair<std::string, const char*> cases[] = {
      {"<EOH><CALL:6>DL1ABC<EOR>\r\n<CALL:6>DL2ABC<QSO_DATE:8>2003", "ends inside a QSO"},
      {"<ADIF_VER:5>3.1.0<EOH><CALL:6>DL2ABC<QSO_DATE:8>20031225", "ends inside a QSO"},
      {"<EOH><CALL:6>DL1ABC<EOR>\r\nEnd of log\r\n", nullptr},
      {"Call,Date\r\nDL1ABC,20031225\r\n", "holds no ADIF record"},
  };
  for (const auto& [file, note] : cases) {
    SCOPED_TRACE(file);
    write("in.csv", file);
    if (std::ifstream(path("Import.dbf")))
      driver.expectMessageBox({"Output File", "exists"}, gui::IDYES);
    driver.expectMessageBox({"QSO Import", "Import complete"});
    start();
    EXPECT_TRUE(driver.expectationsMet());
    const std::string text = driver.messageBoxes().back().text();
    for (const char* said : {"ends inside a QSO", "holds no ADIF record"})
      EXPECT_EQ(text.find(said) != std::string::npos, note && std::string_view(note) == said)
          << text;
    EXPECT_EQ(records("CALLSIGN"),
              std::vector<std::string>(file.find("<CALL:6>DL1ABC") != std::string::npos, "DL1ABC"));
  }
}

TEST_F(AdifRunTest, CancelStopsAfterTheCurrentRecord) {
  write("in.csv", "<CALL:6>DL1ABC<EOR><CALL:10>DL1ABC/XYZ<EOR><CALL:6>DL2ABC<EOR>");
  // The prefix question's Cancel cancels the run.
  expectPrefixQuestion("");
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(w->alive());
  EXPECT_EQ(records("CALLSIGN"), (std::vector<std::string>{"DL1ABC", "DL1ABC"}));
  EXPECT_EQ(table::findArea("Adif_DB"), nullptr);
}

// Values of 20 MB each, built to make the run go back over what it read: the callsign split and
// the value conversion take each in one pass. Nothing is asserted about the time; a run that is
// quadratic in any of them does not finish.
TEST_F(AdifRunTest, HugeValuesAreTakenInOnePass) {
  const auto tag = [](std::string_view name, const std::string& value) {
    return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value;
  };
  using os::testing::repeatedTo;
  import(tag("CALL", "DL1ABC" + repeatedTo(" ") + "/P") + "<EOR>" +
         tag("CALL", "OE/DL1ABC/P" + repeatedTo("/X")) + "<EOR>" +
         tag("CALL", repeatedTo("//") + "DL2ABC") + "<EOR>" + tag("CALL", "DL3ABC") +
         tag("NAME", repeatedTo("x")) + tag("HOMEQTH", repeatedTo("<\"")) + "<EOR>");
  EXPECT_EQ(records("PREFIX,CALLSIGN,SUFFIX,OP_NAME"),
            (std::vector<std::string>{"|DL1ABC|P|", "OE|DL1ABC|P|", "|DL2ABC||",
                                      "|DL3ABC||" + std::string(15, 'x')}));
}

TEST_F(AdifRunTest, AnEntityTableThatCannotBeBuiltEndsTheRunWithNothingOpen) {
  write("in.csv", "<CALL:6>DL1ABC<EOR>");
  std::remove(path("la1n.dbf").c_str());
  driver.expectMessageBox({"Error", "la1n.dbf"});
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(table::findArea("Adif_DB"), nullptr);
  EXPECT_EQ(table::findArea("LA_DB"), nullptr);
  EXPECT_EQ(table::findArea("__nl"), nullptr);
  EXPECT_EQ(w->inputFile(), 0);
  EXPECT_TRUE(w->control("QSOIMPSTARTPB")->isEnabled());
  EXPECT_TRUE(records("CALLSIGN").empty());
}

}  // namespace
}  // namespace qsoimport
