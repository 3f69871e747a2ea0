// Opening the list of the QSOs behind one cell of the worked/confirmed matrix on the generated
// 1,000,000-QSO log of bench/qso_log.h: the home entity "DL" on 20 m (about 25,000 QSOs), the
// whole opening (window, columns, temporary index over the whole log, scope, caption, first
// page) and, to say where the time goes, its parts alone: the window without a selection, the
// index build with its scope, the first cursor move (the caption's place), and the index build
// of every record (no condition) as the comparison. Each run closes its list, which deletes the
// index again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/qso_log.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "qso/pages/qslmatrixselect.h"
#include "qso/pages/qslmatrixselect_index.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

struct Program {
  Program() {
    shell::registerProgramClasses();
    qso::registerQsoClasses();
    qso::registerQslMatrixSelectClasses();
    os::setProgramFolder(folder.str());
    bench::useBenchConfiguration(folder);
    data::setLogLocation(bench::qsoLog(), "LOG");
    settings::definitions().DEF_SMODE = false;
  }
  os::testing::ScratchFolder folder;
};

Program& program() {
  static Program p;
  return p;
}

void BM_OpenCellList(benchmark::State& state) {
  program();
  std::uint64_t listed = 0;
  for (auto _ : state) {
    auto list = gui::create<qso::QSLMATRIXSELECT>(nullptr);
    list->setSize({700, 400});
    list->SET_INDEX("DXCC", "DL", 20, "SSB", " 20m");
    listed = list->server()->orderKeyCount();
    benchmark::DoNotOptimize(list->caption());
    state.PauseTiming();
    list->destroy();
    gui::processPending();
    state.ResumeTiming();
  }
  state.counters["qsos_listed"] = double(listed);
}
BENCHMARK(BM_OpenCellList)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first move of the cursor after opening: the caption's place is looked up in the list,
// which is read through its index once.
void BM_Part_FirstCursorMove(benchmark::State& state) {
  program();
  for (auto _ : state) {
    state.PauseTiming();
    auto list = gui::create<qso::QSLMATRIXSELECT>(nullptr);
    list->setSize({700, 400});
    list->SET_INDEX("DXCC", "DL", 20, "SSB", " 20m");
    state.ResumeTiming();
    list->QSLMATRIXSELECTBROWSER->skip(1);
    benchmark::DoNotOptimize(list->caption());
    state.PauseTiming();
    list->destroy();
    gui::processPending();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Part_FirstCursorMove)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window with its log server and the columns of the last-QSOs layout, no selection.
void BM_Part_WindowAlone(benchmark::State& state) {
  program();
  for (auto _ : state) {
    auto list = gui::create<qso::QSLMATRIXSELECT>(nullptr);
    benchmark::DoNotOptimize(list.get());
    state.PauseTiming();
    list->destroy();
    gui::processPending();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Part_WindowAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The temporary index of the cell with its scope on a log server, no window.
void BM_Part_CellIndex(benchmark::State& state) {
  program();
  const std::string bag = qso::privateTempFolder() + "bench.cdx";
  for (auto _ : state) {
    data::LOG_FILE log;
    const bool built = qso::selectCell(log, {"DXCC", "DL", 20, "SSB", false, {}}, bag);
    if (!built) state.SkipWithError("index not built");
    state.PauseTiming();
    log.close();
    qso::dropCellList(bag);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Part_CellIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same key over every record, as an index without the cell's condition would be built.
void BM_Part_WholeLogIndex(benchmark::State& state) {
  program();
  const std::string bag = qso::privateTempFolder() + "whole.cdx";
  for (auto _ : state) {
    table::WorkArea log;
    log.use(data::logTablePath(), "", table::OpenOptions{false, true});
    table::OrderSpec spec("WHOLE", qso::cellKeyExpression("DXCC", false));
    spec.key = qso::cellKeyFunction("DXCC", false);
    if (table::createOrder(log, bag, spec) != table::CreateResult::kOk)
      state.SkipWithError("index not built");
    state.PauseTiming();
    log.close();
    qso::dropCellList(bag);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Part_WholeLogIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
