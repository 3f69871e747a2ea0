#include "exchange/adif_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/raw_scan.h"
#include "platform/table/record_bytes.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"
#include "radio/modes.h"

namespace qsoimport {
namespace {

using Fields = std::map<std::string, xbase::Value>;

xbase::Value s(const char* text) {
  return xbase::Value(std::string(text));
}
xbase::Value n(double v) {
  return xbase::Value(v);
}

class AdifWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        table::createTable(folder / "LOG.DBF", table::structureOf(data::logFileDefinition())));
    log.use(folder / "LOG.DBF", "", table::OpenOptions{false, false});
    entities.add("DL", 230);
    entities.add("K", 291);
  }

  // The record of one QSO of the given fields under `flags`; the export's path from the
  // record's stored bytes must give the same in Windows-1252.
  std::string record(const Fields& fields, const AdifFlags& flags) {
    log.append();
    for (const auto& [name, value] : fields) log.fieldPut(name, value);
    AdifRecordWriter writer(log, entities, modes);
    writer.setFlags(flags);
    const std::string text = writer.record();
    table::RawScan scan(log);
    EXPECT_TRUE(scan.read(log.recNo()));
    table::RecordBytes kept(log);
    kept.view(scan.record());
    std::string bytes = "before";
    writer.appendRecord(kept, bytes);
    EXPECT_EQ(bytes, "before" + xbase::utf8ToCp1252(text)) << text;
    return text;
  }

  static AdifFlags only(std::initializer_list<int> on) {
    AdifFlags flags{};
    for (int f : on) flags[f - 1] = true;
    return flags;
  }

  os::testing::ScratchFolder folder;
  table::WorkArea log;
  AdifEntities entities;
  radio::VEL_MODES modes;
};

