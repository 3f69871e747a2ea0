// The import benchmarks' measure: a run timed into a new output table, then the same rows into
// SQLite with the log's 13 indexes in one transaction, with the same cache and a sync at the
// commit. Counters "sqlite_s" and "ratio" (the run's time over SQLite's; goal <= 1.5).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/import_program.h"
#include "bench/log_sqlite.h"
#include "platform/table/work_area.h"

namespace bench {

inline void measureRuns(benchmark::State& state, ImportProgram& program, qsoimport::QSOIMPORT& w,
                        std::uint32_t records) {
  using Clock = std::chrono::steady_clock;
  double engine = 0, sqlite = 0;
  for (auto _ : state) {
    std::filesystem::remove(program.output());
    program.driver.expectMessageBox({"QSO Import", "Import complete"});
    const auto start = Clock::now();
    program.driver.run([&] { w.QSOIMPSTARTPB(); });
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    engine += seconds;

    table::WorkArea written;
    written.use(program.output(), "", {.shared = false, .readOnly = true});
    const std::string dbFile = program.folder.str() + "/import.sqlite";
    std::filesystem::remove(dbFile);
    LogDb db(dbFile);
    db.createIndexes();
    const auto sqliteStart = Clock::now();
    db.copyFrom(written);
    sqlite += std::chrono::duration<double>(Clock::now() - sqliteStart).count();
    if (written.lastRec() != records) state.SkipWithError("not every QSO became a record");
  }
  state.counters["sqlite_s"] = sqlite / double(state.iterations());
  state.counters["ratio"] = sqlite > 0 ? engine / sqlite : 0;
}

}  // namespace bench
