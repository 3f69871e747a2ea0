// Power cuts during a whole-log refresh of a log with its thirteen orders: every state the run
// could leave opens consistent at the next start or is found and rebuilt there; none is silently
// wrong, damaged at first use or missing a QSO. See docs/power-cut-replay.md.
#include <gtest/gtest.h>

#include <iostream>

#include "data/log_index.h"
#include "data/testing/log_replay.h"
#include "maintenance/tests/refresh_fixture.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/order_create.h"
#include "platform/table/testing/power_cut.h"

namespace maintenance {
namespace {

using testing::RefreshTest;
using testing::Row;
using xbase::Value;

TEST_F(RefreshTest, ARefreshCutAnywhereLeavesTheWholeLogWithRightOrders) {
  std::vector<Row> rows;
  const char* calls[] = {"DL1ABC", "K1XYZ", "UA9AA", "VK2DEF", "SV1AB/A", "Y25XY"};
  for (int i = 0; i < 12; ++i)
    rows.push_back({{"CALLSIGN", Value(std::string(calls[i % 6]))},
                    {"DATUM", Value(xbase::Date::fromYmd(1990 + i, 1 + i % 12, 1 + i))},
                    {"AZEIT", Value("1" + std::to_string(i % 10) + ":05")},
                    {"EZEIT", Value("")},
                    {"BAND", Value(double(10 * (1 + i % 4)))},
                    {"MODE", Value(i % 2 ? "CW" : "SSB")},
                    {"DXCC", Value(i % 3 ? "XX" : "DL")}});
  const std::string file = writeLog("MYLOG.DBF", rows);
  {
    table::WorkArea area;
    area.use(file, "", table::OpenOptions{false, false});
    ASSERT_EQ(table::createOrders(area, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }
  REFRESHLOGFILE& w = open();
  os::testing::ScratchFolder scratch;
  table::testing::PowerCut cut(folder.str());
  cut.note(12);
  expectSummary();
  start(w, program + "MYLOG");
  cut.stop();
  EXPECT_TRUE(driver.expectationsMet());
  ASSERT_GT(cut.writes(), 0u);

  data::testing::LogReplay replay(scratch.path(), "MYLOG", [&](const auto& f) { driver.run(f); });
  const data::testing::ReplayTally tally = replay.run(cut, 40);
  std::cout << "refresh, " << cut.calls() << " calls: " << tally.summary() << "\n";
  for (const auto& f : tally.failures) ADD_FAILURE() << f;
  EXPECT_EQ(tally.silent, 0u);
  EXPECT_EQ(tally.damagedAtUse, 0u);
  EXPECT_EQ(tally.lost, 0u);
}

}  // namespace
}  // namespace maintenance