TEST_F(AdifWriterTest, RecordsGiveExactText) {
  struct Case {
    const char* what;
    Fields fields;
    AdifFlags flags;
    std::string expected;
  };
  const xbase::Date day = xbase::Date::fromYmd(2024, 3, 15);
  const Case cases[] = {
      {"callsign only, all flags off: two lines",
       {{"CALLSIGN", s("DL1ABC")}},
       AdifFlags{},
       "<CALL:6>DL1ABC \r\n<EOR>\r\n"},
      {"suffix without prefix",
       {{"CALLSIGN", s("DL1ABC")}, {"SUFFIX", s("P")}},
       AdifFlags{},
       "<CALL:8>DL1ABC/P \r\n<EOR>\r\n"},
      {"prefix and suffix",
       {{"PREFIX", s("OE")}, {"CALLSIGN", s("DL1ABC")}, {"SUFFIX", s("P")}},
       AdifFlags{},
       "<CALL:11>OE/DL1ABC/P \r\n<EOR>\r\n"},
      {"no callsign: no record", {{"PREFIX", s("OE")}, {"MODE", s("CW")}}, allAdifFlags(), ""},
      {"empty date and begin time still written, empty QSL date and end time not",
       {{"CALLSIGN", s("K1ZZ")}},
       only({1, 2, 3, 36}),
       "<CALL:4>K1ZZ <QSO_DATE:8:D>         <TIME_ON:4>     \r\n<EOR>\r\n"},
      {"dates and times",
       {{"CALLSIGN", s("K1ZZ")},
        {"DATUM", xbase::Value(day)},
        {"AZEIT", s("12:05")},
        {"EZEIT", s("12:30")},
        {"QSLRDATE", xbase::Value(day + 20)}},
       only({1, 2, 3, 36}),
       "<CALL:4>K1ZZ <QSO_DATE:8:D>20240315 <TIME_ON:4>1205 <TIME_OFF:4>1230 \r\n"
       "<QSLRDATE:8:D>20240404 \r\n<EOR>\r\n"},
      {"CW report with serial",
       {{"CALLSIGN", s("K1ZZ")}, {"MODE", s("CW")}, {"ERPT", s("599001")}, {"GRPT", s("5991")}},
       only({4, 6, 7}),
       "<CALL:4>K1ZZ \r\n<MODE:2>CW <RST_RCVD:3>599 <SRX:3>001 <RST_SENT:3>599 <STX:1>1 \r\n"
       "<EOR>\r\n"},
      {"four-digit serial, zero serial",
       {{"CALLSIGN", s("K1ZZ")}, {"MODE", s("CW")}, {"ERPT", s("5990001")}, {"GRPT", s("599000")}},
       only({6, 7}),
       "<CALL:4>K1ZZ \r\n<RST_RCVD:3>599 <SRX:4>0001 <RST_SENT:3>599 <STX:3>000 \r\n<EOR>\r\n"},
      {"reports with blanks are written whole",
       {{"CALLSIGN", s("K1ZZ")}, {"MODE", s("SSB")}, {"ERPT", s("59 001")}, {"GRPT", s("5 9")}},
       only({6, 7}),
       "<CALL:4>K1ZZ \r\n<RST_RCVD:6>59 001 <RST_SENT:3>5 9 \r\n<EOR>\r\n"},
      {"digital reports and a submode",
       {{"CALLSIGN", s("K1ZZ")}, {"MODE", s("FT4")}, {"ERPT", s("-14")}, {"GRPT", s("+03")}},
       only({4, 6, 7}),
       "<CALL:4>K1ZZ \r\n<MODE:4>MFSK <SUBMODE:3>FT4 <RST_RCVD:3>-14 <RST_SENT:3>+03 \r\n"
       "<EOR>\r\n"},
      {"QSL letters and band",
       {{"CALLSIGN", s("K1ZZ")}, {"GQSL", s("S")}, {"EQSL", s("J")}, {"BAND", n(5)}},
       only({15, 16, 17}),
       "<CALL:4>K1ZZ \r\n<QSL_SENT:1>Y <QSL_RCVD:1>R <BAND:3>6cm \r\n<EOR>\r\n"},
      {"the 60 m band",
       {{"CALLSIGN", s("K1ZZ")}, {"BAND", n(60)}},
       only({15, 16, 17}),
       "<CALL:4>K1ZZ \r\n<BAND:3>60m \r\n<EOR>\r\n"},
      {"blank QSL letters write nothing, band 0",
       {{"CALLSIGN", s("K1ZZ")}, {"BAND", n(0)}},
       only({15, 16, 17}),
       "<CALL:4>K1ZZ \r\n<BAND:1>0 \r\n<EOR>\r\n"},
      {"DXCC, continent, IOTA, points and number",
       {{"CALLSIGN", s("DL1ABC")},
        {"DXCC", s("DL")},
        {"CN", s("EU")},
        {"IOTA", s("EU005")},
        {"POINTS", n(3)},
        {"QSONBR", n(42)}},
       only({18, 19, 24, 31, 38}),
       "<CALL:6>DL1ABC \r\n<DXCC:3>230 <CONT:2>EU \r\n<IOTA:6>EU-005 <POINTS:1>3 \r\n"
       "<QSONBR:2>42 \r\n<EOR>\r\n"},
      {"unknown DXCC gives 0; zero points and number write nothing",
       {{"CALLSIGN", s("DL1ABC")}, {"DXCC", s("ZZZ")}},
       only({18, 31, 38}),
       "<CALL:6>DL1ABC \r\n<DXCC:1>0 \r\n<EOR>\r\n"},
      {"text beyond ASCII counts characters",
       {{"CALLSIGN", s("DL1ÄBC")},
        {"OP_NAME", s("Jörg")},
        {"MODE", s("CW")},
        {"ERPT", s("5°9")},
        {"DXCC", s("DL")},
        {"IOTA", s("EÜ005")}},
       only({4, 6, 10, 18, 24}),
       "<CALL:6>DL1ÄBC \r\n<MODE:2>CW <RST_RCVD:3>5°9 \r\n<NAME:4>Jörg \r\n<DXCC:3>230 \r\n"
       "<IOTA:6>EÜ-005 \r\n<EOR>\r\n"},
      {"awards on their three lines",
       {{"CALLSIGN", s("DL1ABC")}, {"AWARD1", s("A")}, {"AWARD7", s("B")}, {"AWARD15", s("C")}},
       allAdifFlags(),
       "<CALL:6>DL1ABC <QSO_DATE:8:D>         <TIME_ON:4>     \r\n"
       "<BAND:1>0 \r\n<DXCC:1>0 \r\n"
       "<AWARD1:1>A \r\n<AWARD7:1>B \r\n<AWARD15:1>C <EOR>\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(record(c.fields, c.flags), c.expected) << c.what;
}

TEST(AdifReport, SplitsReportAndSerial) {
  struct Case {
    const char* report;
    bool three;
    const char* rst;
    const char* serial;
  } const cases[] = {
      {"599", true, "599", ""},          {"59", false, "59", ""},
      {"599", false, "599", ""},         {"599 001", true, "599 001", ""},
      {"5991", true, "599", "1"},        {"599001", true, "599", "001"},
      {"59001", false, "59", "001"},     {"5990001", true, "599", "0001"},
      {"599000", true, "599", "000"},    {"59", true, "59", ""},
      {"-10", false, "-10", ""},         {"-14", true, "-14", ""},
      {"+03", false, "+03", ""},         {"59+", false, "59+", ""},
      {"0599", true, "0599", ""},        {"  ", true, "", ""},
      {"5912345", false, "59", "12345"},
  };
  for (const Case& c : cases) {
    const AdifReport r = splitAdifReport(c.report, c.three);
    EXPECT_EQ(r.rst, c.rst) << c.report;
    EXPECT_EQ(r.serial, c.serial) << c.report;
  }
}

TEST(AdifHeader, NamesLogAndAward) {
  EXPECT_EQ(adifLogHeader("mylog"),
            "ADIF Export File from Velmar 3.41\r\nLogbook source: MYLOG.DBF\r\n"
            "<EOH>\r\n");
  EXPECT_EQ(adifAwardHeader("IOTA", "Log"),
            "IOTA Award ADIF Export File from Velmar 3.41\r\n"
            "Logbook source: LOG.DBF\r\n<EOH>\r\n");
}

TEST(AdifEntities, SecondaryPrefixTakesItsMainNumber) {
  os::testing::ScratchFolder folder;
  const std::vector<table::FieldSpec> land = {
      {"DXCC", 'C', 5, 0}, {"ADIF_NBR", 'N', 5, 0}, {"FIRST_LAND", 'N', 1, 0}};
  auto fill = [&](const char* name, std::vector<std::tuple<const char*, int, int>> rows) {
    ASSERT_TRUE(table::createTable(folder / name, land));
    table::WorkArea a;
    a.use(folder / name, "", table::OpenOptions{false, false});
    for (auto [dxcc, nbr, first] : rows) {
      a.append();
      a.fieldPut("DXCC", s(dxcc));
      a.fieldPut("ADIF_NBR", n(nbr));
      a.fieldPut("FIRST_LAND", n(first));
    }
  };
  fill("lan.dbf", {{"DL", 230, 1}, {"F", 227, 1}, {"TK", 214, 0}, {"ZZ", 0, 1}});
  fill("la1n.dbf", {{"4U1I", 117, 1}, {"DL", 999, 1}});
  ASSERT_TRUE(
      table::createTable(folder / "la2.dbf", {{"DXCC", 'C', 5, 0}, {"ADD_DXCC", 'C', 5, 0}}));
  {
    table::WorkArea a;
    a.use(folder / "la2.dbf", "", table::OpenOptions{false, false});
    for (auto [main, add] :
         {std::pair{"DL", "DA"}, {"DA", "DB"}, {"ZZ", "ZY"}, {"XX", "XY"}, {"F", ""}}) {
      a.append();
      a.fieldPut("DXCC", s(main));
      a.fieldPut("ADD_DXCC", s(add));
    }
  }
  {
    // Struck off in the editors while another window held the tables, so not yet packed away:
    // an entity's old record before its new one, and a pair.
    table::WorkArea a;
    a.use(folder / "lan.dbf", "", table::OpenOptions{false, false});
    for (int nbr : {0, 206}) {
      a.append();
      a.fieldPut("DXCC", s("OE"));
      a.fieldPut("ADIF_NBR", n(nbr));
      a.fieldPut("FIRST_LAND", n(1));
      if (nbr == 0) a.deleteRecord();
    }
    table::WorkArea pairs;
    pairs.use(folder / "la2.dbf", "", table::OpenOptions{false, false});
    pairs.append();
    pairs.fieldPut("DXCC", s("OE"));
    pairs.fieldPut("ADD_DXCC", s("OX"));
    pairs.deleteRecord();
  }
  const AdifEntities e = AdifEntities::fromReferenceTables(folder.str() + "/");
  EXPECT_EQ(e.number("OE"), 206);
  EXPECT_EQ(e.number("OX"), 0);
  EXPECT_EQ(e.number("DL   "), 230);  // lan.dbf comes first
  EXPECT_EQ(e.number("4U1I"), 117);
  EXPECT_EQ(e.number("DA"), 230);
  EXPECT_EQ(e.number("DB"), 230);  // an added prefix serves later rows of the same pass
  EXPECT_EQ(e.number("TK"), 0);
  EXPECT_EQ(e.number("ZY"), 0);
  EXPECT_EQ(e.number("XY"), 0);
  EXPECT_EQ(e.number(""), 0);
}

// One writer serves a whole export: records of other shapes, and its source reopened on a table
// with the fields in another order, give what a fresh writer gives for each.
TEST_F(AdifWriterTest, OneWriterForManyRecordsMatchesAFreshWriterEach) {
  const Fields records[] = {
      {{"CALLSIGN", s("DL1ABC")}, {"MODE", s("CW")}, {"ERPT", s("599001")}, {"BAND", n(20)}},
      {{"CALLSIGN", s("")}, {"MODE", s("SSB")}},
      {{"CALLSIGN", s("K1ABC")}, {"EZEIT", s("12:30")}, {"POINTS", n(3)}, {"AWARD3", s("X")}},
  };
  for (const Fields& fields : records) {
    log.append();
    for (const auto& [name, value] : fields) log.fieldPut(name, value);
  }
  AdifRecordWriter writer(log, entities, modes);
  for (std::uint32_t r : {1u, 2u, 3u, 1u}) {
    log.goTo(r);
    EXPECT_EQ(writer.record(), AdifRecordWriter(log, entities, modes).record()) << r;
  }

  std::vector<table::FieldSpec> reversed = table::structureOf(data::logFileDefinition());
  std::reverse(reversed.begin(), reversed.end());
  ASSERT_TRUE(table::createTable(folder / "OTHER.DBF", reversed));
  log.use(folder / "OTHER.DBF", "", table::OpenOptions{false, false});
  log.append();
  log.fieldPut("CALLSIGN", s("DL2XYZ"));
  log.fieldPut("MODE", s("CW"));
  log.fieldPut("GRPT", s("5990001"));
  const std::string text = writer.record();
  EXPECT_EQ(text, AdifRecordWriter(log, entities, modes).record());
  EXPECT_EQ(text.substr(0, 15), "<CALL:6>DL2XYZ ");
  EXPECT_NE(text.find("\r\n<MODE:2>CW <RST_SENT:3>599 <STX:4>0001 \r\n"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace qsoimport
