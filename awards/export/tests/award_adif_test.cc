/*
 * Runs the award ADIF export through real result windows on a scratch log and checks the file it
 * leaves. A typical test fills the log and builds its index, evaluates the award into a result
 * table, opens the window, announces the message boxes to come and only then sends DIPLADIF. The
 * file is then read as raw bytes, through a separate report reader or through the import's own
 * reader. The tests cover which QSO a row selects, appending and replacing, the failure paths, and
 * the values written for bands, modes and entities. The last test checks the window lookup alone,
 * without a window or log.
 */
#include "awards/export/award_adif.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "awards/template_evaluation.h"
#include "awards/windows/tests/result_window_fixture.h"
#include "data/award_tables.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "exchange/adif_reader.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/adif_report.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"

namespace awards {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;
using xbase::Value;

// One log record as the simple tests need it. The name serves as a label that tells otherwise
// equal QSOs apart in the exported file.
struct LogQso {
  std::string call;
  std::string dxcc;
  int band;
  std::string date;
  std::string mode;
  std::string eqsl;
  std::string name;
  double serial = 0;
};

// Fixture for the export tests, sharing one scratch folder and one driver. Expected boxes have to
// be registered before exportFrom, which runs the menu action and then checks that they all
// appeared.
class AwardAdifTest : public testing::ResultWindowTest {
 protected:
  // The DXCC countries of the window fixture and these QSOs at 12:00, with the log's index.
  void log(const std::vector<LogQso>& qsos) {
    dxccLog({});
    table::WorkArea area;
    area.use(data::logTablePath(), "", {.shared = false});
    for (const LogQso& q : qsos) {
      area.append();
      area.fieldPut("CALLSIGN", Value(q.call));
      area.fieldPut("DXCC", Value(q.dxcc));
      area.fieldPut("BAND", Value(double(q.band)));
      area.fieldPut("DATUM", Value(xbase::STOD(q.date)));
      area.fieldPut("AZEIT", Value("12:00"));
      area.fieldPut("MODE", Value(q.mode));
      area.fieldPut("EQSL", Value(q.eqsl));
      area.fieldPut("OP_NAME", Value(q.name));
      area.fieldPut("QSONBR", Value(q.serial));
    }
    xbase::Error e;
    // The orders are built after the last append, so the index covers every record; the export
    // looks its QSOs up through one of them, log1.
    ASSERT_EQ(table::createOrders(area, data::logIndexPath(), data::logOrderSpecs(), {}, &e),
              table::CreateResult::kOk)
        << e.description;
  }

  // DIPLADIF as the menu runs it, answering the boxes it is expected to show.
  void exportFrom(AWARDDIPLOM& w) {
    driver_->run([&] { xbase::send(w, Symbol("DIPLADIF")); });
    EXPECT_TRUE(driver_->expectationsMet());
  }
  // Expects the closing message under the DXCC title, so tests of other awards register their own
  // box.
  void expectCreated() {
    driver_->expectMessageBox(
        BoxMatch{lang::textOr(2090, ""), lang::text(1925) + awardAdifPath() + lang::text(2206)});
  }

  std::string adif() const { return scratch_.read("DIPLADIF.ADI"); }
  // Gives the file as a separate reader sees it, with "records N" on the first line. Without that
  // reader the text is "no python3", and the checks on the record count then fail rather than pass
  // unnoticed.
  std::string report() {
    const std::optional<std::string> r =
        os::testing::adifReport(scratch_ / "DIPLADIF.ADI", scratch_.str());
    return r ? *r : "no python3";
  }
  // The search resumes one character after each hit, so overlapping hits count too: "aa" is found
  // twice in "aaa".
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  }
};

