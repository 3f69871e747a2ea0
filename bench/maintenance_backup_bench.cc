// The backup of a 500 MB log to a folder, and its restore from there into the log folder (target:
// under 10 s each).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "maintenance/backup_run.h"
#include "maintenance/restore_run.h"
#include "platform/os/testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using maintenance::BackupKind;

constexpr std::uintmax_t kLogBytes = 500ull * 1000 * 1000;

// The log, written once per program run; its bytes vary so that no layer can skip them.
const os::testing::ScratchFolder& folder() {
  static os::testing::ScratchFolder f;
  static const bool made = [] {
    fs::create_directories(f.path() / "log");
    std::ofstream out(f.path() / "log/VELMARW.dbf", std::ios::binary);
    std::string block(1 << 20, '\0');
    for (std::uintmax_t written = 0; written < kLogBytes; written += block.size()) {
      for (std::size_t i = 0; i < block.size(); i += 64)
        block[i] = static_cast<char>(written >> 20);
      // A table header that agrees with the length (33 bytes, records of 2, the end byte), as
      // the restore checks before the log is replaced.
      if (written == 0) {
        const std::uint32_t records = (kLogBytes - 34) / 2;
        for (int b = 0; b < 4; ++b) block[4 + b] = static_cast<char>(records >> (8 * b));
        block[8] = 33;
        block[10] = 2;
      }
      out.write(block.data(), static_cast<std::streamsize>(
                                  std::min<std::uintmax_t>(block.size(), kLogBytes - written)));
    }
    return true;
  }();
  (void)made;
  return f;
}

maintenance::BackupJob logJob() {
  maintenance::BackupJob job;
  job.kind = BackupKind::kLog;
  job.target = folder().path() / "save";
  job.logFile = folder().path() / "log/VELMARW.dbf";
  return job;
}

void BM_BackupLog500MB(benchmark::State& state) {
  const maintenance::BackupJob job = logJob();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(job.target);
    state.ResumeTiming();
    if (maintenance::runBackup(job, {}) != maintenance::BackupOutcome::kFinished)
      state.SkipWithError("backup failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLogBytes));
}
BENCHMARK(BM_BackupLog500MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RestoreLog500MB(benchmark::State& state) {
  const maintenance::BackupJob backup = logJob();
  fs::remove_all(backup.target);
  if (maintenance::runBackup(backup, {}) != maintenance::BackupOutcome::kFinished) {
    state.SkipWithError("backup failed");
    return;
  }
  const maintenance::RestoreJob job{BackupKind::kLog, backup.target, false,
                                    folder().path() / "back"};
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(job.destination);
    fs::create_directories(job.destination);
    state.ResumeTiming();
    if (maintenance::runRestore(job, {}).outcome != maintenance::RestoreOutcome::kSucceeded)
      state.SkipWithError("restore failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLogBytes));
}
BENCHMARK(BM_RestoreLog500MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
