/*
 * Checks the ADIF text that is exported from a log table: single records, the splitting of
 * reports, the headers, the DXCC numbers and at last a whole file. The fixture opens an empty log
 * in a scratch folder, and its record() fills one log record, writes it as UTF-8 text and again
 * from the stored bytes as Windows-1252, and compares the two, so the tests that go through it
 * cover both ways. The exact-text cases pin the layout byte by byte. The last test instead hands
 * its export to adifFaults(), a small reader with mode and band tables of its own, so that a wrong
 * entry on the writer's side is not confirmed by itself.
 */
#include "exchange/adif_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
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
// The parameter is a double so that the integer codes, points and numbers in the tables below all
// become the same numeric kind of value.
xbase::Value n(double v) {
  return xbase::Value(v);
}

// Every test gets a folder, a log and a set of entities of its own, so records appended in one
// test are not seen in another.
class AdifWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp() makes GoogleTest skip the test's body, so no test runs on a log
    // that was not created.
    ASSERT_TRUE(
        table::createTable(folder / "LOG.DBF", table::structureOf(data::logFileDefinition())));
    log.use(folder / "LOG.DBF", "", table::OpenOptions{false, false});
    // These two are all the entities the fixture knows. Another prefix, such as the ZZZ of one
    // case, has no number and is written as <DXCC:1>0.
    entities.add("DL", 230);
    entities.add("K", 291);
  }

  // The record of one QSO of the given fields under `flags`; the export's path from the
  // record's stored bytes must give the same in Windows-1252.
  std::string record(const Fields& fields, const AdifFlags& flags) {
    // Each call adds a record and works on it; the earlier ones stay in the log. Fields that are
    // not in the map keep what a new record holds, which is how the cases get their empty dates,
    // reports and codes.
    log.append();
    for (const auto& [name, value] : fields) log.fieldPut(name, value);
    // A new writer for each call keeps the cases independent of each other. Using one writer for
    // several records is tested separately below.
    AdifRecordWriter writer(log, entities, modes);
    writer.setFlags(flags);
    const std::string text = writer.record();
    table::RawScan scan(log);
    EXPECT_TRUE(scan.read(log.recNo()));
    table::RecordBytes kept(log);
    kept.view(scan.record());
    // The buffer already holds text, so appendRecord() must add to it and not replace it. For a
    // record without a callsign nothing may be added and "before" has to remain as it is.
    std::string bytes = "before";
    writer.appendRecord(kept, bytes);
    EXPECT_EQ(bytes, "before" + xbase::utf8ToCp1252(text)) << text;
    return text;
  }

  // Sets the given flags and leaves the others off. The numbers count from 1 and the array from 0,
  // so only({4, 6}) sets flags[3] and flags[5]; a number must lie between 1 and the size of
  // AdifFlags.
  static AdifFlags only(std::initializer_list<int> on) {
    AdifFlags flags{};
    for (int f : on) flags[f - 1] = true;
    return flags;
  }

  // Members are destroyed in reverse order, so the log goes before the folder in which its table
  // lies.
  os::testing::ScratchFolder folder;
  table::WorkArea log;
  AdifEntities entities;
  radio::VEL_MODES modes;
};