TEST_F(AwardAdifTest, RowsNamingAQsoExportTheirFirstMatchInLogOrder) {
  // The decoy shares callsign, date and time with the wanted QSO and comes first in the log, so
  // the lookup lands on it and has to step on to the SSB record. "first" and "second" are equal in
  // all that is compared, and log order decides between them. Their serial numbers are set so that
  // the later check for QSONBR has something to catch.
  log({{"K1ABC", "K", 20, "20000101", "CW", "N", "decoy"},  // same key, other mode
       {"K1ABC", "K", 20, "20000101", "SSB", "E", "first", 7},
       {"K1ABC", "K", 20, "20000101", "SSB", "E", "second", 8},
       {"DL1XY", "DL", 40, "20010203", "CW", "N", "worked"},
       {"Y2AA", "Y2", 80, "19890101", "SSB", "N", "deleted"}});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  table::DbServer& s = *w.server();
  // The VE row (no QSO of its own) names the QSO of the K row as well.
  s.goTo(4);
  // Guards the row numbers used here: if the evaluation ever ordered its rows differently, the
  // test would stop at this point instead of altering the wrong row.
  ASSERT_EQ(xbase::TRIM(s.fieldGet(Value("DXCC")).asString()), "VE");
  s.goTo(3);
  const std::string fields[] = {"PREFIX_", "CALL_", "SUFFIX_", "DATE_", "TIME_", "BAND_", "MODE_"};
  std::vector<Value> k;
  for (const std::string& f : fields) k.push_back(s.fieldGet(Value(f)));
  s.goTo(4);
  // Row 4 now names the QSO of row 3. The expected four records are K1ABC twice, DL1XY and Y2AA.
  for (std::size_t i = 0; i < k.size(); ++i) s.fieldPut(Value(fields[i]), k[i]);
  // The grid stands on a later row: the export still starts at the first.
  s.goTo(5);

  expectCreated();
  exportFrom(w);

  const std::string r = report();
  EXPECT_EQ(r.substr(0, r.find('\n')), "records 4");
  EXPECT_EQ(count(r, "CALL=DL1XY\n"), 1);
  EXPECT_EQ(count(r, "CALL=K1ABC\n"), 2);
  EXPECT_EQ(count(r, "NAME=first\n"), 2);
  EXPECT_EQ(count(r, "CALL=Y2AA\n"), 1) << "a deleted entity's row is exported";
  EXPECT_EQ(r.find("decoy"), std::string::npos);
  EXPECT_EQ(r.find("second"), std::string::npos);
  EXPECT_EQ(r.find("QSONBR"), std::string::npos);
  EXPECT_LT(r.find("CALL=DL1XY"), r.find("CALL=Y2AA")) << "rows in the window's order";
  // rfind with position 0 can match only at the start, so this checks that the file begins with
  // the header text.
  EXPECT_EQ(adif().rfind("DXCC Award ADIF Export File from ", 0), 0u);
  EXPECT_NE(adif().find("Logbook source: LOG.DBF\r\n<EOH>\r\n"), std::string::npos);

  // The grid stood on row 5 before the export; afterwards the server is back on its first row.
  EXPECT_EQ(s.recNo(), 1u);
  EXPECT_TRUE(grid(w).hasFocus());
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "_a_d_i_f.dbf"));
}

TEST_F(AwardAdifTest, NoRowNamingAQsoWritesTheHeaderAlone) {
  // With no QSOs in the log the rows carry no callsign, so nothing is looked up and the file
  // consists of its header.
  log({});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  expectCreated();
  exportFrom(w);
  EXPECT_EQ(report(), "records 0\n");
  EXPECT_EQ(count(adif(), "<EOH>"), 1);
}

