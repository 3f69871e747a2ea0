// The table engine on the 59-field log layout: bulk append, sequential scans reading a field of
// each record, field reads.
#include <benchmark/benchmark.h>
#include <string>

#include "platform/table/create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace {

using Folder = os::testing::ScratchFolder;
using table::testing::logLayout;

// Appends n typical QSOs to an exclusive table and commits once.
void fillLog(const std::string& path, int n) {
  table::createTable(path, logLayout());
  table::WorkArea w;
  w.use(path, {}, {false, false});
  const xbase::Date day = xbase::Date::fromYmd(2024, 5, 1);
  for (int i = 0; i < n; ++i) {
    w.append();
    w.fieldPut(2, "DL" + std::to_string(i % 10000) + "ABC");
    w.fieldPut(4, day + i % 365);
    w.fieldPut(5, "12:34");
    w.fieldPut(7, "SSB");
    w.fieldPut(8, "14.205");
    w.fieldPut(9, "59");
    w.fieldPut(10, "57");
    w.fieldPut(13, "München");
    w.fieldPut(14, "JO62QM");
    w.fieldPut(21, 20);
    w.fieldPut(22, "DL");
    w.fieldPut(38, i + 1);
  }
  w.commit();
}

void BM_AppendMillionLogRecords(benchmark::State& state) {
  for (auto _ : state) {
    Folder dir;
    fillLog(dir / "log.dbf", static_cast<int>(state.range(0)));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendMillionLogRecords)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A filled log open shared in a scratch folder.
struct OpenLog {
  explicit OpenLog(int n) {
    fillLog(dir / "log.dbf", n);
    area.use(dir / "log.dbf");
  }
  Folder dir;
  table::WorkArea area;
};

void BM_SequentialScan(benchmark::State& state) {
  OpenLog log(static_cast<int>(state.range(0)));
  table::WorkArea& w = log.area;
  for (auto _ : state) {
    std::size_t n = 0;
    for (w.goTop(); !w.eof(); w.skip()) n += w.fieldGetRaw(2).size();
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequentialScan)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A shared scan that reads one field of every record, as a browse or count does.
void BM_SharedScanReadingAField(benchmark::State& state) {
  OpenLog log(static_cast<int>(state.range(0)));
  table::WorkArea& w = log.area;
  for (auto _ : state) {
    double sum = 0;
    for (w.goTop(); !w.eof(); w.skip()) sum += w.fieldGet(21).asNumber();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SharedScanReadingAField)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_FieldGetC10(benchmark::State& state) {
  OpenLog log(10);
  for (auto _ : state) benchmark::DoNotOptimize(log.area.fieldGet(2));
}
BENCHMARK(BM_FieldGetC10);

// Two processes appending to one shared table, 10,000 records each, as the concurrency test
// does: measured here in one process with one record lock per append.
void BM_SharedAppend(benchmark::State& state) {
  Folder dir;
  std::string path = dir / "log.dbf";
  table::createTable(path, logLayout());
  table::WorkArea w;
  w.use(path);
  for (auto _ : state) {
    w.append();
    w.fieldPut(38, 1);
  }
  w.commit();
}
BENCHMARK(BM_SharedAppend);

}  // namespace
