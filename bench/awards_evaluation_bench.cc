// The award evaluations on the generated 1,000,000-QSO log of bench/qso_log.h (award fields from
// the shipped country table) with the shipped reference tables and templates: a "New" run of
// every award, DXCC for MixedAll and 9-Band with LoTW off and on, and a "Saved" recount. Each run
// reports its phases apart (index: the evaluation index build; pass: the walk over the result
// records; result_index) and the log records the pass read.
//
// Targets: a "New" run below 1 s, a "Saved" recount below 20 ms.
//   VELMAR_BENCH_RECORDS=1000000 build/bench/awards_evaluation_bench
// The cross-check of the same rules on a log of that size (ctest runs it on 20,000 QSOs):
//   build/awards/award_crosscheck build/resources/data /tmp/cross 1000000 &&
//   /usr/bin/python3 awards/tests/cross_check.py /tmp/cross /usr/share/hamradio-files/cty.csv
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "awards/dxcc_evaluation.h"
#include "awards/iota_evaluation.h"
#include "awards/template_evaluation.h"
#include "awards/tests/award_log.h"
#include "awards/wae_evaluation.h"
#include "bench/award_runs.h"
#include "bench/qso_log.h"
#include "data/log_location.h"
#include "data/ref_lists.h"
#include "platform/os/folders.h"

namespace {

// The program folder with the shipped tables, the bench configuration, the log and an iota.dbf
// of the groups the log's references are drawn from; made once.
os::testing::ScratchFolder& program() {
  static os::testing::ScratchFolder* folder = [] {
    auto* f = new os::testing::ScratchFolder;
    os::setProgramFolder(f->str());
    bench::copyShippedTables(*f);
    bench::useBenchConfiguration(*f);
    data::setLogLocation(bench::qsoLog(), "LOG");
    const std::string iota = *f / "iota.dbf";
    table::createTable(iota, table::structureOf(data::iotaDefinition()));
    table::WorkArea w;
    w.use(iota, "", {.shared = false});
    for (unsigned n = 0; n < awards::testing::kIotaGroups; ++n) {
      w.append();
      w.fieldPut("IOTA", awards::testing::iotaReference(n));
      w.fieldPut("IOTANAME", "Group " + std::to_string(n));
    }
    return f;
  }();
  return *folder;
}

std::vector<int> bandCodes(std::initializer_list<int> special) {
  std::vector<int> codes(special);
  for (int band : radio::velBands().GETACTIVEBANDS()) codes.push_back(band);
  return codes;
}

// Runs `run` per iteration and reports its phases, the log reads and the entities counted.
void measure(benchmark::State& state, awards::AwardEvaluation& evaluation,
             const std::function<bool()>& run) {
  bench::measureRuns(state, evaluation, run);
  state.counters["entities"] = std::stod(evaluation.fields().ALLCOUNT);
}

void BM_DxccNew(benchmark::State& state) {
  program();
  awards::DxccEvaluation dxcc;
  dxcc.fields().BANDCODES = bandCodes({0, -1, -5, -9});
  const int bandItem = static_cast<int>(state.range(0));
  const bool lotw = state.range(1) != 0;
  measure(state, dxcc, [&] { return dxcc.EVALUATEDXCC(bandItem, 1, "Mixed", lotw, "New", ""); });
}
BENCHMARK(BM_DxccNew)
    ->ArgNames({"band_item", "lotw"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_DxccSavedRecount(benchmark::State& state) {
  program();
  awards::DxccEvaluation dxcc;
  dxcc.fields().BANDCODES = bandCodes({0, -1, -5, -9});
  if (!dxcc.EVALUATEDXCC(4, 1, "Mixed", false, "New", "")) state.SkipWithError("no result");
  std::filesystem::copy_file(program() / "DXCCMBND.DBF", program() / "DXCC_-9M.DBF",
                             std::filesystem::copy_options::overwrite_existing);
  measure(state, dxcc,
          [&] { return dxcc.EVALUATEDXCC(4, 1, "Mixed", false, "Saved", "DXCC_-9M"); });
}
BENCHMARK(BM_DxccSavedRecount)->Unit(benchmark::kMillisecond);

template <typename Evaluation>
void newRun(benchmark::State& state, std::initializer_list<int> special) {
  program();
  Evaluation evaluation;
  evaluation.fields().BANDCODES = bandCodes(special);
  const int bandItem = static_cast<int>(state.range(0));
  measure(state, evaluation, [&] { return evaluation.evaluate(bandItem, 1, false, "New", ""); });
}

void BM_IotaNew(benchmark::State& state) {
  newRun<awards::IotaEvaluation>(state, {0, -9});
}
void BM_WazNew(benchmark::State& state) {
  newRun<awards::WazEvaluation>(state, {0, -5});
}
void BM_WasNew(benchmark::State& state) {
  newRun<awards::WasEvaluation>(state, {0, -5});
}
void BM_WacNew(benchmark::State& state) {
  newRun<awards::WacEvaluation>(state, {0, -5});
}
BENCHMARK(BM_IotaNew)
    ->ArgName("band_item")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WazNew)
    ->ArgName("band_item")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WasNew)
    ->ArgName("band_item")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WacNew)
    ->ArgName("band_item")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_WaeNew(benchmark::State& state) {
  program();
  awards::WaeEvaluation wae;
  wae.fields().MODEITEM = 4;
  measure(state, wae, [&] { return wae.EVALUATEWAE(1, "Mixed", false, "New", ""); });
}
BENCHMARK(BM_WaeNew)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