TEST_F(AwardAdifTest, AnExistingFileIsAppendedToOrReplacedAsAnswered) {
  log({{"K1ABC", "K", 20, "20000101", "SSB", "E", "first"}});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  // Each case builds on the file left by the one before. No replaces it, giving 1 record; Yes
  // twice adds to it, giving 2 and then 3; the last No starts over with 1.
  const struct {
    int answer;
    int records;
  } kCases[] = {{gui::IDNO, 1}, {gui::IDYES, 2}, {gui::IDYES, 3}, {gui::IDNO, 1}};
  // The file exists before the first pass, so the question is asked in all four. Its content has
  // no header, and the first answer is No, so none of it survives into the later counts.
  scratch_.write("DIPLADIF.ADI", "old content\r\n");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    driver_->expectMessageBox(
        BoxMatch{lang::text(1925) + awardAdifPath() + lang::text(1926), lang::text(1924)},
        c.answer);
    expectCreated();
    exportFrom(w);
    const std::string r = report();
    EXPECT_EQ(r.substr(0, r.find('\n')), "records " + std::to_string(c.records));
    EXPECT_EQ(count(adif(), "<EOH>"), 1) << "one header, one valid file";
  }
}

// Exact comparison: a result field narrower than its log field names no QSO.
TEST_F(AwardAdifTest, ANarrowerModeOrCallFieldMatchesNothing) {
  log({{"K1ABC", "K", 20, "20000101", "SSB", "E", "first"}});
  for (const std::string field : {"MODE_", "CALL_"}) {
    SCOPED_TRACE(field);
    std::vector<table::FieldSpec> layout = data::dxccResultLayout();
    // With six characters the row holds "SSB" and three blanks, which differs from the longer
    // padded value of the log. A short CALL_ also shifts the date and time to the left within the
    // search key.
    for (table::FieldSpec& f : layout)
      if (f.name == field) f.width = 6;
    ASSERT_TRUE(table::createTable(scratch_ / "NARROW.DBF", layout));
    {
      table::WorkArea t;
      t.use(scratch_ / "NARROW.DBF", "", {.shared = false});
      // The row is written by hand and names the logged QSO correctly in each value, so the field
      // width is the sole reason for finding nothing.
      t.append();
      t.fieldPut("DXCC", Value("K"));
      t.fieldPut("CALL_", Value("K1ABC"));
      t.fieldPut("DATE_", Value(xbase::STOD("20000101")));
      t.fieldPut("TIME_", Value("12:00"));
      t.fieldPut("BAND_", Value(20.0));
      t.fieldPut("MODE_", Value("SSB"));
    }
    // The window takes the name of its result table from this global, so it has to be set before
    // the window is opened.
    framework::SETGLOBAL(Symbol("GCDXCCFNAME"), Value("NARROW.DBF"));
    AWARDDIPLOM& w = open("DXCCDIPLOM");
    expectCreated();
    exportFrom(w);
    EXPECT_EQ(report(), "records 0\n");
    driver_->close(w);
    // Left in place, the file would bring up the keep-or-replace question in the second pass,
    // which expects no such box.
    std::filesystem::remove(scratch_.path() / "DIPLADIF.ADI");
  }
}

TEST_F(AwardAdifTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeftBehind) {
  log({{"K1ABC", "K", 20, "20000101", "SSB", "E", "first"}});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  // A directory at the output path makes opening the file fail at a point where the temporary copy
  // already exists, so its removal is tested as well.
  std::filesystem::create_directory(scratch_.path() / "DIPLADIF.ADI");
  // Just the caption is fixed in advance; the text holds a system error message, so it is searched
  // for the path afterwards.
  driver_->expectMessageBox(BoxMatch{lang::textOr(2090, ""), {}});
  exportFrom(w);
  ASSERT_FALSE(driver_->messageBoxes().empty());
  EXPECT_NE(driver_->messageBoxes().back().text().find(awardAdifPath()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "_a_d_i_f.dbf"));
  EXPECT_TRUE(grid(w).hasFocus());
}

