// The QSO charts on the generated 1,000,000-QSO log of bench/qso_log.h (dates spread over 81
// years): opening the selection window (target < 100 ms), building its date index $QSOSTAT.CDX
// behind the progress dialog (< 2 s), a band, continent or distance count over one year
// (< 150 ms) and over the whole log (< 1.5 s), the twelve months of the month chart (< 150 ms),
// and one repaint of an 18-column chart (< 5 ms).
//   VELMAR_BENCH_RECORDS=1000000 build/bench/awards_charts_bench
#include <benchmark/benchmark.h>

#include "awards/statistics/chart_count.h"
#include "awards/statistics/graphwindow.h"
#include "awards/statistics/statistics_classes.h"
#include "awards/statistics/velgraphsel.h"
#include "bench/qso_log.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "radio/dates.h"
#include "shell/app.h"

namespace {

using awards::statistics::ChartFilter;
using xbase::Date;

os::testing::ScratchFolder& program() {
  return bench::qsoLogProgram();
}

// Makes the one driver on the first call and never deletes it, so no destructor runs at process
// exit. The window classes are registered in the same step, which is why each benchmark calls this
// before it creates a window.
gui::test::Driver& driver() {
  static gui::test::Driver* d = [] {
    auto* made = new gui::test::Driver;
    shell::registerProgramClasses();
    awards::registerStatisticsClasses();
    return made;
  }();
  return *d;
}

// Indexes the log by DATUM under the order name QSOSTAT, the name dateOrdered() selects later.
// Returns false on failure and leaves it to the caller whether to abort or to skip.
bool buildIndex(const std::string& file) {
  data::LOG_FILE log;
  log.clearIndex();
  return data::CREATEINDEX(log, nullptr, "QSOSTAT", file, "DATUM", {}, false,
                           "Index file for QSO Statistics", "Index file 1 of 1");
}

// The log in date order, through the index built once.
std::unique_ptr<table::WorkArea> dateOrdered() {
  // The static initialiser builds the index on the first call only; later calls just open another
  // work area on the same file. A failed build aborts, as the counts have no date order to run on.
  static const std::string index = [] {
    program();
    driver();
    const std::string file = os::programFolder() + "$QSOSTAT.CDX";
    if (!buildIndex(file)) std::abort();
    return file;
  }();
  auto log = std::make_unique<table::WorkArea>();
  log->use(data::logTablePath(), "", {.shared = true, .readOnly = true});
  log->clearIndex();
  log->setIndex(index);
  log->setOrder("QSOSTAT");
  return log;
}

// Either the calendar year 1990 or the whole log, from an empty date up to the end of 9999, with
// every band of the bench in both cases.
ChartFilter filterOf(bool wholeLog) {
  ChartFilter f{.from = wholeLog ? Date() : Date::fromYmd(1990, 1, 1),
                .to = wholeLog ? Date::fromYmd(9999, 12, 31) : Date::fromYmd(1990, 12, 31)};
  for (int b : bench::kBands) f.bands.push_back(b);
  return f;
}

void BM_ChartOpenSelectionWindow(benchmark::State& state) {
  program();
  driver();
  for (auto _ : state) {
    auto w = gui::create<awards::statistics::VELGRAPHSEL>(nullptr);
    w->destroy();
  }
}
BENCHMARK(BM_ChartOpenSelectionWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartBuildDateIndex(benchmark::State& state) {
  program();
  driver();
  // A file of its own, so that removing it leaves alone the $QSOSTAT.CDX that dateOrdered() shares
  // between benchmarks. Removing a file that does not exist yet is no error.
  const std::string file = program() / "BUILT.CDX";
  for (auto _ : state) {
    std::filesystem::remove(file);
    if (!buildIndex(file)) state.SkipWithError("the index was not built");
  }
}
// Fixed at three builds instead of letting the library choose the number of runs.
BENCHMARK(BM_ChartBuildDateIndex)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ChartBands(benchmark::State& state) {
  // Opened before the loop, so neither a first index build nor opening the table counts towards
  // the time.
  auto log = dateOrdered();
  const ChartFilter f = filterOf(state.range(0) != 0);
  int n = 0;
  for (auto _ : state) n = awards::statistics::countPerBand(*log, f).front();
  state.counters["160m"] = n;
}
// Argument 0 counts the year 1990, 1 the whole log.
BENCHMARK(BM_ChartBands)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartContinents(benchmark::State& state) {
  auto log = dateOrdered();
  const ChartFilter f = filterOf(state.range(0) != 0);
  int eu = 0;
  for (auto _ : state) eu = awards::statistics::countPerContinent(*log, f)[2];
  state.counters["EU"] = eu;
}
BENCHMARK(BM_ChartContinents)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartDistances(benchmark::State& state) {
  auto log = dateOrdered();
  const ChartFilter f = filterOf(state.range(0) != 0);
  const auto classes =
      awards::statistics::distanceClasses(awards::statistics::builtInClasses(true));
  // Two own stations: the active one placed by coordinates, the other by its locator only.
  const awards::statistics::OwnPositions own{.activeNumber = "1",
                                             .longitude = 13.4,
                                             .latitude = 52.5,
                                             .configs = {{.number = "2", .locator = "JN58"}}};
  int open = 0;
  for (auto _ : state) open = awards::statistics::countPerDistance(*log, f, *classes, own).back();
  state.counters["open class"] = open;
}
BENCHMARK(BM_ChartDistances)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Twelve separate range counts per iteration, from 1 to 31 March 1990 up to 1 to 28 February 1991.
void BM_ChartTwelveMonths(benchmark::State& state) {
  auto log = dateOrdered();
  ChartFilter f = filterOf(false);
  int total = 0;
  for (auto _ : state) {
    total = 0;
    // Set back on every iteration, since the loop below leaves it at 1 March 1991.
    f.from = Date::fromYmd(1990, 3, 1);
    for (int m = 0; m < 12; ++m) {
      // The month's end is taken from its first day, so this must come before the start moves on.
      f.to = radio::_EOM(f.from);
      total += awards::statistics::countRange(*log, f);
      f.from = radio::_ADDMONTH(f.from, 1);
    }
  }
  state.counters["qsos"] = total;
}
BENCHMARK(BM_ChartTwelveMonths)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartRepaintEighteenColumns(benchmark::State& state) {
  driver();
  std::vector<chart::Entry> entries;
  // Labels 100 to 1800 with uneven heights 0, 37, 24, 11, 48 and so on; no two of the 18 are
  // equal, as 37 and 50 share no factor.
  for (int i = 0; i < 18; ++i)
    entries.push_back({std::to_string(100 * (i + 1)), double(i * 37 % 50)});
  auto w = gui::create<awards::statistics::GRAPHWINDOW>(nullptr, entries);
  w->setFrameSize({710, 400});
  w->show(gui::SW_SHOWNORMAL);
  // Sized from the surface only after the frame has its size and the window is shown.
  gui::RecordingCanvas canvas(w->surface().size());
  for (auto _ : state) {
    // Each repaint starts on an emptied canvas, so recordings do not pile up over the iterations.
    canvas.clear();
    w->surface().paintTo(canvas);
  }
  w->destroy();
}
BENCHMARK(BM_ChartRepaintEighteenColumns)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
