// The statistics on the generated 1,000,000-QSO log of bench/qso_log.h: the numeric statistics
// of all five categories over every band with the report file written (target < 3 s), the QSL
// statistics over the whole log (< 500 ms), and opening either dialog (< 100 ms).
//   VELMAR_BENCH_RECORDS=1000000 build/bench/awards_statistics_bench
#include <benchmark/benchmark.h>

#include <cstdio>

#include "awards/statistics/number_count.h"
#include "awards/statistics/number_report.h"
#include "awards/statistics/velnumberstat.h"
#include "bench/qso_log.h"
#include "data/log_location.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/xbase/codepage.h"
#include "qsl/qsl_statistics.h"
#include "qsl/qsl_statistik.h"
#include "shell/app.h"

namespace {

// The shared log folder is enough here; no further tables are added.
os::testing::ScratchFolder& program() {
  return bench::qsoLogProgram();
}

void BM_NumberStatAllCategoriesToFile(benchmark::State& state) {
  const os::testing::ScratchFolder& folder = program();
  awards::statistics::NumberStatRun run{.bands = radio::velBands().GETACTIVEBANDS()};
  // Switches on every category; a default run is not relied on for that.
  run.categories.fill(true);
  int worked = 0;
  for (auto _ : state) {
    // The log is opened anew in each iteration, so the time covers opening, counting, building the
    // text and writing the file.
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = true, .readOnly = true});
    // The count visits every record anyway, and without an index it can read them in file order.
    log.clearIndex();
    const auto counts = awards::statistics::countNumbers(log, run);
    std::string text = awards::statistics::reportHeader(xbase::DATE(), "LOG");
    for (int c = 0; c < awards::statistics::kCategoryCount; ++c)
      text += awards::statistics::reportCategory(c, counts[c], false);
    // The summary gets a pointer to `counts`, which lives until the end of this iteration.
    text += awards::statistics::reportSummary({.categories = run.categories, .counts = &counts});
    // The report is put together in UTF-8 and converted once, as a whole, to Windows-1252.
    const std::string bytes = xbase::utf8ToCp1252(text);
    // Mode "wb" empties the file on each pass, so it holds one report and does not grow; it also
    // writes line ends unchanged.
    std::FILE* f = std::fopen((folder / "VEL_STAT.TXT").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // Only the first category's figure is kept for the counter, which is set after the loop.
    worked = counts[0].worked;
  }
  state.counters["callsigns"] = worked;
}
BENCHMARK(BM_NumberStatAllCategoriesToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QslStatisticsWholeLog(benchmark::State& state) {
  program();
  std::uint32_t qsos = 0;
  for (auto _ : state) {
    table::WorkArea log;
    log.use(data::logTablePath(), "qslstat", {.shared = true, .readOnly = true});
    log.clearIndex();
    // The upper bound is the last day a four-digit year can express, so it cuts off no QSO.
    qsos = qsl::countQslCards(log, xbase::Date(), xbase::Date::fromYmd(9999, 12, 31)).qsos;
  }
  state.counters["qsos"] = qsos;
}
BENCHMARK(BM_QslStatisticsWholeLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// Destroying the dialog is timed along with creating it; class registration is not.
template <class Dialog>
void BM_OpenDialog(benchmark::State& state) {
  program();
  gui::test::Driver driver;
  shell::registerProgramClasses();
  for (auto _ : state) {
    auto d = gui::create<Dialog>(nullptr);
    d->destroy();
  }
}
BENCHMARK(BM_OpenDialog<awards::statistics::VELNUMBERSTAT>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_OpenDialog<qsl::QSLSTATISTIK>)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