// A log as years of operating leave it: portable calls, names with umlauts, QSOs over midnight,
// FT4 and 60 m, the same call at the same minute in two modes, records marked deleted, undated
// imports. Every row that names a QSO brings exactly that QSO (the first of its call, date, time,
// mode and band in log order) into the file once, readable by another reader.
TEST_F(AwardAdifTest, ARealLogExportsTheQsoOfEveryRowOnce) {
  dxccLog({});
  // The fixed seed makes a failing run repeatable with the same build.
  std::mt19937 rng(1203);
  // Picks evenly from a list, so an entry listed more often comes up more often: "DL" stands three
  // times among ten and is drawn in about 30% of the cases.
  const auto pick = [&](const auto& list) { return list[rng() % std::size(list)]; };
  const char* dxccs[] = {"K", "K", "DL", "DL", "DL", "Y2", "VE", "4U1", "", "ZZ"};
  const char* modes[] = {"SSB", "CW", "FT8", "FT4", "RTTY", "FM"};
  const int bands[] = {160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2};
  const char* eqsls[] = {"E", "R", "N", "J", "Y", " "};
  const char* names[] = {"Jürgen", "Zoë", "Åse", "Bob", "Ute"};
  // The test's own record of the log, unpadded and in record order, from which the expected
  // matches are worked out without using the export's lookup.
  struct Logged {
    std::string call, date, time, mode;
    int band;
    std::string name = {};
  };
  std::vector<Logged> logged;
  {
    table::WorkArea area;
    area.use(data::logTablePath(), "", {.shared = false});
    for (int i = 1; i <= 2000; ++i) {
      // Every fourth QSO repeats the last one's call and minute in another mode or band.
      Logged q = i % 4 == 0 && !logged.empty() ? logged.back() : Logged{};
      // The entity is drawn anew even for a repeated call, so the two QSOs of one minute may count
      // for different entities.
      const std::string dxcc = pick(dxccs);
      if (q.call.empty()) {
        q.call = (dxcc.empty() ? std::string("ZZ") : dxcc) + std::to_string(rng() % 10) + "ZZ" +
                 char('A' + rng() % 6);
        char date[9], time[6];
        // Days stop at 28, so every date drawn is valid in any month.
        std::snprintf(date, sizeof date, "%04d%02d%02d", 1990 + int(rng() % 30),
                      1 + int(rng() % 12), 1 + int(rng() % 28));
        // The hour is 22, 23 or 0: 22 plus 2 gives 24, which wraps to 0. Together with the end
        // times just after midnight this produces QSOs that run into the next day.
        std::snprintf(time, sizeof time, "%02d:%02d", (22 + int(rng() % 3)) % 24, int(rng() % 60));
        q.date = rng() % 40 == 0 ? "" : date;
        q.time = time;
      }
      q.mode = pick(modes);
      q.band = pick(bands);
      // The record number makes each name unique, so a name in the file identifies exactly one log
      // record, even where call, date, time, mode and band are all equal.
      q.name = std::string(pick(names)) + " #" + std::to_string(i);
      logged.push_back(q);
      area.append();
      area.fieldPut("CALLSIGN", Value(q.call));
      if (rng() % 8 == 0) area.fieldPut("SUFFIX", Value("P"));
      area.fieldPut("DXCC", Value(dxcc));
      area.fieldPut("BAND", Value(double(q.band)));
      area.fieldPut("DATUM", Value(xbase::STOD(q.date)));
      area.fieldPut("AZEIT", Value(q.time));
      area.fieldPut("EZEIT", Value("00:0" + std::to_string(rng() % 10)));
      area.fieldPut("MODE", Value(q.mode));
      area.fieldPut("EQSL", Value(pick(eqsls)));
      if (rng() % 3 == 0) area.fieldPut("LOTW_STATE", Value("C"));
      area.fieldPut("OP_NAME", Value(q.name));
      area.fieldPut("QSONBR", Value(double(i)));
      // The record is marked deleted but stays in logged, so the expected match of a row may be
      // such a record.
      if (rng() % 25 == 0) area.deleteRecord();
    }
    xbase::Error e;
    ASSERT_EQ(table::createOrders(area, data::logIndexPath(), data::logOrderSpecs(), {}, &e),
              table::CreateResult::kOk)
        << e.description;
  }
  evaluateDxcc(1);

  // The name of the first log QSO (by call, date, time, then record) of each row's QSO.
  std::multiset<std::string> expected;
  {
    table::WorkArea rows;
    rows.use(scratch_ / "DXCC_DPL.DBF", "", {.shared = true});
    // Rows are read without an index; their order does not matter, since the names are compared as
    // multisets.
    rows.clearIndex();
    for (rows.goTop(); !rows.eof(); rows.skip()) {
      const std::string call = xbase::TRIM(rows.fieldGet("CALL_").asString());
      if (call.empty()) continue;
      const std::string date = xbase::DTOS(rows.fieldGet("DATE_").asDate());
      const std::string time = rows.fieldGet("TIME_").asString();
      const std::string mode = xbase::TRIM(rows.fieldGet("MODE_").asString());
      const int band = int(rows.fieldGet("BAND_").asNumber());
      std::optional<std::size_t> first;
      for (std::size_t i = 0; i < logged.size(); ++i) {
        const Logged& q = logged[i];
        // The date goes through STOD and DTOS so that an undated QSO compares equal to a blank
        // date field: the empty string and the text DTOS gives for an empty date are not the same.
        if (q.call != call || xbase::DTOS(xbase::STOD(q.date)) != date || q.time != time ||
            q.mode != mode || q.band != band)
          continue;
        first = i;
        break;
      }
      // A row naming a QSO that is not in the log would be a fault of the evaluation, and is
      // reported here before the export is judged.
      ASSERT_TRUE(first) << call << " " << date << " " << time;
      expected.insert(logged[*first].name);
    }
  }
  // Keeps the comparison from passing on an almost empty result.
  ASSERT_GT(expected.size(), 3u);

  AWARDDIPLOM& w = open("DXCCDIPLOM");
  expectCreated();
  exportFrom(w);
  const std::string r = report();
  ASSERT_EQ(r.substr(0, r.find('\n')), "records " + std::to_string(expected.size())) << r;
  std::multiset<std::string> exported;
  // Collects what follows each "NAME=" up to the end of its line; the 5 is the length of that tag.
  for (std::size_t at = r.find("NAME="); at != std::string::npos; at = r.find("NAME=", at + 1)) {
    const std::size_t end = r.find('\n', at);
    exported.insert(r.substr(at + 5, end - at - 5));
  }
  // Equal multisets mean that no row is lost, doubled or matched to a later twin, and that names
  // with umlauts survive the conversion to code page 1252.
  EXPECT_EQ(exported, expected);
  EXPECT_EQ(r.find("QSONBR"), std::string::npos);
}

