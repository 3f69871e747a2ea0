/*
 * Checks how a result request becomes a sort key and how a list of log record numbers becomes the
 * table VEL_SRCH.DBF. The first test compares key texts alone. The fixture's tests write a log
 * into a scratch folder, hand record numbers to build() and read the table back through result(),
 * so what they compare comes from the file. QSONBR ties each result row to its log record. Tests
 * that alter the log do so through a second work area, which ends before build() runs.
 */
#include "log/search/result_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "data/log_copies.h"
#include "log/search/tests/search_fixture.h"
#include "platform/os/file_ops.h"
#include "platform/os/process.h"
#include "platform/os/testing/dbfread_report.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/strings.h"
#include "radio/wildcard.h"

namespace logsearch {
namespace {

using Rows = std::vector<std::string>;

std::array<SortChoice, 3> sorts(SortChoice a, SortChoice b = {}, SortChoice c = {}) {
  return {a, b, c};
}

// Fields 1 to 4 stand here for CALLSIGN, DATUM, MODE and BAND. Field 0 is passed over without
// leaving a stray plus sign: 4, 0 and 3 descending give STR(BAND,3) + Descend(MODE). The texts are
// compared exactly, so the capitals of DESCEND and Descend count too.
TEST(ResultOrderTest, KeysAndPrecedence) {
  EXPECT_EQ(joinedSortKey(sorts({1, true}, {2, false})), "DESCEND(CALLSIGN) + DTOS(DATUM)");
  EXPECT_EQ(joinedSortKey(sorts({4, false}, {0, false}, {3, true})), "STR(BAND,3) + Descend(MODE)");
  EXPECT_EQ(joinedSortKey(sorts({0, false}, {2, true})), "Descend(DTOS(DATUM))");
  EXPECT_EQ(joinedSortKey(sorts({})), "");
  EXPECT_EQ(FELDSUCHE(37), "STR(VAL(PWR),4)");
  EXPECT_EQ(FELDSUCHE(38), "");
  EXPECT_EQ(FELDSUCHE(0), "");

  struct Case {
    const char* name;
    ResultRequest request;
    const char* key;  // "" for no order
    bool unique;
    // 0 for no award order, 1 when the remarks award decides, 2 when the special award does.
    int specSearch;
  };
  // The cases fix which request wins: an award beats locator squares, and those beat the sort
  // choices. A unique request takes the first field that is not 0 and drops its descending flag,
  // so {0, false}, {3, true} gives plain MODE. The award text loses its stars and trailing blanks,
  // and a blank separator becomes a comma.
  const std::vector<Case> cases = {
      {"unique takes field 1 ascending",
       {.unique = true, .sort = sorts({1, true}, {2, false})},
       "CALLSIGN",
       true,
       0},
      {"unique with field 1 blank",
       {.unique = true, .sort = sorts({0, false}, {3, true})},
       "MODE",
       true,
       0},
      {"unique without a field", {.unique = true}, "", false, 0},
      {"locator squares win over sorts",
       {.locatorSquares = true, .sort = sorts({1, false})},
       "LEFT(LOCATOR,4)",
       true,
       0},
      {"remarks award, blank separator",
       {.remarksAward = true,
        .remarksText = "*DLD*  ",
        .separator = " ",
        .locatorSquares = true,
        .sort = sorts({1, false})},
       "FND_TOKEN(BEM,'DLD',',')",
       false,
       1},
      {"special wins over remarks",
       {.remarksAward = true,
        .specialAward = true,
        .remarksText = "A",
        .specialText = "B*",
        .separator = ";",
        .unique = true},
       "FND_TOKEN(SPEZ,'B',';')",
       true,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AwardOrder award;
    std::optional<table::OrderSpec> order = resultOrder(c.request, &award);
    EXPECT_EQ(order ? order->keyText : "", c.key);
    if (order) {
      EXPECT_EQ(order->unique, c.unique);
    }
    EXPECT_EQ(award.specSearch, c.specSearch);
  }
  AwardOrder award;
  resultOrder({.remarksAward = true, .specialAward = true, .remarksText = "A*", .specialText = "B"},
              &award);
  EXPECT_EQ(award.remarksAward, "A");
  EXPECT_EQ(award.specialAward, "B");
  // The same AwardOrder is handed in again: the A of the call before must give way to DLD, and a
  // request that names no separator gets the comma.
  resultOrder({.remarksAward = true, .remarksText = "*DLD*"}, &award);
  EXPECT_EQ(award.separator, ",");
  EXPECT_EQ(award.remarksAward, "DLD");
}

class ResultTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    radio::registerRadioFunctions();
    logPath = testing::writeFixtureLog(dir);
    folder = dir.str() + "/";
    log.use(logPath);
  }
  // Each record of VEL_SRCH.DBF as "CALLSIGN QSONBR" with "*" for a deleted one.
  Rows result() {
    // Opened without an index, so the rows come in their physical order, which is the order the
    // build wrote them in.
    table::WorkArea r;
    r.use(folder + "VEL_SRCH.DBF");
    Rows rows;
    for (r.goTop(); !r.eof(); r.skip())
      rows.push_back(std::string(xbase::trimRight(r.fieldGet("CALLSIGN").asString())) + " " +
                     std::to_string(static_cast<int>(r.fieldGet("QSONBR").asNumber())) +
                     (r.deleted() ? "*" : ""));
    return rows;
  }
  ResultOutcome build(const std::vector<std::uint32_t>& hits, const ResultRequest& request) {
    return buildResultTable(folder, log, hits, request);
  }
  os::testing::ScratchFolder dir;
  std::string logPath, folder;
  table::WorkArea log;
};

TEST_F(ResultTableTest, OrdersTheHitsAndLinksThemToTheLog) {
  const std::vector<std::uint32_t> all = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    const char* name;
    ResultRequest request;
    Rows rows;
  };
  // Keys compare by byte, so dl2xyz in small letters comes after the capitals: first when
  // descending, last when ascending. Unique keeps record 1 of the DL1ABC records 1, 5 and 7 and
  // ignores the descending flag.
  const std::vector<Case> cases = {
      {"hit order",
       {},
       {"DL1ABC 1", "DL 2", "D41XY 3", "dl2xyz 4", "DL1ABC 5*", "OE1XYZ 6", "DL1ABC 7", "F1AAA 8"}},
      {"callsign descending, date",
       {.sort = sorts({1, true}, {2, false})},
       {"dl2xyz 4", "OE1XYZ 6", "F1AAA 8", "DL1ABC 1", "DL1ABC 5*", "DL1ABC 7", "DL 2", "D41XY 3"}},
      {"unique callsign keeps the lowest record",
       {.unique = true, .sort = sorts({1, true})},
       {"D41XY 3", "DL 2", "DL1ABC 1", "F1AAA 8", "OE1XYZ 6", "dl2xyz 4"}},
      {"one QSO per locator square, blanks one",
       {.locatorSquares = true},
       {"dl2xyz 4", "OE1XYZ 6", "DL1ABC 1", "D41XY 3"}},
  };
  // Each build runs over the table the case before left, so rows that were not cleared would show.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultOutcome out = build(all, c.request);
    EXPECT_TRUE(out.ok) << out.failedFile;
    EXPECT_EQ(result(), c.rows);
  }
  // The order lives in the sequence of the rows; no index file may remain beside the table.
  EXPECT_FALSE(os::fileExists(folder + "VEL_SRCH.CDX"));
}

