// ADIF files read in full: a log exported by this program's writer comes back as it was, and a
// file of an independent writer gives every QSO and the value of every tag the import knows.
#include <gtest/gtest.h>

#include "data/log_convert.h"
#include "exchange/adif_writer.h"
#include "import/run_tests/text_run_fixture.h"
#include "platform/os/testing/python_script.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "radio/bands.h"
#include "radio/modes.h"

namespace qsoimport {
namespace {

using xbase::Value;

class AdifRoundTripTest : public testing::TextRunTest {
 protected:
  const char* menuCommand() const override { return "_IMPORTADIF"; }
  void SetUp() override {
    TextRunTest::SetUp();
    radio::velModes().CREATEMODESARRAY();
  }
  void import(const std::string& file) {
    input(file);
    expectComplete("");
    start();
    EXPECT_TRUE(driver.expectationsMet());
  }
};

TEST_F(AdifRoundTripTest, AnExportWithEveryFlagComesBackAsTheLogHadIt) {
  // Every field the writer writes, as the log holds them; QSONBR is the output's own.
  const std::string fields =
      "PREFIX,CALLSIGN,SUFFIX,DATUM,AZEIT,EZEIT,MODE,FREQ,ERPT,GRPT,DOK,OP_NAME,ORT,LOCATOR,ZONE,"
      "DIG,BEM,PWR,GQSL,EQSL,BAND,DXCC,CN,SPEZ,RIG,WAE,QSLMGR,DISTRICT,WPX,IOTA,POINTS,SATMODE,"
      "SATNAME,QTHREF,ITU,QSLTYPE,QSLRDATE,USSTATE,USCOUNTY,TX,ANT,LOTW_STATE,AWARD1,AWARD15";
  const std::vector<std::pair<const char*, Value>> first = {
      {"PREFIX", Value("OE")},
      {"CALLSIGN", Value("DL1ABC")},
      {"SUFFIX", Value("P")},
      {"DATUM", Value(xbase::Date::fromYmd(2003, 12, 25))},
      {"AZEIT", Value("09:30")},
      {"EZEIT", Value("09:45")},
      {"MODE", Value("CW")},
      {"FREQ", Value("14.025")},
      {"ERPT", Value("599001")},
      {"GRPT", Value("579012")},
      {"DOK", Value("A01")},
      {"OP_NAME", Value("Müller")},
      {"ORT", Value("Bonn")},
      {"LOCATOR", Value("JO30AB")},
      {"ZONE", Value("14")},
      {"DIG", Value("123")},
      {"BEM", Value("a <b:1> c <EO")},
      {"PWR", Value("100")},
      {"GQSL", Value("S")},
      {"EQSL", Value("R")},
      {"BAND", Value(20.0)},
      {"DXCC", Value("DL")},
      {"CN", Value("EU")},
      {"SPEZ", Value("TEST")},
      {"RIG", Value("FT1")},
      {"WAE", Value("DL")},
      {"QSLMGR", Value("DL9XYZ")},
      {"DISTRICT", Value("A")},
      {"WPX", Value("DL1")},
      {"IOTA", Value("EU005")},
      {"POINTS", Value(12.0)},
      {"SATMODE", Value("AB")},
      {"SATNAME", Value("AO-7")},
      {"QTHREF", Value("B")},
      {"ITU", Value("28")},
      {"QSLTYPE", Value("B")},
      {"QSLRDATE", Value(xbase::Date::fromYmd(2004, 1, 2))},
      {"TX", Value("TX1")},
      {"ANT", Value("YAGI")},
      {"LOTW_STATE", Value("U")},
      {"AWARD1", Value("X1")},
      {"AWARD15", Value("X15")},
      {"QSONBR", Value(7.0)}};
  const std::vector<std::pair<const char*, Value>> second = {
      {"CALLSIGN", Value("K1ABC")},
      {"DATUM", Value(xbase::Date::fromYmd(2004, 2, 29))},
      {"AZEIT", Value("23:59")},
      {"EZEIT", Value("00:01")},
      {"MODE", Value("SSB")},
      {"FREQ", Value("7.050")},
      {"ERPT", Value("59")},
      {"GRPT", Value("57")},
      {"BAND", Value(40.0)},
      {"DXCC", Value("K")},
      {"ZONE", Value("05")},
      {"ITU", Value("08")},
      {"CN", Value("NA")},
      {"USSTATE", Value("CT")},
      {"USCOUNTY", Value("Hartford")},
      {"PWR", Value("5")},
      {"WPX", Value("K1")},
      {"GQSL", Value("Y")},
      {"EQSL", Value("N")},
      {"QTHREF", Value("C")},
      {"RIG", Value("FT2")}};
  ASSERT_TRUE(table::createTable(path("LOG.DBF"), data::currentLogLayout()));
  std::string file = adifLogHeader("LOG");
  {
    table::WorkArea log;
    log.use(path("LOG.DBF"), "", {.shared = false});
    for (const auto* record : {&first, &second}) {
      log.append();
      for (const auto& [field, value] : *record) log.fieldPut(field, value);
    }
    const AdifEntities entities = AdifEntities::fromReferenceTables(folder.str() + "/");
    AdifRecordWriter writer(log, entities, radio::velModes());
    writer.setFlags(allAdifFlags());
    for (log.goTop(); !log.eof(); log.skip()) file += writer.record();
  }
  write("in.adi", xbase::utf8ToCp1252(file));
  import("in.adi");
  const std::vector<std::string> written = records(fields, "LOG.DBF");
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(records(fields), written) << file;
  EXPECT_EQ(records("QSONBR"), (std::vector<std::string>{"1", "2"}));
}

// QSOs as a digital-mode program, a contest logger and a callbook download write them, imported
// and written out again by the exports' writer: every field where a ham looks for it.
TEST_F(AdifRoundTripTest, QsosOfOtherProgramsGoOutWhereAHamLooksForThem) {
  write("other.adi",
        "Digital log <eoh>\n"
        "<call:5>K1ABC <gridsquare:4>FN42 <mode:4>MFSK <submode:3>FT4 <rst_sent:3>-15 "
        "<rst_rcvd:3>+02 <qso_date:8>20240105 <time_on:6>013045 <time_off:6>013145 "
        "<freq:6>5.3575 <station_callsign:6>DL1ABC <eor>\n"
        "<CALL:5>K1ABC<QSO_DATE:8>20231125<TIME_ON:4>0001<BAND:3>20M<MODE:2>CW<RST_SENT:3>599"
        "<STX:1>7<RST_RCVD:3>599<SRX:2>12<CQZ:1>4<EOR>\n"
        "<call:6>dl2abc<qso_date:8:d>20240110<time_on:4>1015<band:2>4m<mode:3>SSB<submode:3>USB"
        "<name:4>J\xC3\xB6rg<qsl_rcvd:1>y<dxcc:3>230<iota:6>eu-005<cqz:2>14<eor>\n");
  input("other.adi");
  driver.expectMessageBox({"QSO Import", "QSOs written: 3"});
  start();
  ASSERT_TRUE(driver.expectationsMet());
  std::vector<std::string> out;
  {
    table::WorkArea imported;
    imported.use(path("Import.dbf"), "", {.shared = true});
    const AdifEntities entities = AdifEntities::fromReferenceTables(folder.str() + "/");
    AdifRecordWriter writer(imported, entities, radio::velModes());
    for (imported.goTop(); !imported.eof(); imported.skip()) out.push_back(writer.record());
  }
  ASSERT_EQ(out.size(), 3u);
  const std::vector<std::vector<std::string>> expected = {
      {"<CALL:5>K1ABC <QSO_DATE:8:D>20240105 <TIME_ON:4>0130 <TIME_OFF:4>0131 ",
       "<MODE:4>MFSK <SUBMODE:3>FT4 <FREQ:6>5.3575 <RST_RCVD:3>+02 <RST_SENT:3>-15 ",
       "<GRIDSQUARE:4>FN42 ", "<BAND:3>60m "},
      {"<QSO_DATE:8:D>20231125 <TIME_ON:4>0001 ",
       "<MODE:2>CW <FREQ:6>14.000 <RST_RCVD:3>599 <SRX:2>12 <RST_SENT:3>599 <STX:1>7 ",
       "<CQZ:2>04 ", "<BAND:3>20m "},
      {"<CALL:6>DL2ABC ", "<MODE:3>SSB <SUBMODE:3>USB ", "<NAME:4>Jörg ", "<CQZ:2>14 ",
       "<QSL_RCVD:1>Y ", "<BAND:2>4m ", "<DXCC:3>230 ", "<IOTA:6>EU-005 "},
  };
  for (std::size_t i = 0; i < out.size(); ++i)
    for (const std::string& tags : expected[i])
      EXPECT_NE(out[i].find(tags), std::string::npos) << tags << "\n" << out[i];
}

TEST_F(AdifRoundTripTest, AFileOfAnIndependentWriterIsReadInFull) {
  // Written from the ADIF format's description: a free header, the header fields, upper-, lower-
  // and mixed-case tags, data type indicators, application-defined and user-defined fields.
  const std::string script = R"(
import sys
def field(name, value, kind=''):
    value = str(value)
    return '<%s:%d%s>%s ' % (name, len(value.encode('latin-1')), ':' + kind if kind else '', value)
qsos = [
    [('call', 'G4XYZ'), ('Qso_Date', '20210315', 'D'), ('time_on', '1402', 'T'),
     ('TIME_OFF', '140530', 'T'), ('BAND', '20m'), ('FREQ', '14.2005', 'N'), ('MODE', 'SSB'),
     ('RST_SENT', '59'), ('RST_RCVD', '57'), ('Name', 'Bob <Jr>'), ('QTH', 'Leeds'),
     ('GRIDSQUARE', 'IO93fs'), ('DXCC', '223', 'N'), ('CQZ', '14', 'N'), ('ITUZ', '27', 'N'),
     ('CONT', 'EU'), ('TX_PWR', '400', 'N'), ('QSL_SENT', 'Y'), ('QSL_RCVD', 'N'),
     ('IOTA', 'EU-005'), ('COMMENT', 'Nice\r\nchat'), ('APP_OTHERLOG_MOOD', 'happy'),
     ('MY_RIG', 'IC-7300'), ('STATION_CALLSIGN', 'DL1ABC')],
    [('CALL', 'W1AW/4'), ('QSO_DATE', '20200704', 'D'), ('TIME_ON', '0000', 'T'),
     ('band', '40M'), ('mode', 'CW'), ('RST_SENT', '599'), ('RST_RCVD', '579'),
     ('STX', '001', 'N'), ('SRX', '123', 'N'), ('STATE', 'NC', 'E'), ('CNTY', 'NC,Wake'),
     ('QSL_VIA', 'W1AW'), ('PFX', 'W4'), ('SAT_NAME', 'AO-91'), ('SAT_MODE', 'UV'),
     ('POINTS', '3', 'N'), ('MYFIELD', 'x')],
]
with open(sys.argv[1], 'w', encoding='latin-1', newline='') as out:
    out.write('Generated for a test <made by hand>\n')
    out.write(field('ADIF_VER', '3.1.4') + field('PROGRAMID', 'TESTWRITER') +
              field('USERDEF1', 'MYFIELD', 'S') + '<EOH>\n')
    for qso in qsos:
        out.write(''.join(field(*f) for f in qso) + '<EOR>\n')
)";
  ASSERT_EQ(os::testing::runPythonScript(script, path("other.adi"), "", folder.str()), 0);
  import("other.adi");
  EXPECT_EQ(
      records("CALLSIGN,SUFFIX,DATUM,AZEIT,EZEIT,BAND,FREQ,MODE,GRPT,ERPT,OP_NAME,ORT,"
              "LOCATOR,DXCC,ZONE,ITU,CN,PWR,GQSL,EQSL,IOTA,BEM"),
      (std::vector<std::string>{
          "G4XYZ||2021-03-15|14:02|14:05|20|14.2005|SSB|59|57|Bob <Jr>|Leeds|IO93FS|G|14|"
          "27|EU|400|S|N|EU005|Nicechat",
          "W1AW|4|2020-07-04|00:00|00:00|40|7.000|CW|599001|579123||||K|05|08|NA|100|N|N||"}));
  EXPECT_EQ(records("CALLSIGN,USSTATE,USCOUNTY,QSLMGR,WPX,SATNAME,SATMODE,POINTS,DXCC"),
            (std::vector<std::string>{"G4XYZ||||G4||||G", "W1AW|NC|NC,Wake|W1AW|W4|AO-91|UV|3|K"}));
}

}  // namespace
}  // namespace qsoimport
