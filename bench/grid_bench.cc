// The grid on a large log-like table with 13 orders: opening the server and the grid and
// painting the first page, Page Down, a jump to the last record, and a page read with and
// without two colour conditions per row. The table is made once per run in a scratch folder;
// VELMAR_GRID_BENCH_RECORDS sets its size (default 1,000,000).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/grid/grid.h"
#include "platform/grid/tests/grid_fixture.h"
#include "platform/gui/desktop.h"
#include "platform/gui/recording_canvas.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/dbserver.h"

namespace {

constexpr int kPageRows = 40;

int recordCount() {
  const char* n = std::getenv("VELMAR_GRID_BENCH_RECORDS");
  return n ? std::max(100, std::atoi(n)) : 1000000;
}

// The table, made on first use and removed at exit.
const std::string& logPath() {
  static os::testing::ScratchFolder dir;
  static const std::string path = [] {
    std::string p = dir / "log.dbf";
    auto start = std::chrono::steady_clock::now();
    grid::testing::makeLog(p, recordCount(), 11);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "grid bench: %d records with 13 orders made in %.1f s\n", recordCount(),
                 s);
    return p;
  }();
  return path;
}

// An owner window and a grid of 40 rows over the log in CALLSIGN order.
struct OpenGrid {
  OpenGrid() {
    server.init(xbase::Value(logPath()));
    server.setOrder(xbase::Value("CALLS"));
    owner = gui::create<gui::Window>();
    owner->setRect({0, 0, 800, 900});
    grid = gui::create<grid::Grid>(owner.get(), 1);
    grid->setRect({0, 0, 800, grid->captionHeight() + kPageRows * grid->rowHeight()});
    grid->use(server);
  }
  ~OpenGrid() {
    grid->release();
    grid->destroy();
    owner->destroy();
  }
  void addConditions() {
    grid::Column& eqsl = *grid->findColumn(xbase::Symbol("EQSL"));
    eqsl.conditions.push_back(
        std::make_shared<grid::ColorCondition>("Server:eqsl='E' .or. Server:eqsl='R'",
                                               gui::RGB(0, 0, 0), gui::Brush(gui::RGB(0, 200, 0))));
    eqsl.conditions.push_back(
        std::make_shared<grid::ColorCondition>("Server:eqsl='J' .or. Server:eqsl='Y'",
                                               gui::RGB(0, 0, 0), gui::Brush(gui::RGB(0, 0, 200))));
  }
  table::DbServer server;
  std::shared_ptr<gui::Window> owner;
  std::shared_ptr<grid::Grid> grid;
};

void BM_OpenAndFirstPage(benchmark::State& state) {
  logPath();
  gui::RecordingCanvas canvas({800, 900});
  for (auto _ : state) {
    OpenGrid g;
    canvas.clear();
    g.grid->paintTo(canvas);
    benchmark::DoNotOptimize(canvas.ops().size());
  }
}
BENCHMARK(BM_OpenAndFirstPage)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& state) {
  OpenGrid g;
  for (auto _ : state) {
    g.grid->pageDown();
    if (g.grid->cursorRow() == int(g.grid->rows().size()) - 1 &&
        g.grid->rows().back().id == g.grid->currentRecord() && g.grid->scrollPosition() >= 1.0)
      g.grid->goTop();
  }
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMicrosecond);

void BM_JumpToLast(benchmark::State& state) {
  OpenGrid g;
  for (auto _ : state) {
    state.PauseTiming();
    g.grid->goTop();
    state.ResumeTiming();
    g.grid->goBottom();
  }
}
BENCHMARK(BM_JumpToLast)->Unit(benchmark::kMicrosecond);

// A page read again, without and with two colour conditions per row: the difference is what
// the conditions cost per page.
void BM_PageRead(benchmark::State& state) {
  OpenGrid g;
  if (state.range(0)) g.addConditions();
  for (auto _ : state) g.grid->refresh();
}
BENCHMARK(BM_PageRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
