// Power cuts during a merge, a sort and a reindex of a log with its thirteen orders: every state
// the run could leave on the disk opens consistent at the next start or is found and rebuilt
// there; none is silently wrong, damaged at first use or missing a QSO the log held or a merge
// promised. See docs/power-cut-replay.md for the larger run.
#include <gtest/gtest.h>

#include <iostream>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "data/log_record.h"
#include "data/testing/log_replay.h"
#include "log/maintenance/log_merge.h"
#include "log/maintenance/log_sort.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/testing/power_cut.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"

namespace logbook {
namespace {

using xbase::Value;

class LogPowerCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousWorking_ = os::workingFolder();
    os::setWorkingFolder(logFolder.str());
    data::setLogLocation(logFolder.str() + "/", "MYLOG");
    writeTable(logFolder / "MYLOG.DBF", 30, 0);
    table::WorkArea a;
    a.use(logFolder / "MYLOG.DBF", "", table::OpenOptions{false, false});
    ASSERT_EQ(table::createOrders(a, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }
  void TearDown() override { os::setWorkingFolder(previousWorking_); }

  // A log table of `count` QSOs, in no order of date, their calls numbered from `first`.
  void writeTable(const std::string& file, int count, int first) {
    std::vector<table::FieldSpec> specs;
    for (const table::FieldRow& r : data::logRecordFields())
      specs.push_back({std::string(r.name), r.type, r.width, r.decimals});
    ASSERT_TRUE(table::createTable(file, specs));
    table::WorkArea a;
    a.use(file, "", table::OpenOptions{false, false});
    for (int i = 0; i < count; ++i) {
      const int n = first + i;
      a.append();
      a.fieldPut("CALLSIGN", Value("DL" + std::to_string(n % 7) + "X" + std::to_string(n)));
      a.fieldPut("DATUM", Value(xbase::Date::fromYmd(2024, 1 + n * 7 % 12, 1 + n * 11 % 28)));
      a.fieldPut("AZEIT", Value(std::to_string(10 + n % 13) + ":00"));
      a.fieldPut("BAND", Value(double(10 * (1 + n % 4))));
      a.fieldPut("MODE", Value(n % 2 ? "CW" : "SSB"));
      a.fieldPut("EQSL", Value(n % 3 ? "N" : "J"));
      a.fieldPut("DXCC", Value(n % 5 ? "DL" : "K"));
    }
  }

  void replay(const table::testing::PowerCut& cut, const char* run) {
    data::testing::LogReplay replay(scratch.path(), "MYLOG", [&](const auto& f) { driver.run(f); });
    const data::testing::ReplayTally tally = replay.run(cut, 40);
    std::cout << run << ", " << cut.calls() << " calls: " << tally.summary() << "\n";
    for (const auto& f : tally.failures) ADD_FAILURE() << run << ": " << f;
    EXPECT_EQ(tally.silent, 0u);
    EXPECT_EQ(tally.damagedAtUse, 0u);
    EXPECT_EQ(tally.lost, 0u);
  }

  os::testing::ScratchFolder logFolder, sourceFolder, scratch;
  gui::test::Driver driver;
  std::string previousWorking_;
};

TEST_F(LogPowerCutTest, AMergeCutAnywhereLosesNothingAndLeavesNoWrongOrder) {
  writeTable(sourceFolder / "OLD.DBF", 6, 100);
  table::testing::PowerCut cut(logFolder.str());
  cut.note(30);
  {
    data::LOG_FILE log;
    table::WorkArea src;
    src.use(sourceFolder / "OLD.DBF", "old_dbf", table::OpenOptions{true, true});
    mergeLog(log, src, {});
  }
  cut.note(36);
  cut.stop();
  replay(cut, "merge");
}

TEST_F(LogPowerCutTest, ASortAndAReindexCutAnywhereLeaveTheWholeLog) {
  for (bool sort : {true, false}) {
    SCOPED_TRACE(sort ? "sort" : "reindex");
    table::testing::PowerCut cut(logFolder.str());
    cut.note(30);
    driver.run([&] {
      const auto rebuild = [] { data::CREATELOGINDEX(nullptr, true); };
      if (sort)
        sortLog(logFolder.str() + "/", "MYLOG", rebuild);
      else
        reindexLog(logFolder.str() + "/", "MYLOG", rebuild);
    });
    cut.stop();
    replay(cut, sort ? "sort" : "reindex");
  }
}

}  // namespace
}  // namespace logbook