// The expected texts show the layout: a tag ends in one blank, tags are grouped on lines ended by
// CR LF, and a group with nothing to write leaves no empty line. The callsign always comes first,
// and without one there is no record at all, even with every flag on.
TEST_F(AdifWriterTest, RecordsGiveExactText) {
  struct Case {
    const char* what;
    Fields fields;
    AdifFlags flags;
    std::string expected;
  };
  // The QSL date in the cases is this day plus 20: 16 days lead to 31 March and four more to 4
  // April, hence 20240404.
  const xbase::Date day = xbase::Date::fromYmd(2024, 3, 15);
  // An empty date is written as eight blanks and an empty begin time as four, each followed by the
  // separating blank. Lengths count characters: DL1ÄBC gets 6, which is also its number of bytes
  // in Windows-1252, while UTF-8 needs 7. Band codes are not wavelengths throughout, as code 5
  // gives 6cm and code 3 gives 3cm; code 8 has no entry, so 40.680 decides and gives 8m.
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
      {"blank QSL letters write nothing; band 0 without a frequency writes no band",
       {{"CALLSIGN", s("K1ZZ")}, {"BAND", n(0)}},
       only({15, 16, 17}),
       "<CALL:4>K1ZZ \r\n<EOR>\r\n"},
      {"a band code outside the table takes the band of its frequency, a comma made a point",
       {{"CALLSIGN", s("K1ZZ")}, {"BAND", n(8)}, {"FREQ", s(" 40,680")}},
       only({5, 17}),
       "<CALL:4>K1ZZ \r\n<FREQ:6>40.680 \r\n<BAND:2>8m \r\n<EOR>\r\n"},
      {"a code outside the table and a frequency outside every band: no band",
       {{"CALLSIGN", s("K1ZZ")}, {"BAND", n(7)}, {"FREQ", s("7.5")}},
       only({5, 17}),
       "<CALL:4>K1ZZ \r\n<FREQ:3>7.5 \r\n<EOR>\r\n"},
      {"a known code keeps its band, ten gigahertz and up as stored",
       {{"CALLSIGN", s("K1ZZ")}, {"BAND", n(3)}, {"FREQ", s("10368.100")}},
       only({5, 17}),
       "<CALL:4>K1ZZ \r\n<FREQ:9>10368.100 \r\n<BAND:3>3cm \r\n<EOR>\r\n"},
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
      {"an IOTA reference cut short keeps the tags after it",
       {{"CALLSIGN", s("DL1ABC")}, {"IOTA", s("E")}, {"POINTS", n(3)}},
       only({24, 31}),
       "<CALL:6>DL1ABC \r\n<IOTA:3>E-E <POINTS:1>3 \r\n<EOR>\r\n"},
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
       "<DXCC:1>0 \r\n"
       "<AWARD1:1>A \r\n<AWARD7:1>B \r\n<AWARD15:1>C <EOR>\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(record(c.fields, c.flags), c.expected) << c.what;
}

// With three set, the serial starts behind the third digit, otherwise behind the second: 599001
// gives 599 and 001, and 59001 gives 59 and 001. Reports with a sign or a blank between are kept
// whole, and so are 599 read with two digits and 0599 read with three. The serial stays text, so
// its leading zeros survive.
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

