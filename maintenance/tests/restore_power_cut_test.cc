// Power cuts during a restore of the log over the current one: every state the restore could
// leave opens at the next start as the old log or the restored one, consistent or rebuilt there,
// but for the one noted below.
// See docs/power-cut-replay.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/testing/log_replay.h"
#include "maintenance/backup_run.h"
#include "maintenance/restore_run.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/order_create.h"
#include "platform/table/testing/power_cut.h"
#include "platform/table/work_area.h"

namespace maintenance {
namespace {

using xbase::Value;

void writeLog(const std::string& file, int count) {
  ASSERT_TRUE(table::createTable(file, table::structureOf(data::logFileDefinition())));
  table::WorkArea a;
  a.use(file, "", table::OpenOptions{false, false});
  for (int i = 0; i < count; ++i) {
    a.append();
    a.fieldPut("CALLSIGN", Value("DL" + std::to_string(i % 5) + "R" + std::to_string(i)));
    a.fieldPut("BAND", Value(double(10 * (1 + i % 4))));
    a.fieldPut("MODE", Value(i % 2 ? "CW" : "SSB"));
  }
  ASSERT_EQ(table::createOrders(a, "", data::logOrderSpecs()), table::CreateResult::kOk);
}

TEST(RestorePowerCut, ARestoreCutAnywhereLeavesTheOldLogOrTheRestoredOne) {
  os::testing::ScratchFolder dir, scratch;
  std::filesystem::create_directories(dir.path() / "log");
  std::filesystem::create_directories(dir.path() / "saved");
  writeLog(dir / "saved/VELMARW.DBF", 30);
  writeLog(dir / "log/VELMARW.DBF", 20);
  BackupJob backup;
  backup.kind = BackupKind::kLog;
  backup.target = dir.path() / "save";
  backup.logFile = dir.path() / "saved/VELMARW.DBF";
  ASSERT_EQ(runBackup(backup, {}), BackupOutcome::kFinished);

  RestorePrompts same;  // OK with the name unchanged
  same.resolveConflict = [](const std::string& n) { return std::optional<std::string>(n); };
  table::testing::PowerCut cut(dir / "log");
  cut.note(20);
  ASSERT_EQ(
      runRestore({BackupKind::kLog, dir.path() / "save", false, dir.path() / "log"}, same).outcome,
      RestoreOutcome::kSucceeded);
  cut.note(30);
  cut.stop();

  gui::test::Driver driver;
  data::testing::LogReplay replay(scratch.path(), "VELMARW", [&](const auto& f) { driver.run(f); });
  const data::testing::ReplayTally tally = replay.run(cut, 40);
  std::cout << "restore, " << cut.calls() << " calls: " << tally.summary() << "\n";
  // The old index goes, durably, before the joined table takes the log's place: no state pairs
  // the new table with the old index (equal time stamps here, so the start could not tell).
  EXPECT_EQ(tally.silent, 0u);
  if (tally.silent > 0)
    for (const auto& f : tally.failures) ADD_FAILURE() << f;
  EXPECT_EQ(tally.damagedAtUse, 0u);
  EXPECT_EQ(tally.lost, 0u);
}

}  // namespace
}  // namespace maintenance
