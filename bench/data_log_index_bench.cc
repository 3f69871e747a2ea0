// CREATELOGINDEX on a generated 1,000,000-QSO log: the 13 log orders built behind their progress
// dialogs, after the age and order-count tests and the QSO count; beside it the engine's one-pass
// build of the same 13 orders on the same log (the ratio of the two is the figure to watch). Both
// find the log as an untimed build left it. CPU counts every thread of the process. The pair
// also runs alternating (A, B, A, B), so that the machine's other load tilts neither side.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/generated_log.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"

namespace {

constexpr std::uint32_t kQsos = 1000000;

// The log, generated once per run; every QSO already has its serial number.
os::testing::ScratchFolder& logFolder() {
  static auto dir = [] {
    auto d = std::make_unique<os::testing::ScratchFolder>();
    std::string path = *d / "VELMARW.DBF";
    if (!table::createTable(path, table::structureOf(data::logFileDefinition()))) std::abort();
    table::WorkArea w;
    w.use(path, {}, {.shared = false});
    char buf[16];
    bench::appendGeneratedQsos(w, kQsos, [&](std::uint32_t r, const bench::GeneratedQso&) {
      std::snprintf(buf, sizeof buf, "%8u", r);
      w.fieldPutRaw(w.fieldPos("QSONBR"), buf);
    });
    if (!w.commit()) std::abort();
    // One untimed build first: otherwise the first timed one alone pays for memory the process
    // never used before and for the table's freshly written pages, and the pair's ratio shows
    // which benchmark ran first rather than what each does.
    if (table::createOrders(w, *d / "VELMARW.CDX", data::logOrderSpecs()) !=
        table::CreateResult::kOk)
      std::abort();
    w.close();
    std::filesystem::remove(*d / "VELMARW.cdx");
    return d;
  }();
  return *dir;
}

void BM_CreateLogIndex(benchmark::State& state) {
  auto& dir = logFolder();
  data::setLogLocation(dir / "", "VELMARW");
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(dir / "VELMARW.cdx");
    state.ResumeTiming();
    if (!data::CREATELOGINDEX(nullptr)) state.SkipWithError("CREATELOGINDEX failed");
  }
  table::WorkArea w;
  w.use(dir / "VELMARW.DBF");
  if (w.orderCount() != data::kLogOrderCount) state.SkipWithError("orders missing");
  state.SetItemsProcessed(state.iterations() * kQsos);
}
BENCHMARK(BM_CreateLogIndex)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_OnePassBuildOfTheLogOrders(benchmark::State& state) {
  auto& dir = logFolder();
  const std::vector<table::OrderSpec> specs = data::logOrderSpecs();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(dir / "VELMARW.cdx");
    table::WorkArea w;
    w.use(dir / "VELMARW.DBF", {}, {.shared = false});
    state.ResumeTiming();
    if (table::createOrders(w, dir / "VELMARW.CDX", specs) != table::CreateResult::kOk)
      state.SkipWithError("build failed");
  }
  state.SetItemsProcessed(state.iterations() * kQsos);
}
BENCHMARK(BM_OnePassBuildOfTheLogOrders)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Wall and CPU time (every thread) of `build`, in milliseconds.
struct Timed {
  double wallMs = 0;
  double cpuMs = 0;
};
double processCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
template <typename Build>
Timed timed(Build build) {
  const auto wall = std::chrono::steady_clock::now();
  const double cpu = processCpuMs();
  build();
  return {
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
      processCpuMs() - cpu};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// CREATELOGINDEX (A) and the one-pass build (B) alternating, five rounds each: the medians of
// wall and CPU time, and A / B per round (median, lowest, highest).
void BM_CreateLogIndexBesideOnePassAlternating(benchmark::State& state) {
  auto& dir = logFolder();
  data::setLogLocation(dir / "", "VELMARW");
  const std::vector<table::OrderSpec> specs = data::logOrderSpecs();
  constexpr int kRounds = 5;
  for (auto _ : state) {
    std::vector<double> aWall, bWall, aCpu, bCpu, ratio;
    for (int round = 0; round < kRounds; ++round) {
      std::filesystem::remove(dir / "VELMARW.cdx");
      const Timed a = timed([&] {
        if (!data::CREATELOGINDEX(nullptr)) state.SkipWithError("CREATELOGINDEX failed");
      });
      std::filesystem::remove(dir / "VELMARW.cdx");
      table::WorkArea w;
      w.use(dir / "VELMARW.DBF", {}, {.shared = false});
      const Timed b = timed([&] {
        if (table::createOrders(w, dir / "VELMARW.CDX", specs) != table::CreateResult::kOk)
          state.SkipWithError("build failed");
      });
      w.close();
      aWall.push_back(a.wallMs);
      bWall.push_back(b.wallMs);
      aCpu.push_back(a.cpuMs);
      bCpu.push_back(b.cpuMs);
      ratio.push_back(a.wallMs / b.wallMs);
    }
    state.counters["createlogindex_ms"] = median(aWall);
    state.counters["createlogindex_cpu_ms"] = median(aCpu);
    state.counters["one_pass_ms"] = median(bWall);
    state.counters["one_pass_cpu_ms"] = median(bCpu);
    state.counters["ratio"] = median(ratio);
    state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["ratio_max"] = *std::max_element(ratio.begin(), ratio.end());
  }
}
BENCHMARK(BM_CreateLogIndexBesideOnePassAlternating)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
