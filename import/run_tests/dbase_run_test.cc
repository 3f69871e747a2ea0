// The dBase import run end to end through the test driver: the fill steps by type letter, the
// choice of the first pairing, deleted source records, and the run's messages.
#include <gtest/gtest.h>

#include <cstdio>

#include "import/run_tests/text_run_fixture.h"
#include "import/tabqsoimportdbfnames.h"
#include "platform/os/testing/zone_guard.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/clock.h"
#include "radio/bands.h"

namespace qsoimport {
namespace {

using xbase::Value;

class DbaseRunTest : public testing::TextRunTest {
 protected:
  const char* menuCommand() const override { return "_IMPORTDBF"; }
  void SetUp() override {
    TextRunTest::SetUp();
    w->formatPage()->PUTDATEFORM("YYYYMMDD");
    // The input's zones are kept where the callsign analysis finds others.
    dynamic_cast<gui::Button*>(w->fieldsPage()->control("CBDXCCOVERRIDE"))
        ->setCheckState(gui::BST_UNCHECKED);
  }
  // Writes the input table `name` with `fields` and `rows` (a row whose first value is "*" is
  // written and then deleted; NIL leaves a field blank), then makes it the run's input.
  void table(const std::string& name, const std::vector<table::FieldSpec>& fields,
             const std::vector<std::vector<Value>>& rows) {
    ASSERT_TRUE(table::createTable(path(name), fields));
    {
      table::WorkArea area;
      area.use(path(name), "", {.shared = false});
      for (const std::vector<Value>& row : rows) {
        area.append();
        const bool deleted = !row.empty() && row[0].isString() && row[0].asString() == "*";
        for (std::size_t i = deleted ? 1 : 0; i < row.size(); ++i)
          if (!row[i].isNil()) area.fieldPut(int(i + (deleted ? 0 : 1)), row[i]);
        if (deleted) area.deleteRecord();
      }
    }
    input(name);
    w->dbfPage()->SETDBFFILE(path(name));
  }
  void map(const std::vector<std::pair<std::string, std::string>>& pairs) {
    w->dbfPage()->SETLVINPUTFIELDS(pairs);
  }
  void replaceOutput() {
    if (std::ifstream(path("Import.dbf")))
      driver.expectMessageBox({"Output File", "exists"}, gui::IDYES);
  }