// The log's name is put in upper case and gets ".DBF" at its end, and the award's name goes in
// front of the same first line. The text before <EOH> holds no '<', which adifFaults() insists on.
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
    // The work area lives only as long as the lambda runs, so the table is no longer held by it
    // when the numbers are read.
    table::WorkArea a;
    a.use(folder / name, "", table::OpenOptions{false, false});
    for (auto [dxcc, nbr, first] : rows) {
      a.append();
      a.fieldPut("DXCC", s(dxcc));
      a.fieldPut("ADIF_NBR", n(nbr));
      a.fieldPut("FIRST_LAND", n(first));
    }
  };
  // TK has a number but FIRST_LAND 0, and ZZ has FIRST_LAND 1 but number 0. Neither may yield a
  // number, and ZZ may not pass one on to ZY either.
  fill("lan.dbf", {{"DL", 230, 1}, {"F", 227, 1}, {"TK", 214, 0}, {"ZZ", 0, 1}});
  // DL occurs here again with another number to show which table wins, while 4U1I stands in this
  // table alone.
  fill("la1n.dbf", {{"4U1I", 117, 1}, {"DL", 999, 1}});
  ASSERT_TRUE(
      table::createTable(folder / "la2.dbf", {{"DXCC", 'C', 5, 0}, {"ADD_DXCC", 'C', 5, 0}}));
  {
    table::WorkArea a;
    a.use(folder / "la2.dbf", "", table::OpenOptions{false, false});
    // DA gets 230 from DL, and the next row passes it on from DA to DB, so the order of these two
    // rows matters. XX is in neither table of numbers, and the empty addition to F must not give
    // the empty prefix 227.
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
    // OE is entered twice, first with 0 and then with 206. Only the first is struck off, so a
    // result of 206 shows that the deleted record in front did not stand in the way.
    for (int nbr : {0, 206}) {
      a.append();
      a.fieldPut("DXCC", s("OE"));
      a.fieldPut("ADIF_NBR", n(nbr));
      a.fieldPut("FIRST_LAND", n(1));
      // The record is deleted after its fields are filled, so apart from the deletion mark it is a
      // complete entry.
      if (nbr == 0) a.deleteRecord();
    }
    table::WorkArea pairs;
    pairs.use(folder / "la2.dbf", "", table::OpenOptions{false, false});
    pairs.append();
    pairs.fieldPut("DXCC", s("OE"));
    pairs.fieldPut("ADD_DXCC", s("OX"));
    // OE itself has a valid number, so OX can only come out as 0 because this pair is passed over.
    pairs.deleteRecord();
  }
  // The folder is given with its closing slash.
  const AdifEntities e = AdifEntities::fromReferenceTables(folder.str() + "/");
  EXPECT_EQ(e.number("OE"), 206);
  EXPECT_EQ(e.number("OX"), 0);
  // The prefix is padded to the five characters of the DXCC field, as a value read from a table
  // may be, and has to be found all the same.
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
  // The three records have little in common. The second has no callsign and gives an empty text,
  // and the third fills fields that the first leaves empty, so anything a writer carried over from
  // the record before would show.
  const Fields records[] = {
      {{"CALLSIGN", s("DL1ABC")}, {"MODE", s("CW")}, {"ERPT", s("599001")}, {"BAND", n(20)}},
      {{"CALLSIGN", s("")}, {"MODE", s("SSB")}},
      {{"CALLSIGN", s("K1ABC")}, {"EZEIT", s("12:30")}, {"POINTS", n(3)}, {"AWARD3", s("X")}},
  };
  for (const Fields& fields : records) {
    log.append();
    for (const auto& [name, value] : fields) log.fieldPut(name, value);
  }
  // Neither this writer nor the fresh ones get setFlags(), so all of them use the flags a new
  // writer starts with. The checks at the end show that mode and sent report are among these.
  AdifRecordWriter writer(log, entities, modes);
  // Record 1 comes again after record 3, so going back is covered as well as going forward.
  for (std::uint32_t r : {1u, 2u, 3u, 1u}) {
    log.goTo(r);
    EXPECT_EQ(writer.record(), AdifRecordWriter(log, entities, modes).record()) << r;
  }

  // Reversing the structure moves the fields to other places in the record. A writer that went on
  // using the places it found in LOG.DBF would now pick up bytes of other fields.
  std::vector<table::FieldSpec> reversed = table::structureOf(data::logFileDefinition());
  std::reverse(reversed.begin(), reversed.end());
  ASSERT_TRUE(table::createTable(folder / "OTHER.DBF", reversed));
  // The same work area is opened on the new table, and the writer made above is not told; it has
  // to notice by itself.
  log.use(folder / "OTHER.DBF", "", table::OpenOptions{false, false});
  log.append();
  log.fieldPut("CALLSIGN", s("DL2XYZ"));
  log.fieldPut("MODE", s("CW"));
  log.fieldPut("GRPT", s("5990001"));
  const std::string text = writer.record();
  EXPECT_EQ(text, AdifRecordWriter(log, entities, modes).record());
  // Fifteen characters are the tag with its 8, the callsign with its 6 and the separating blank.
  EXPECT_EQ(text.substr(0, 15), "<CALL:6>DL2XYZ ");
  // The line break at the front shows that the mode begins a line, and RST_SENT follows at once
  // because no received report was stored. 5990001 is split into 599 and the serial 0001, with its
  // zeros counted in the length.
  EXPECT_NE(text.find("\r\n<MODE:2>CW <RST_SENT:3>599 <STX:4>0001 \r\n"), std::string::npos)
      << text;
}

