// Orders through work areas on a generated log: building the 13 log orders from their key texts
// (100,000 and 1,000,000 records), an exact seek in log1 (both sizes), 1,000 ordered skips after a
// seek, and opening the table with its structural CDX.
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
  std::vector<std::string> log1Keys;  // a sample of existing log1 keys
};

std::unique_ptr<Log> makeLog(std::uint32_t records, bool indexed) {
  auto log = std::make_unique<Log>();
  if (!createTable(log->dir / "log.dbf", testing::logLayout())) std::abort();
  WorkArea w;
  w.use(log->dir / "log", {}, {false, false});
  bench::appendGeneratedQsos(w, records, [&](std::uint32_t r, const bench::GeneratedQso& qso) {
    if ((r - 1) % 97 != 0) return;
    std::string key = qso.call;
    key.resize(10, ' ');
    log->log1Keys.push_back(key + qso.date + qso.time);
  });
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
    ->Iterations(1);

Log& indexedLog() {
  static std::unique_ptr<Log> log = makeLog(100000, true);
  return *log;
}

Log& indexedMillionLog() {
  static std::unique_ptr<Log> log = makeLog(1000000, true);
  return *log;
}

void BM_SeekLog1(benchmark::State& state) {
  Log& log = state.range(0) > 100000 ? indexedMillionLog() : indexedLog();
  WorkArea w;
  w.use(log.dir / "log", {}, {true, true});
  w.setOrder("log1");
  std::mt19937 rng(1);
  for (auto _ : state) {
    const std::string& key = log.log1Keys[rng() % log.log1Keys.size()];
    if (!w.seek(xbase::Value(key))) std::abort();
  }
}
BENCHMARK(BM_SeekLog1)->Arg(100000)->Arg(1000000)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ThousandOrderedSkipsAfterSeek(benchmark::State& state) {
  Log& log = indexedLog();
  WorkArea w;
  w.use(log.dir / "log", {}, {true, true});
  w.setOrder("log1");
  std::mt19937 rng(2);
  for (auto _ : state) {
    w.seek(xbase::Value(std::string(1, static_cast<char>('A' + rng() % 25))));
    for (int i = 0; i < 1000; ++i) w.skip(1);
    benchmark::DoNotOptimize(w.recNo());
  }
}
BENCHMARK(BM_ThousandOrderedSkipsAfterSeek)->Unit(benchmark::kMicrosecond);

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
