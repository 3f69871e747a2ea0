// Building the 13 log orders of a generated log (the real 59-field layout) side by side with
// SQLite's CREATE INDEX x 13 over the same rows, each build in a forked child: wall time (the
// benchmark's time), CPU time over all threads (cpu_s), peak memory above the start (peak_MB)
// beside the table's own size (table_MB). SQLite's cache is set to the engine's build budget and
// both end durable (the engine syncs its index file, SQLite commits with synchronous FULL).
// 1,000,000 records for the comparison; 3,000,000 for the engine's memory bound.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

#include "bench/forked_run.h"
#include "bench/generated_log.h"
#include "bench/log_sqlite.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace {

using Folder = os::testing::ScratchFolder;

// A generated log of `records` QSOs, made once per size and run (log.dbf; log.sqlite on demand).
Folder& logOf(std::uint32_t records) {
  static std::map<std::uint32_t, std::unique_ptr<Folder>> logs;
  auto& dir = logs[records];
  if (!dir) {
    dir = std::make_unique<Folder>();
    if (!table::createTable(*dir / "log.dbf", table::testing::logLayout())) std::abort();
    table::WorkArea w;
    w.use(*dir / "log.dbf", {}, {false, false});
    bench::appendGeneratedQsos(w, records);
    if (!w.commit()) std::abort();
  }
  return *dir;
}

void report(benchmark::State& state, const bench::ChildUse& use, const std::string& file) {
  if (!use.ok) state.SkipWithError("build failed");
  state.SetIterationTime(use.wallSeconds);
  state.counters["cpu_s"] = use.cpuSeconds;
  state.counters["peak_MB"] = use.peakMb;
  state.counters["table_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1048576.0;
}

void BM_TableBuildThirteenOrders(benchmark::State& state) {
  auto& dir = logOf(static_cast<std::uint32_t>(state.range(0)));
  for (auto _ : state) {
    std::filesystem::remove(dir / "log.cdx");
    auto use = bench::runForked([&] {
      table::WorkArea w;
      w.use(dir / "log.dbf", {}, {false, false});
      return table::createOrders(w, {}, table::testing::logOrderSpecs()) ==
             table::CreateResult::kOk;
    });
    report(state, use, dir / "log.dbf");
  }
}
BENCHMARK(BM_TableBuildThirteenOrders)
    ->Arg(1000000)
    ->Arg(3000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_SqliteCreateThirteenIndexes(benchmark::State& state) {
  auto& dir = logOf(static_cast<std::uint32_t>(state.range(0)));
  const std::string db = dir / "log.sqlite";
  const int cacheKb = static_cast<int>(table::kDefaultBuildBudget / 1024);
  if (!std::filesystem::exists(db)) {
    table::WorkArea w;
    w.use(dir / "log.dbf", {}, {false, false});
    bench::LogDb(db).copyFrom(w);
  }
  for (auto _ : state) {
    {
      bench::LogDb sqlite(db);
      for (int i = 1; i <= 13; ++i) sqlite.exec("DROP INDEX IF EXISTS log" + std::to_string(i));
    }
    auto use = bench::runForked([&] {
      bench::LogDb sqlite(db, cacheKb);
      sqlite.createIndexes();
      return true;
    });
    report(state, use, db);
  }
}
BENCHMARK(BM_SqliteCreateThirteenIndexes)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
