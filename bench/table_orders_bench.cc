// Orders through work areas on a generated log: building the 13 log orders from their key texts
// (100,000 and 1,000,000 records) and opening the table with its structural CDX. Seeks and skips
// are measured against SQLite in table_compare_bench.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/generated_log.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace {

using namespace table;

// A generated log of `records` QSOs in its own folder, with the 13 orders when `indexed`.
struct Log {
  os::testing::ScratchFolder dir;
};

std::unique_ptr<Log> makeLog(std::uint32_t records, bool indexed) {
  auto log = std::make_unique<Log>();
  if (!createTable(log->dir / "log.dbf", testing::logLayout())) std::abort();
  WorkArea w;
  w.use(log->dir / "log", {}, {false, false});
  bench::appendGeneratedQsos(w, records);
  if (indexed && createOrders(w, {}, testing::logOrderSpecs()) != CreateResult::kOk) std::abort();
  return log;
}

void BM_BuildLogOrders(benchmark::State& state) {
  auto log = makeLog(static_cast<std::uint32_t>(state.range(0)), false);
  for (auto _ : state) {
    WorkArea w;
    w.use(log->dir / "log", {}, {false, false});
    if (createOrders(w, {}, testing::logOrderSpecs()) != CreateResult::kOk) std::abort();
  }
}
BENCHMARK(BM_BuildLogOrders)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

Log& indexedLog() {
  static std::unique_ptr<Log> log = makeLog(100000, true);
  return *log;
}

void BM_OpenTableAndCdx(benchmark::State& state) {
  Log& log = indexedLog();
  for (auto _ : state) {
    WorkArea w;
    w.use(log.dir / "log", {}, {true, true});
    if (w.orderCount() != 13) std::abort();
  }
}
BENCHMARK(BM_OpenTableAndCdx)->Unit(benchmark::kMicrosecond);

}  // namespace