TEST_F(ResultTableTest, AwardOrderPutsQsosWithoutTokenFirst) {
  table::WorkArea w;
  w.use(logPath);
  w.goTo(3);
  w.fieldPut("BEM", xbase::Value(std::string("DLD-123,X")));
  w.goTo(6);
  // The token is neither first in its text nor in capitals. It still has to sort as DLD-007, ahead
  // of DLD-123; by raw bytes the small letters would come after.
  w.fieldPut("BEM", xbase::Value(std::string("y,dld-007")));
  w.close();
  ResultOutcome out =
      build({1, 3, 6}, {.remarksAward = true, .remarksText = "*DLD*", .separator = " "});
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.award.separator, ",");
  EXPECT_EQ(out.award.remarksAward, "DLD");
  EXPECT_EQ(result(), (Rows{"DL1ABC 1", "OE1XYZ 6", "D41XY 3"}));
  EXPECT_EQ(radio::FND_TOKEN("DLD-123,X", "DLD"), "DLD-123" + std::string(13, ' '));
}

TEST_F(ResultTableTest, AQuoteInTheAwardTextStaysLiteral) {
  // The key text puts the award between single quotes, and this award holds both kinds of quote,
  // so plain quoting could not carry it.
  ResultOutcome out = build({1, 2}, {.specialAward = true, .specialText = "A'\"B", .unique = true});
  ASSERT_TRUE(out.ok) << out.failedFile;
  EXPECT_EQ(out.award.specialAward, "A'\"B");
  EXPECT_EQ(result().size(), 1u);  // neither has the token: one blank key

  // Brackets and quotes of the award text and a quote as separator find their tokens.
  table::WorkArea w;
  w.use(logPath);
  // Cut at the semicolon, record 1 yields the token ending in -2 and record 2 the one ending in
  // -1, whose small letters count as capitals. Record 3 has none and sorts first, which gives 3,
  // 2, 1.
  for (const auto& [rec, spez] : std::vector<std::pair<int, std::string>>{
           {1, "x;[K]\"Z'-2"}, {2, "[k]\"z'-1;y"}, {6, "a'[K]\"Z-3"}}) {
    w.goTo(rec);
    w.fieldPut("SPEZ", xbase::Value(spez));
  }
  w.close();
  ASSERT_TRUE(
      build({1, 2, 3}, {.specialAward = true, .specialText = "[K]\"Z'*", .separator = ";"}).ok);
  EXPECT_EQ(result(), (Rows{"D41XY 3", "DL 2", "DL1ABC 1"}));
  ASSERT_TRUE(build({3, 6}, {.specialAward = true, .specialText = "[K]", .separator = "'"}).ok);
  EXPECT_EQ(result(), (Rows{"D41XY 3", "OE1XYZ 6"}));
}

