// The grid on the generated log (the 59-field layout with its 13 orders, see cachedLog): opening
// the server and the grid and painting the first page, Page Down with its repaint, a jump to the
// last record, and a page read with and without two colour conditions per row. Targets: the
// first page and Page Down each under 0.5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/cached_log.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/recording_canvas.h"
#include "platform/table/dbserver.h"

namespace {

constexpr int kPageRows = 40;

const std::string& logPath() {
  static const std::string path = bench::cachedLog(bench::benchRecords()) + "/log.dbf";
  return path;
}

// An owner window and a grid of 40 rows over the log in its main order (call, date, time).
struct OpenGrid {
  OpenGrid() {
    server.init(xbase::Value(logPath()));
    server.setOrder(xbase::Value("log1"));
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
  // On a column in view (rows read only those): EQSL lies beyond the 800 px.
  void addConditions() {
    grid::Column& call = *grid->findColumn(xbase::Symbol("CALLSIGN"));
    call.conditions.push_back(
        std::make_shared<grid::ColorCondition>("Server:eqsl='E' .or. Server:eqsl='R'",
                                               gui::RGB(0, 0, 0), gui::Brush(gui::RGB(0, 200, 0))));
    call.conditions.push_back(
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

void BM_PageDownAndRepaint(benchmark::State& state) {
  OpenGrid g;
  gui::RecordingCanvas canvas({800, 900});
  for (auto _ : state) {
    g.grid->pageDown();
    canvas.clear();
    g.grid->paintTo(canvas);
    if (g.grid->cursorRow() == int(g.grid->rows().size()) - 1 &&
        g.grid->rows().back().id == g.grid->currentRecord() && g.grid->scrollPosition() >= 1.0)
      g.grid->goTop();
  }
}
BENCHMARK(BM_PageDownAndRepaint)->Unit(benchmark::kMicrosecond);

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
