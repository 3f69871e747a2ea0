#include "awards/export/award_adif.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "awards/windows/tests/result_window_fixture.h"
#include "data/award_tables.h"
#include "data/log_index.h"
#include "data/log_location.h"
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
    ASSERT_EQ(table::createOrders(area, data::logIndexPath(), data::logOrderSpecs(), {}, &e),
              table::CreateResult::kOk)
        << e.description;
  }

  // DIPLADIF as the menu runs it, answering the boxes it is expected to show.
  void exportFrom(AWARDDIPLOM& w) {
    driver_->run([&] { xbase::send(w, Symbol("DIPLADIF")); });
    EXPECT_TRUE(driver_->expectationsMet());
  }
  void expectCreated() {
    driver_->expectMessageBox(
        BoxMatch{lang::textOr(2090, ""), lang::text(1925) + awardAdifPath() + lang::text(2206)});
  }

  std::string adif() const { return scratch_.read("DIPLADIF.ADI"); }
  std::string report() {
    const std::optional<std::string> r =
        os::testing::adifReport(scratch_ / "DIPLADIF.ADI", scratch_.str());
    return r ? *r : "no python3";
  }
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  }
};

TEST_F(AwardAdifTest, RowsNamingAQsoExportTheirFirstMatchInLogOrder) {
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
  ASSERT_EQ(xbase::TRIM(s.fieldGet(Value("DXCC")).asString()), "VE");
  s.goTo(3);
  const std::string fields[] = {"PREFIX_", "CALL_", "SUFFIX_", "DATE_", "TIME_", "BAND_", "MODE_"};
  std::vector<Value> k;
  for (const std::string& f : fields) k.push_back(s.fieldGet(Value(f)));
  s.goTo(4);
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
  EXPECT_EQ(adif().rfind("DXCC Award ADIF Export File from ", 0), 0u);
  EXPECT_NE(adif().find("Logbook source: LOG.DBF\r\n<EOH>\r\n"), std::string::npos);

  EXPECT_EQ(s.recNo(), 1u);
  EXPECT_TRUE(grid(w).hasFocus());
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "_a_d_i_f.dbf"));
}

TEST_F(AwardAdifTest, NoRowNamingAQsoWritesTheHeaderAlone) {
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
  const struct {
    int answer;
    int records;
  } kCases[] = {{gui::IDNO, 1}, {gui::IDYES, 2}, {gui::IDYES, 3}, {gui::IDNO, 1}};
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
    for (table::FieldSpec& f : layout)
      if (f.name == field) f.width = 6;
    ASSERT_TRUE(table::createTable(scratch_ / "NARROW.DBF", layout));
    {
      table::WorkArea t;
      t.use(scratch_ / "NARROW.DBF", "", {.shared = false});
      t.append();
      t.fieldPut("DXCC", Value("K"));
      t.fieldPut("CALL_", Value("K1ABC"));
      t.fieldPut("DATE_", Value(xbase::STOD("20000101")));
      t.fieldPut("TIME_", Value("12:00"));
      t.fieldPut("BAND_", Value(20.0));
      t.fieldPut("MODE_", Value("SSB"));
    }
    framework::SETGLOBAL(Symbol("GCDXCCFNAME"), Value("NARROW.DBF"));
    AWARDDIPLOM& w = open("DXCCDIPLOM");
    expectCreated();
    exportFrom(w);
    EXPECT_EQ(report(), "records 0\n");
    driver_->close(w);
    std::filesystem::remove(scratch_.path() / "DIPLADIF.ADI");
  }
}

TEST_F(AwardAdifTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeftBehind) {
  log({{"K1ABC", "K", 20, "20000101", "SSB", "E", "first"}});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  std::filesystem::create_directory(scratch_.path() / "DIPLADIF.ADI");
  driver_->expectMessageBox(BoxMatch{lang::textOr(2090, ""), {}});
  exportFrom(w);
  ASSERT_FALSE(driver_->messageBoxes().empty());
  EXPECT_NE(driver_->messageBoxes().back().text().find(awardAdifPath()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "_a_d_i_f.dbf"));
  EXPECT_TRUE(grid(w).hasFocus());
}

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