  xbase::FixedClock clock{{2026, 12, 18, 9, 0, 0}};
  xbase::ClockGuard clockGuard{clock};
};

TEST_F(DbaseRunTest, FieldsAreConvertedByTheirTypeLetters) {
  table("in.dbf",
        {{"CALL", 'C', 12},
         {"QDATE", 'C', 8},
         {"NZONE", 'N', 2},
         {"CZONE", 'C', 2},
         {"NQRG", 'N', 10, 3},
         {"DIGC", 'C', 6},
         {"PWRN", 'N', 4},
         {"PTSC", 'C', 4},
         {"QSLD", 'C', 8},
         {"MODE1", 'C', 8},
         {"MODE2", 'C', 8},
         {"CDXCC", 'C', 5},
         {"NCALL", 'N', 6},
         {"DIGN", 'N', 4},
         {"PWRC", 'C', 4},
         {"PTSN", 'N', 6},
         {"BANDN", 'N', 3},
         {"QSLDC", 'C', 8}},
        {{Value("oe/dl1abc"), Value("20031225"), Value(5.0), Value("14"), Value(14.025),
          Value(" 123"), Value(100.0), Value("12"), Value(""), Value("ssb"), Value("cw"), Value(""),
          Value(1.0), Value(123.0), Value("5"), Value(7.0), Value(40.0), Value("20040102")},
         {Value("*"), Value("DL9DEL"), Value("20031225")},
         {Value("dl2abc"), Value(""), Value(), Value(""), Value(), Value(""), Value(), Value(""),
          Value(""), Value(""), Value(""), Value("i")}});
  map({{"CALL", "Callsign"},
       {"QDATE", "Date"},
       {"NZONE", "CQ_Zone"},
       {"CZONE", "ITU_Zone"},
       {"NQRG", "Frequency"},
       {"BANDN", "Band"},
       {"DIGC", "DIG"},
       {"PWRN", "Power"},
       {"PTSC", "Points"},
       {"QSLD", "QSL Date"},
       {"MODE1", "Mode"},
       {"MODE2", "Mode"},
       {"CDXCC", "DXCC"}});
  expectComplete("2");
  start();
  EXPECT_TRUE(driver.expectationsMet());
  // Under "QRG" the band field is not read: the band follows the frequency. A character DXCC is
  // taken as it comes and the record is not analysed (no continent); blank number fields give
  // nothing, so the page default power fills in.
  EXPECT_EQ(
      records("PREFIX,CALLSIGN,DATUM,ZONE,ITU,FREQ,BAND,DIG,PWR,POINTS,QSLRDATE,MODE,DXCC,CN"),
      (std::vector<std::string>{"OE|DL1ABC|2003-12-25|05|14|14.025000|20|   123|100|12||SSB|OE|EU",
                                "|DL2ABC|2026-12-18||||||100|0|||I|"}));

  // The other types of the same log fields, the band instead of the frequency.
  map({{"CALL", " "},
       {"NCALL", "Callsign"},
       {"DIGC", " "},
       {"DIGN", "DIG"},
       {"PWRN", " "},
       {"PWRC", "Power"},
       {"PTSC", " "},
       {"PTSN", "Points"},
       {"QSLD", " "},
       {"QSLDC", "QSL Date"},
       {"NZONE", " "},
       {"CZONE", " "}});
  w->formatPage()->PUTTAKEQRG("BAND");
  replaceOutput();
  expectComplete("2");
  start();
  const std::vector<std::string> rows =
      records("PREFIX,CALLSIGN,SUFFIX,BAND,FREQ,DIG,PWR,POINTS,QSLRDATE");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "|||40|" + radio::velBands().GETFREQ(40) + "|   123|5|7|2004-01-02");
}

TEST_F(DbaseRunTest, WhatAnotherProgramsTableHoldsIsImportedOrNamed) {
  // Another logger's table with its own names and types: a memo for the remarks, a logical for
  // the card, a name longer than the log's, a frequency in MHz with four decimals, a deleted QSO.
  os::testing::ZoneGuard zone("America/St_Johns");
  table("other.dbf",
        {{"CALL", 'C', 12},
         {"QSODATE", 'D', 8},
         {"TIME_ON", 'C', 4},
         {"QRG", 'N', 10, 4},
         {"MODE", 'C', 6},
         {"RST_S", 'C', 3},
         {"RST_R", 'C', 3},
         {"NAME", 'C', 30},
         {"QSL_R", 'L', 1},
         {"NOTES", 'M', 10},
         {"GRID", 'C', 6},
         {"IOTA_REF", 'C', 6}},
        {{Value("dl1zzx"), Value(xbase::Date::fromYmd(2024, 5, 1)), Value("905"), Value(14.074),
          Value("ft8"), Value("-12"), Value("-08"), Value("Hans-Jürgen Müllerschön"), Value(true),
          Value("Worked portable, QSL via buro"), Value("jo31ab"), Value("eu-005")},
         {Value("*"), Value("W9ZZQ"), Value(xbase::Date::fromYmd(2024, 5, 2))},
         {Value("JA1ZZV"), Value(xbase::Date::fromYmd(2024, 5, 3)), Value("2358"), Value(5.357),
          Value("USB"), Value("59"), Value("57"), Value("Taro"), Value(false), Value(""),
          Value("PM95"), Value("AS-007")}});
  map({{"CALL", "Callsign"},
       {"QSODATE", "Date"},
       {"TIME_ON", "Begin_Time"},
       {"QRG", "Frequency"},
       {"MODE", "Mode"},
       {"RST_S", "Sent_RST"},
       {"RST_R", "Received RST"},
       {"NAME", "Name"},
       {"QSL_R", "Received_QSL"},
       {"NOTES", "Remarks"},
       {"GRID", "Locator"},
       {"IOTA_REF", "IOTA"}});
  w->formatPage()->PUTQRGVAL("MHZ");
  w->formatPage()->PUTTIMEFORM("HHMM");
  driver.expectMessageBox(
      {"QSO Import",
       "QSOs written: 2\n\nNot everything was imported as the input holds it.\n\n"
       "Values that could not be read, not imported:\n"
       "  NOTES: 1 (\"Worked portable, QSL via buro\")\n  QSL_R: 2 (\"T\", \"F\")\n\n"
       "Values longer than their log field, cut to its width:\n"
       "  NAME: 1 (\"Hans-Jürgen Müllerschön\")\n"});
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(records("CALLSIGN,DATUM,AZEIT,EZEIT,FREQ,BAND,MODE,ERPT,GRPT,OP_NAME,BEM,LOCATOR,DXCC"),
            (std::vector<std::string>{
                "DL1ZZX|2024-05-01|09:05|09:05|14.074000|20|FT8|-08|-12|Hans-Jürgen Mül||JO31AB|DL",
                "JA1ZZV|2024-05-03|23:58|23:58|5.357000|60|USB|57|59|Taro||PM95|JA"}));
}

TEST_F(DbaseRunTest, NumbersAndDatesOfOtherEnginesTypesAreImported) {
  // FoxPro's float, Visual FoxPro's integer, double, currency and date-time fields.
  table("vfp.dbf",
        {{"CALL", 'C', 10},
         {"QSO_DT", 'T', 8},
         {"CQZ", 'I', 4},
         {"MHZ", 'B', 8, 6},
         {"WATTS", 'Y', 8},
         {"PTS", 'F', 6},
         {"DIGF", 'F', 6},
         {"QSL_DT", 'T', 8}},
        {{Value("DL1ZZX"), Value(xbase::Date::fromYmd(2024, 5, 1)), Value(14.0), Value(14.074),
          Value(100.0), Value(3.0), Value(), Value(xbase::Date::fromYmd(2024, 6, 2))}});
  map({{"CALL", "Callsign"},
       {"QSO_DT", "Date"},
       {"CQZ", "CQ_Zone"},
       {"MHZ", "Frequency"},
       {"WATTS", "Power"},
       {"PTS", "Points"},
       {"DIGF", "DIG"},
       {"QSL_DT", "QSL Date"}});
  w->formatPage()->PUTQRGVAL("MHZ");
  expectComplete("1");
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(w->losses().text().find("could not be read"), std::string::npos) << w->losses().text();
  // A blank float holds no number: DIG stays empty.
  EXPECT_EQ(records("CALLSIGN,DATUM,ZONE,FREQ,BAND,PWR,POINTS,DIG,QSLRDATE"),
            (std::vector<std::string>{"DL1ZZX|2024-05-01|14|14.074000|20|100|3||2024-06-02"}));
}

TEST_F(DbaseRunTest, TheInputTableIsLeftAsItWas) {
  // Another engine's table whose header counts one record fewer than the file holds.
  table("other.dbf", {{"CALL", 'C', 10}}, {{Value("DL1ZZX")}, {Value("K1ZZV")}});
  const auto bytes = [&] {
    std::ifstream in(path("other.dbf"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  {
    std::fstream file(path("other.dbf"), std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(4);
    file.put('\1');
  }
  const std::string before = bytes();
  // Chosen on the mapping page, checked and read by the run: every record the file holds.
  w->dbfPage()->SETDBFFILE(path("other.dbf"));
  map({{"CALL", "Callsign"}});
  expectComplete("2");
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(bytes(), before);
}

TEST_F(DbaseRunTest, ADefinitionFileReadBeforeTheTableIsChosenImportsThatTable) {
  // The saved pairings loaded first, then the table chosen, keeping them ("No").
  ASSERT_TRUE(table::createTable(
      path("log.dbf"),
      {{"CALL", 'C', 12}, {"QDATE", 'D', 8}, {"CQZ", 'N', 2}, {"MHZ", 'N', 9, 4}}));
  {
    table::WorkArea area;
    area.use(path("log.dbf"), "", {.shared = false});
    area.append();
    area.fieldPut(1, Value("W9ZZQ"));
    area.fieldPut(2, Value(xbase::Date::fromYmd(2024, 5, 1)));
    area.fieldPut(3, Value(4.0));
    area.fieldPut(4, Value(7.074));
  }
  write("log.fdn",
        "[FORMAT]\nDate=YYYYMMDD\nQrgVal=MHZ\nTakeQrg=QRG\n"
        "[DBFFIELDS]\nCALL=Callsign\nQDATE=Date\nCQZ=CQ_Zone\nMHZ=Frequency\n");
  driver.expectFileDialog({path("log.fdn")});
  w->fileNamesPage()->QSOIMPDEFFILEPB();
  driver.expectFileDialog({path("log.dbf")});
  driver.expectMessageBox({"Log File", "Overwrite definitions?"}, gui::IDNO);
  w->fileNamesPage()->QSOIMPINFILEPB();
  expectComplete("1");
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(records("CALLSIGN,DATUM,ZONE,FREQ,BAND"),
            (std::vector<std::string>{"W9ZZQ|2024-05-01|04|7.074000|40"}));
}

TEST_F(DbaseRunTest, TheRunsMessages) {
  const std::vector<table::FieldSpec> fields{{"CALL", 'C', 12}, {"QTH", 'C', 20}};
  // An empty table: no record, and the run completes.
  table("empty.dbf", fields, {});
  map({{"CALL", "Callsign"}});
  expectComplete("0");
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(records("CALLSIGN").empty());

  // No pairing: the input is opened and closed again, nothing written, no completion.
  table("in.dbf", fields, {{Value("DL1ABC"), Value("Bonn")}});
  replaceOutput();
  driver.expectMessageBox({"Error", "No Fields selected!"});
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(table::findArea("__il"), nullptr);
  EXPECT_TRUE(records("CALLSIGN").empty());

  // A pairing for a field this table lacks is named once, before the first record.
  map({{"CALL", "Callsign"}, {"GHOST", "QTH"}, {"GHOST", "Remarks"}, {"QTH", "Name"}});
  replaceOutput();
  driver.expectMessageBox({"QSO Import", "no field\n GHOST\nThese"});
  expectComplete("1");
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(records("CALLSIGN,ORT,OP_NAME"), (std::vector<std::string>{"DL1ABC||Bonn"}));

  // An input table that cannot be opened.
  std::remove(path("in.dbf").c_str());
  input("empty.dbf");
  replaceOutput();
  driver.expectMessageBox({"Error", "Cannot open " + path("in.dbf")});
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(table::findArea("__nl"), nullptr);
  EXPECT_TRUE(records("CALLSIGN").empty());
}

}  // namespace
}  // namespace qsoimport
