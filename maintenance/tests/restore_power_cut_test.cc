// Power cuts during a restore of the log, or of the notes table with its memo, over the current
// one: every state the restore could leave opens at the next start as the old log or the
// restored one, consistent or rebuilt there, but for the one noted below; the notes are the old
// pair, the restored pair, or (a cut between the removal of the old table and the last rename)
// no table, never one table with the other's memo.
// See docs/power-cut-replay.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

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

// Notes as the table layer writes them: a callsign and a memo each, in record order.
using Notes = std::vector<std::string>;

void writeNotes(const std::string& file, const Notes& notes) {
  ASSERT_TRUE(table::createTable(file, {{"CALLSIGN", 'C', 10, 0}, {"NOTIZ", 'M', 10, 0}}));
  table::WorkArea a;
  a.use(file, "", table::OpenOptions{false, false});
  for (std::size_t i = 0; i < notes.size(); ++i) {
    a.append();
    a.fieldPut("CALLSIGN", Value("DL" + std::to_string(i)));
    a.fieldPut("NOTIZ", Value(notes[i]));
  }
}

// The notes the table in `folder` reads, or nothing when it cannot be opened or read whole.
std::optional<Notes> readNotes(const std::filesystem::path& folder) {
  table::WorkArea a;
  xbase::Error error;
  if (!a.tryUse((folder / "QSONOTIZ.DBF").string(), "", table::OpenOptions{true, true}, &error))
    return std::nullopt;
  Notes notes;
  try {
    for (a.goTop(); !a.eof(); a.skip()) notes.push_back(a.fieldGet("NOTIZ").asString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return notes;
}

TEST(RestorePowerCut, ANotesRestoreCutAnywhereNeverPairsOneTableWithTheOthersMemo) {
  os::testing::ScratchFolder dir, scratch;
  std::filesystem::create_directories(dir.path() / "prog");
  std::filesystem::create_directories(dir.path() / "saved");
  Notes restored, old;
  for (int i = 0; i < 12; ++i) restored.push_back("restored note " + std::string(40 * i, 'r'));
  for (int i = 0; i < 9; ++i) old.push_back("old note " + std::string(60 * i, 'o'));
  writeNotes(dir / "saved/qsonotiz.dbf", restored);
  writeNotes(dir / "prog/QSONOTIZ.DBF", old);
  BackupJob backup;
  backup.kind = BackupKind::kNotes;
  backup.target = dir.path() / "save";
  backup.programFolder = dir.path() / "saved";
  ASSERT_EQ(runBackup(backup, {}), BackupOutcome::kFinished);
  ASSERT_EQ(readNotes(dir.path() / "prog"), old);

  table::testing::PowerCut cut(dir / "prog");
  ASSERT_EQ(
      runRestore({BackupKind::kNotes, dir.path() / "save", false, dir.path() / "prog"}, {}).outcome,
      RestoreOutcome::kSucceeded);
  cut.stop();
  ASSERT_EQ(readNotes(dir.path() / "prog"), restored);

  std::size_t asOld = 0, asRestored = 0, noTable = 0;
  for (const auto& c : cut.cuts(40)) {
    const std::string at = table::testing::PowerCut::describe(c, cut.calls());
    std::filesystem::remove_all(scratch.path());
    cut.rebuild(c, scratch.str());
    if (!std::filesystem::exists(scratch.path() / "QSONOTIZ.DBF")) {
      ++noTable;
      continue;
    }
    const std::optional<Notes> notes = readNotes(scratch.path());
    if (notes == old) {
      ++asOld;
    } else if (notes == restored) {
      ++asRestored;
    } else {
      ADD_FAILURE() << at << ": the notes read are neither the old nor the restored ones";
    }
  }
  std::cout << "notes restore, " << cut.calls() << " calls: " << asOld << " old, " << asRestored
            << " restored, " << noTable << " without a table\n";
  EXPECT_GT(asOld, 0u);
  EXPECT_GT(asRestored, 0u);
}

}  // namespace
}  // namespace maintenance
