// CREATELOGINDEX on a generated 1,000,000-QSO log: the 13 log orders built behind their progress
// dialogs, after the age and order-count tests and the QSO count; beside it the engine's one-pass
// build of the same 13 orders on the same log (the ratio of the two is the figure to watch). Both
// find the log as an untimed build left it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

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
BENCHMARK(BM_CreateLogIndex)->Unit(benchmark::kMillisecond)->Iterations(1);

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
BENCHMARK(BM_OnePassBuildOfTheLogOrders)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