// What a reader that keeps to ADIF checks of the fields the exports write, with the enumerations
// as tables: each fault is one line naming the QSO, the field and its value.
std::vector<std::string> adifFaults(std::string_view file) {
  static const std::set<std::string, std::less<>> kModes = {
      "AM",     "ARDOP",   "ATV",  "CHIP",  "CLO",    "CONTESTI", "CW",     "DIGITALVOICE",
      "DOMINO", "DYNAMIC", "FAX",  "FM",    "FSK441", "FT8",      "HELL",   "ISCAT",
      "JT4",    "JT6M",    "JT9",  "JT44",  "JT65",   "MFSK",     "MSK144", "MT63",
      "OLIVIA", "OPERA",   "PAC",  "PAX",   "PKT",    "PSK",      "PSK2K",  "Q15",
      "QRA64",  "ROS",     "RTTY", "RTTYM", "SSB",    "SSTV",     "T10",    "THOR",
      "THRB",   "TOR",     "V4",   "VOI",   "WINMOR", "WSPR"};
  // Each submode is listed with the one mode it may stand beside: FT4 is accepted together with
  // MFSK and is a fault beside any other mode.
  static const std::map<std::string, std::string, std::less<>> kSubmodes = {
      {"FT4", "MFSK"},          {"JS8", "MFSK"},
      {"Q65", "MFSK"},          {"FST4", "MFSK"},
      {"PSK31", "PSK"},         {"PSK63", "PSK"},
      {"USB", "SSB"},           {"LSB", "SSB"},
      {"C4FM", "DIGITALVOICE"}, {"DSTAR", "DIGITALVOICE"},
      {"DMR", "DIGITALVOICE"},  {"FREEDV", "DIGITALVOICE"}};
  // Limits in MHz; both of them still belong to the band.
  struct Band {
    double low, high;
  };
  static const std::map<std::string, Band, std::less<>> kBands = {
      {"2190m", {0.1357, 0.1378}},   {"630m", {0.472, 0.479}},     {"560m", {0.501, 0.504}},
      {"160m", {1.8, 2.0}},          {"80m", {3.5, 4.0}},          {"60m", {5.06, 5.45}},
      {"40m", {7.0, 7.3}},           {"30m", {10.1, 10.15}},       {"20m", {14.0, 14.35}},
      {"17m", {18.068, 18.168}},     {"15m", {21.0, 21.45}},       {"12m", {24.89, 24.99}},
      {"10m", {28.0, 29.7}},         {"8m", {40.0, 45.0}},         {"6m", {50.0, 54.0}},
      {"5m", {54.000001, 69.9}},     {"4m", {70.0, 71.0}},         {"2m", {144.0, 148.0}},
      {"1.25m", {222.0, 225.0}},     {"70cm", {420.0, 450.0}},     {"33cm", {902.0, 928.0}},
      {"23cm", {1240.0, 1300.0}},    {"13cm", {2300.0, 2450.0}},   {"9cm", {3300.0, 3500.0}},
      {"6cm", {5650.0, 5925.0}},     {"3cm", {10000.0, 10500.0}},  {"1.25cm", {24000.0, 24250.0}},
      {"6mm", {47000.0, 47200.0}},   {"4mm", {75500.0, 81000.0}},  {"2.5mm", {119980.0, 123000.0}},
      {"2mm", {134000.0, 149000.0}}, {"1mm", {241000.0, 250000.0}}};
  // Being static, the expressions are compiled on the first call only. A field without an entry
  // here is not checked for its form. The zones allow one leading zero: for CQZ 14 and 014 pass,
  // while 0 and 41 do not.
  static const std::map<std::string, std::regex, std::less<>> kFormats = {
      {"QSO_DATE", std::regex("(19|20)[0-9]{2}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])")},
      {"QSLRDATE", std::regex("(19|20)[0-9]{2}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])")},
      {"TIME_ON", std::regex("([01][0-9]|2[0-3])[0-5][0-9]([0-5][0-9])?")},
      {"TIME_OFF", std::regex("([01][0-9]|2[0-3])[0-5][0-9]([0-5][0-9])?")},
      {"CALL", std::regex("[A-Z0-9/]+")},
      {"FREQ", std::regex("[0-9]*\\.?[0-9]+")},
      {"TX_PWR", std::regex("[0-9]*\\.?[0-9]+")},
      {"CQZ", std::regex("0?([1-9]|[1-3][0-9]|40)")},
      {"ITUZ", std::regex("0?([1-9]|[1-8][0-9]|90)")},
      {"DXCC", std::regex("[0-9]{1,3}")},
      {"QSL_SENT", std::regex("[YNRQI]")},
      {"QSL_RCVD", std::regex("[YNRIV]")},
      {"CONT", std::regex("AF|AN|AS|EU|NA|OC|SA")},
      {"IOTA", std::regex("(AF|AN|AS|EU|NA|OC|SA)-[0-9]{3}")},
      {"GRIDSQUARE", std::regex("[A-Ra-r]{2}([0-9]{2}([A-Xa-x]{2}([0-9]{2})?)?)?")},
      {"STATE", std::regex("[A-Z]{2}")}};

  std::vector<std::string> faults;
  const std::size_t eoh = file.find("<EOH>");
  // ADIF takes a file that starts with '<' as one without a header, so text has to come first.
  // This check also refuses a tag inside the header, which is stricter than ADIF but fits the
  // plain text of the writer's headers. Without a header there is no place to start from, so this
  // fault is returned alone.
  if (file.empty() || file[0] == '<' || eoh == std::string_view::npos ||
      file.substr(0, eoh).find('<') != std::string_view::npos)
    return {"no text header ended by <EOH>"};
  std::map<std::string, std::string, std::less<>> qso;
  int number = 1;
  // The current number is taken by reference, so a fault names the QSO being read at that moment.
  // QSOs count from 1.
  auto fault = [&](std::string_view name, const std::string& value, std::string_view why) {
    faults.push_back("QSO " + std::to_string(number) + " " + std::string(name) + " \"" + value +
                     "\": " + std::string(why));
  };
  // Runs at each <EOR> on the tags collected since the one before, and empties the collection for
  // the next QSO.
  auto check = [&] {
    // An <EOR> with no tags before it is passed over and does not raise the number.
    if (qso.empty()) return;
    for (const auto& [name, value] : qso) {
      // regex_match() needs the whole value to fit, so a stray blank or an additional digit at the
      // end is already malformed.
      const auto format = kFormats.find(name);
      if (format != kFormats.end() && !std::regex_match(value, format->second))
        fault(name, value, "malformed");
    }
    // If the tag is absent, the look-up gives an empty text, which is not in kModes, so a QSO
    // without a mode is reported too. The entry this adds to the map comes after the loop over the
    // formats and goes with the clear() below.
    const std::string mode = qso["MODE"];
    if (!kModes.contains(mode)) fault("MODE", mode, "no ADIF mode");
    if (qso.contains("SUBMODE")) {
      const auto sub = kSubmodes.find(qso["SUBMODE"]);
      if (sub == kSubmodes.end() || sub->second != mode)
        fault("SUBMODE", qso["SUBMODE"], "no submode of " + mode);
    }
    const auto band = kBands.find(qso["BAND"]);
    if (qso.contains("BAND") && band == kBands.end()) fault("BAND", qso["BAND"], "no ADIF band");
    if (!qso.contains("BAND") && !qso.contains("FREQ")) fault("BAND", "", "neither band nor freq");
    // The frequency is compared only when the band is known, as there are no limits otherwise:
    // 14.074 passes with 20m, while 7.074 would be reported as outside it.
    if (band != kBands.end() && qso.contains("FREQ")) {
      const double mhz = std::stod(qso["FREQ"]);
      if (mhz < band->second.low || mhz > band->second.high)
        fault("FREQ", qso["FREQ"], "outside " + band->first);
    }
    qso.clear();
    ++number;
  };
  // The five characters of <EOH> are skipped first. Each further search starts where the body left
  // off, behind a tag's '>' or behind its value, so a '<' inside a counted value is not taken for
  // a tag.
  for (std::size_t at = file.find('<', eoh + 5); at != std::string_view::npos;
       at = file.find('<', at)) {
    const std::size_t close = file.find('>', at);
    // Without a '>' the remaining text cannot be divided any further, so the reading ends with the
    // faults found so far.
    if (close == std::string_view::npos) return faults.push_back("tag not closed"), faults;
    std::string spec(file.substr(at + 1, close - at - 1));
    // Tag names are compared in upper case. The cast to unsigned char is needed because toupper()
    // is undefined for the negative values that bytes above ASCII can have as plain char.
    for (char& c : spec) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    at = close + 1;
    if (spec == "EOR") {
      check();
      continue;
    }
    const std::size_t colon = spec.find(':');
    if (colon == std::string::npos) {
      fault(spec, "", "tag without a length");
      continue;
    }
    const std::string name = spec.substr(0, colon);
    // stoul() stops at the first character that is no digit, so "8:D" gives 8 and the type letter
    // is ignored.
    const std::size_t length = std::stoul(spec.substr(colon + 1));
    // A repeated name is reported, and then the later value replaces the earlier one for the
    // checks at <EOR>.
    if (qso.contains(name)) fault(name, "", "twice in one QSO");
    // At the end of the file substr() takes only what is left. The position then lies beyond the
    // end, where the next find() gives npos and ends the loop.
    qso[name] = std::string(file.substr(at, length));
    // Jumps over the value by its stated length alone. "Jörg" with length 4 ends properly in
    // Windows-1252; in UTF-8 the same length would stop before the 'g', and the check that follows
    // would report it.
    at += length;
    // What follows the value shows whether the length counted the bytes written.
    if (at < file.size() && file[at] != ' ' && file[at] != '\r' && file[at] != '<')
      fault(name, qso[name], "length does not fit the value");
  }
  if (!qso.empty()) faults.push_back("a QSO without <EOR> at the end");
  return faults;
}