TEST_F(ResultTableTest, NoHitEmptiesAndAFailureKeepsThePreviousResult) {
  ASSERT_TRUE(build({1, 2}, {}).ok);
  ASSERT_TRUE(build({}, {.sort = sorts({1, false})}).ok);
  EXPECT_TRUE(result().empty());
  ASSERT_TRUE(build({7}, {}).ok);
  EXPECT_EQ(result(), (Rows{"DL1ABC 7"}));
  {
    table::WorkArea holder;
    // Opened exclusively, so the build cannot get at the table and must name the file it failed
    // on.
    holder.use(folder + "VEL_SRCH.DBF", {}, {.shared = false});
    ResultOutcome out = build({1, 2}, {});
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.failedFile.find("VEL_SRCH"), std::string::npos);
  }
  EXPECT_EQ(result(), (Rows{"DL1ABC 7"}));
}

TEST_F(ResultTableTest, AMissingResultTableIsCreatedAndReadsBackElsewhere) {
  ASSERT_FALSE(os::fileExists(folder + "VEL_SRCH.DBF"));
  ASSERT_TRUE(build({1, 5}, {}).ok);
  EXPECT_EQ(result(), (Rows{"DL1ABC 1", "DL1ABC 5*"}));
  if (!os::fileExists("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
  // Exit code 3 tells a missing dbfread from a real failure. The script lists live rows first and
  // deleted ones after, which equals the record order here because the deleted row is the last.
  std::ofstream(folder + "read.py")
      << "import sys\ntry:\n    import dbfread\nexcept ImportError:\n    sys.exit(3)\n"
         "t = dbfread.DBF(sys.argv[1], encoding='cp1252')\n"
         "rows = [r['CALLSIGN'] + ' ' + str(r['QSONBR']) for r in t]\n"
         "rows += [r['CALLSIGN'] + ' ' + str(r['QSONBR']) + '*' for r in t.deleted]\n"
         "open(sys.argv[2], 'w').write('|'.join(rows))\n";
  os::Process p = os::startProcess(
      {"/usr/bin/python3", folder + "read.py", folder + "VEL_SRCH.DBF", folder + "out.txt"});
  const int status = p.wait();
  if (status == 3) GTEST_SKIP() << "python3-dbfread is not installed";
  ASSERT_EQ(status, 0);
  std::string text;
  std::getline(std::ifstream(folder + "out.txt"), text);
  EXPECT_EQ(text, "DL1ABC 1|DL1ABC 5*");
}

// A result table another program or an older version left (other fields, a narrow county, an
// extra column) or a damaged one (cut short, no header) is written anew in the log's layout:
// every field of the hits arrives whole, as an independent reader sees it.
TEST_F(ResultTableTest, AnOldOrDamagedResultTableIsWrittenInTheLogLayout) {
  const std::vector<table::FieldSpec> layout = table::structureOf(data::searchFileDefinition());
  const std::string county = "NY Saint Lawrence Cnty";  // the full 22 characters
  {
    table::WorkArea w;
    w.use(logPath);
    w.goTo(1);
    w.fieldPut("AWARD3", xbase::Value(std::string("DLD-K01")));
    w.fieldPut("USCOUNTY", xbase::Value(county));
  }
  const std::string file = folder + "VEL_SRCH.DBF";
  // USCOUNTY shrinks from 22 to 20, which would cut the county to "NY Saint Lawrence Cn"; the
  // AWARD fields are gone and XTRA is one too many. Filling this table as it stands would lose
  // data.
  auto oldLayout = [&] {
    std::vector<table::FieldSpec> old;
    for (table::FieldSpec f : layout) {
      if (f.name == "USCOUNTY") f.width = 20;
      if (f.name.rfind("AWARD", 0) != 0) old.push_back(f);
    }
    old.push_back({"XTRA", 'C', 5});
    ASSERT_TRUE(table::createTable(file, old));
  };
  auto cutShort = [&] {
    ASSERT_TRUE(build({1, 2, 3}, {}).ok);
    // The header still counts three records while the file ends 10 bytes early.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 10);
  };
  // Three bytes, far fewer than the 32 that begin a DBF file.
  auto noHeader = [&] { std::ofstream(file, std::ios::binary) << std::string("\x03\x7c\x01", 3); };
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"older layout", oldLayout}, {"cut short", cutShort}, {"no header", noHeader}};
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    std::filesystem::remove(file);
    make();
    const ResultOutcome out = build({1, 5}, {});
    ASSERT_TRUE(out.ok) << out.failedFile;
    EXPECT_EQ(result(), (Rows{"DL1ABC 1", "DL1ABC 5*"}));
    {
      table::WorkArea r;
      r.use(file);
      EXPECT_EQ(r.fcount(), static_cast<int>(layout.size()));
      r.goTo(1);
      EXPECT_EQ(xbase::TRIM(r.fieldGet("USCOUNTY").asString()), county);
      // fieldPos is 0 for an unknown field, so a lost AWARD3 shows as a failed comparison with an
      // empty text.
      EXPECT_EQ(r.fieldPos("AWARD3") ? xbase::TRIM(r.fieldGet("AWARD3").asString()) : "",
                "DLD-K01");
    }
    const std::optional<std::string> report = os::testing::dbfreadReport(
        file, dir.str(),
        "    r = table.records[0]\n    out.write('%s|%s\\n' % (r['AWARD3'], r['USCOUNTY']))\n");
    if (!report) continue;
    // The report has to list name, type, width and 0 for each field in layout order, then the line
    // the snippet writes.
    std::string expected;
    for (const table::FieldSpec& f : layout)
      expected += f.name + " " + f.type + " " + std::to_string(f.width) + " 0\n";
    EXPECT_EQ(*report, expected + "DLD-K01|" + county + "\n");
  }
}

}  // namespace
}  // namespace logsearch