// The WAS and WAZ windows export through the same path, with their own title: a lower-case state
// of an imported record and a portable call are found again in the log and written once per row.
TEST_F(AwardAdifTest, TheWasAndWazWindowsExportTheirRowsQsos) {
  writeAwardTemplates();
  // One award with all that differs in its run: the window class, the global naming its result
  // table, the title text, the log field holding the award key, and the QSOs as pairs of key and
  // entity.
  struct Case {
    const TemplateAward& award;
    const char* window;
    const char* global;
    int title;
    const char* keyField;
    std::vector<std::pair<std::string, std::string>> qsos;  // key, DXCC
  };
  const Case cases[] = {
      {wasAward(),
       "WASDIPLOM",
       "GCWASFNAME",
       2113,
       "USSTATE",
       {{"ny", "K"}, {"NY", "K"}, {"HI", "KH6"}, {"AK", "KL7"}, {"TX", "K"}}},
      {wazAward(),
       "WAZDIPLOM",
       "GCWAZFNAME",
       2103,
       "ZONE",
       {{"14", "DL"}, {"14", "F"}, {"01", "KL7"}, {"", "DL"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    // The output of the previous award would bring up the keep-or-replace question, and its log
    // would add foreign QSOs, so both are removed and the log is created afresh.
    std::filesystem::remove(scratch_.path() / "DIPLADIF.ADI");
    std::filesystem::remove(data::logTablePath());
    ASSERT_TRUE(
        table::createTable(data::logTablePath(), table::structureOf(data::logFileDefinition())));
    dxccLog({});
    {
      table::WorkArea area;
      area.use(data::logTablePath(), "", {.shared = false});
      int n = 0;
      for (const auto& [key, dxcc] : c.qsos) {
        area.append();
        area.fieldPut(c.keyField, Value(key));
        area.fieldPut("DXCC", Value(dxcc));
        // The counter makes each call unique, for example K1ZZQ and K2ZZQ, so the call alone
        // identifies a QSO in the comparison below.
        area.fieldPut("CALLSIGN", Value(dxcc + std::to_string(++n) + "ZZQ"));
        area.fieldPut("SUFFIX", Value("P"));
        area.fieldPut("BAND", Value(20.0));
        // The counter is also the last digit of the day, which limits a case to nine QSOs.
        area.fieldPut("DATUM", Value(xbase::STOD("2020010" + std::to_string(n))));
        area.fieldPut("AZEIT", Value("23:59"));
        area.fieldPut("MODE", Value(n % 2 ? "FT8" : "CW"));
        area.fieldPut("EQSL", Value(n % 2 ? "E" : "N"));
        area.fieldPut("QTHREF", Value("1 "));
      }
      xbase::Error e;
      ASSERT_EQ(table::createOrders(area, data::logIndexPath(), data::logOrderSpecs(), {}, &e),
                table::CreateResult::kOk)
          << e.description;
    }
    TemplateEvaluation e(c.award);
    e.fields().BANDCODES = {0, -5};
    for (int band : radio::velBands().GETACTIVEBANDS()) e.fields().BANDCODES.push_back(band);
    ASSERT_TRUE(e.evaluate(1, 1, false, "New", ""));
    // The window fixture is handed the fields of this evaluation, and the global the name of its
    // table, before the window opens.
    fields_ = e.fields();
    framework::SETGLOBAL(Symbol(c.global), Value(std::string(c.award.singleResult)));
    std::multiset<std::string> named;
    {
      table::WorkArea rows;
      rows.use(scratch_ / std::string(c.award.singleResult), "", {.shared = true});
      rows.clearIndex();
      // Rows with a blank callsign are left out, just as the export passes over them.
      for (rows.goTop(); !rows.eof(); rows.skip())
        if (const std::string call = xbase::TRIM(rows.fieldGet("CALL_").asString()); !call.empty())
          named.insert(call);
    }
    ASSERT_FALSE(named.empty());

    AWARDDIPLOM& w = open(c.window);
    driver_->expectMessageBox(
        BoxMatch{lang::textOr(c.title, ""), lang::text(1925) + awardAdifPath() + lang::text(2206)});
    exportFrom(w);
    const std::string r = report();
    ASSERT_EQ(r.substr(0, r.find('\n')), "records " + std::to_string(named.size())) << r;
    std::multiset<std::string> exported;
    for (std::size_t at = r.find("CALL="); at != std::string::npos; at = r.find("CALL=", at + 1))
      exported.insert(r.substr(at + 5, r.find('\n', at) - at - 5));
    std::multiset<std::string> portable;
    // The result row holds the bare callsign while the file adds the suffix from the log record:
    // K1ZZQ becomes K1ZZQ/P. This shows that the record comes from the log and not from the row.
    for (const std::string& call : named) portable.insert(call + "/P");
    EXPECT_EQ(exported, portable);
    EXPECT_EQ(adif().rfind(std::string(c.award.key) + " Award ADIF Export File from ", 0), 0u);
    driver_->close(w);
  }
}

// A station's decades on many bands, read back by the import's own reader: 60 m, 4 m, 70 cm and
// 23 cm (once the band table has them), submodes the log keeps in its one mode field (FT4, JS8,
// PSK31, USB) going out as ADIF's mode with its submode, a call in small letters, a portable call
// with a prefix part, a QSO with the GDR before it ceased to be an entity, each value as long as
// its tag says.
TEST_F(AwardAdifTest, EachRecordReadsBackThroughTheImportReaderAsTheLogHoldsIt) {
  // The extra bands have to be in the configuration before the band array is rebuilt, and that
  // before the evaluation. The number after the equals sign is the value the log holds: 70 stands
  // for 70cm, 23 for 23cm.
  writeConfig(std::string(kBandTable) +
              "Band4m=4:70-70.5\nBand70cm=70:430-440\nBand23cm=23:1240-1300\n");
  radio::velBands().CREATEBANDSARRAY();
  // The last column, ADIF_NBR, supplies the numbers expected under DXCC in the file. Y2 is marked
  // as a deleted entity and must still go out as 229.
  writeReferences({{"K", "United States", 0, 1, 291},
                   {"DL", "Germany", 0, 1, 230},
                   {"Y2", "German Democratic Republic", 1, 1, 229},
                   {"VE", "Canada", 0, 1, 1},
                   {"OE", "Austria", 0, 1, 206},
                   {"G", "England", 0, 1, 223}},
                  {}, {}, {"DXCC", "LAND", "DEL_CTRY", "FIRST_LAND", "ADIF_NBR"});
  // The first half is what is put into the log, the second what has to come back from the file,
  // written out by hand so that the expectation does not depend on the writer.
  struct Logged {
    std::string prefix, call, suffix, dxcc;
    int band;
    std::string date, time, mode, eqsl;
    // What the file must say.
    std::string adifCall, adifMode, adifSubmode, adifBand, adifDxcc;
  };
  // The log's single mode splits in two on export: FT4 becomes MFSK with submode FT4, while FM and
  // CW have no submode. Prefix, call and suffix join to OE/DL2XYZ/P.
  const Logged logged[] = {
      {"", "dl1abc", "", "DL", 23, "20230704", "23:59", "FT4", "E", "dl1abc", "MFSK", "FT4", "23cm",
       "230"},
      {"", "K1ABC", "", "K", 60, "20171101", "00:01", "JS8", "N", "K1ABC", "MFSK", "JS8", "60m",
       "291"},
      {"", "VE3XYZ", "", "VE", 4, "20090315", "07:30", "PSK31", "J", "VE3XYZ", "PSK", "PSK31", "4m",
       "1"},
      {"", "Y21AB", "", "Y2", 70, "19850612", "18:45", "USB", "R", "Y21AB", "SSB", "USB", "70cm",
       "229"},
      {"OE", "DL2XYZ", "P", "OE", 2, "19990101", "12:00", "FM", "N", "OE/DL2XYZ/P", "FM", "", "2m",
       "206"},
      {"", "G3ABC", "", "G", 160, "19750228", "03:07", "CW", "E", "G3ABC", "CW", "", "160m", "223"},
  };
  {
    table::WorkArea area;
    area.use(data::logTablePath(), "", {.shared = false});
    for (const Logged& q : logged) {
      area.append();
      area.fieldPut("PREFIX", Value(q.prefix));
      area.fieldPut("CALLSIGN", Value(q.call));
      area.fieldPut("SUFFIX", Value(q.suffix));
      area.fieldPut("DXCC", Value(q.dxcc));
      area.fieldPut("BAND", Value(double(q.band)));
      area.fieldPut("DATUM", Value(xbase::STOD(q.date)));
      area.fieldPut("AZEIT", Value(q.time));
      area.fieldPut("MODE", Value(q.mode));
      area.fieldPut("EQSL", Value(q.eqsl));
    }
    xbase::Error e;
    ASSERT_EQ(table::createOrders(area, data::logIndexPath(), data::logOrderSpecs(), {}, &e),
              table::CreateResult::kOk)
        << e.description;
  }
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  expectCreated();
  exportFrom(w);

  std::map<std::string, std::map<std::string, std::string>> read;
  const int records = qsoimport::readAdifRecords(adif(), [&](const auto& tags) {
    std::map<std::string, std::string> r;
    for (const qsoimport::AdifTag& t : tags) r[t.name] = t.value;
    // Records are kept by callsign, so the calls in the table above have to differ; two equal ones
    // would overwrite each other here, though the count returned would still include both.
    read[r["CALL"]] = r;
    return true;
  });
  EXPECT_EQ(records, int(std::size(logged)));
  for (const Logged& q : logged) {
    SCOPED_TRACE(q.adifCall);
    ASSERT_TRUE(read.count(q.adifCall));
    // Looking up a missing tag in this map gives an empty string, so a record without SUBMODE
    // meets the expected "".
    std::map<std::string, std::string>& r = read[q.adifCall];
    EXPECT_EQ(r["QSO_DATE"], q.date);
    // The log writes the time with a colon and ADIF without: "23:59" is expected as "2359".
    EXPECT_EQ(r["TIME_ON"], q.time.substr(0, 2) + q.time.substr(3, 2));
    EXPECT_EQ(r["MODE"], q.adifMode);
    EXPECT_EQ(r["SUBMODE"], q.adifSubmode);
    EXPECT_EQ(r["BAND"], q.adifBand);
    EXPECT_EQ(r["DXCC"], q.adifDxcc);
  }
  // The separate reader has to arrive at the same number of records as the import reader.
  const std::string r = report();
  EXPECT_EQ(r.substr(0, r.find('\n')), "records " + std::to_string(std::size(logged))) << r;
}

// A country table the export cannot read (deleted, or held by another program) stops it before
// anything changes: the file keeps its content, the grid keeps following its table, no copy is
// left behind, and the box names the table.
TEST_F(AwardAdifTest, AnUnreadableCountryTableStopsTheExportBeforeAnythingChanges) {
  log({{"K1ABC", "K", 20, "20000101", "SSB", "E", "first"}});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  // One table at a time is moved away and put back at the end of the pass, so each failure is due
  // to the table named in the trace.
  for (const char* table : {"la1n.dbf", "lan.dbf", "la2.dbf"}) {
    SCOPED_TRACE(table);
    const std::filesystem::path kept = scratch_.path() / "kept.dbf";
    std::filesystem::rename(scratch_.path() / table, kept);
    scratch_.write("DIPLADIF.ADI", "old content\r\n");
    table::DbServer& s = *w.server();
    s.goTo(2);
    driver_->expectMessageBox(BoxMatch{lang::textOr(2090, ""), {}});
    exportFrom(w);
    ASSERT_FALSE(driver_->messageBoxes().empty());
    // The text has to contain the file name, which the export puts before the error's description.
    EXPECT_NE(driver_->messageBoxes().back().text().find(table), std::string::npos)
        << driver_->messageBoxes().back().text();
    // The unchanged content shows that the export stopped before the file was opened for writing;
    // the single expected box shows that it did not ask about keeping it either.
    EXPECT_EQ(adif(), "old content\r\n");
    EXPECT_FALSE(s.clients().suspended()) << "the grid follows its table again";
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "_a_d_i_f.dbf"));
    EXPECT_TRUE(grid(w).hasFocus());
    std::filesystem::rename(kept, scratch_.path() / table);
  }
}

// Covers the lookup by class name: lower case is accepted, while an award without an export and a
// name with an extra character both give null.
TEST(AwardAdifMembers, TheFourAllBandWindowsOnly) {
  const struct {
    const char* window;
    const char* award;
  } kCases[] = {{"DXCCDIPLOM", "DXCC"}, {"iotadiplom", "IOTA"}, {"WAZDIPLOM", "WAZ"},
                {"WASDIPLOM", "WAS"},   {"WACDIPLOM", nullptr}, {"DXCCDIPLOM5", nullptr}};
  for (const auto& c : kCases) {
    const AdifExportMember* m = adifExportMember(c.window);
    if (!c.award) {
      EXPECT_EQ(m, nullptr) << c.window;
      continue;
    }
    ASSERT_NE(m, nullptr) << c.window;
    EXPECT_EQ(m->award, c.award);
    EXPECT_EQ(m->progressCaption, std::string(c.award) + " Award ADIF Export");
  }
}

}  // namespace
}  // namespace awards