// An export of one QSO of each kind the log holds (every band of the shipped band plan, the modes
// of the transceivers, the band plan and the digital programs, names beyond ASCII) is read
// without a fault.
TEST_F(AdifWriterTest, ExportOfEveryKindOfQsoIsValidAdif) {
  // The codes are those stored in the log, each with a frequency inside the band it must come out
  // as; 5 stands with 5760.100, for example, and has to give 6cm. Code 0 comes with a comma and
  // leading zeros, so its frequency must be brought into a form that kFormats and the band limits
  // accept.
  const struct {
    int band;
    const char* freq;
  } bands[] = {{220, "0.1365"},     {630, "0.475"},     {160, "1.840"},      {80, "3.573"},
               {60, "5.357"},       {40, "7.074"},      {30, "10.136"},      {20, "14.074"},
               {17, "18.100"},      {15, "21.074"},     {12, "24.915"},      {10, "28.074"},
               {6, "50.313"},       {4, "70.154"},      {2, "144.174"},      {125, "222.100"},
               {70, "432.174"},     {33, "903.100"},    {23, "1296.200"},    {13, "2304.100"},
               {9, "3400.100"},     {5, "5760.100"},    {3, "10368.100"},    {1, "24048.100"},
               {600, "47088.1"},    {400, "76032.100"}, {250, "122250.100"}, {200, "134928.100"},
               {100, "241920.100"}, {8, "40.680"},      {0, "0014,074"}};
  // Some of these are not in kModes or kSubmodes, such as DIGITALV, J3E, A1A, FSK, PACTOR and the
  // lower-case ft8. The writer has to turn them into valid modes for the file to pass.
  const char* const modes[] = {"FT8",  "FT4",   "JS8",   "Q65",    "FST4",   "MSK144",   "JT65",
                               "JT9",  "PSK31", "PSK63", "RTTY",   "OLIVIA", "CONTESTI", "SSTV",
                               "USB",  "LSB",   "SSB",   "CW",     "FM",     "AM",       "DIGITALV",
                               "C4FM", "DSTAR", "DMR",   "FREEDV", "PKT",    "ft8",      "J3E",
                               "A1A",  "FSK",   "PACTOR"};
  // The received letter is taken three places further on than the sent one, so a QSO has different
  // letters in the two fields. The blank is among them for a QSO without a QSL mark.
  const char* const qsl[] = {"J", "Y", "A", "S", "N", "E", "R", " "};
  const xbase::Date day = xbase::Date::fromYmd(2024, 12, 31);
  // The header is converted like the records, so the file is in one encoding although the log's
  // name has an umlaut.
  std::string file = xbase::utf8ToCp1252(adifLogHeader("Jörg"));
  // One QSO is made for each mode, and the bands go along by index. A band is reached only if
  // there are at least as many modes as bands; both lists have 31 entries, so a band added alone
  // would leave one untested.
  for (std::size_t i = 0; i < std::size(modes); ++i) {
    const auto& band = bands[i % std::size(bands)];
    Fields qso = {{"CALLSIGN", s("DL1ABC")},
                  {"DATUM", xbase::Value(day)},
                  {"AZEIT", s("23:58")},
                  {"EZEIT", s("00:03")},
                  {"MODE", s(modes[i])},
                  {"FREQ", s(band.freq)},
                  {"BAND", n(band.band)},
                  {"ERPT", s(i % 2 ? "-14" : "599")},
                  {"GRPT", s("59")},
                  {"OP_NAME", s("Jörg Müßig")},
                  {"ORT", s("Köln")},
                  {"LOCATOR", s(i % 2 ? "JO30" : "JO30RW")},
                  {"ZONE", s("14")},
                  {"ITU", s("28")},
                  {"PWR", s("100")},
                  {"GQSL", s(qsl[i % std::size(qsl)])},
                  {"EQSL", s(qsl[(i + 3) % std::size(qsl)])},
                  {"DXCC", s("DL")},
                  {"CN", s("EU")},
                  {"IOTA", s(i % 3 ? "" : "EU005")},
                  {"QSLRDATE", xbase::Value(i % 2 ? day + 5 : xbase::Date())},
                  {"USSTATE", s(i % 4 ? "" : "MA")}};
    // One QSO gets both additions, giving OE/DL1ABC/P, to show that a call with slashes passes the
    // CALL format.
    if (i == 1) qso["PREFIX"] = s("OE"), qso["SUFFIX"] = s("P");
    // The tag lengths count characters, which equal bytes only in a single-byte encoding. The
    // conversion therefore has to come before adifFaults(), which counts bytes.
    file += xbase::utf8ToCp1252(record(qso, allAdifFlags()));
  }
  // Each fault becomes a failure of its own, so one run shows all of them.
  for (const std::string& f : adifFaults(file)) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace qsoimport
