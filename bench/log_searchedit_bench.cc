// The search result editor on results of the generated 1,000,000-QSO log (bench/qso_log.h).
// Targets: opening on a 100,000-record result < 100 ms; a cell edit written back to the log
// < 5 ms; Replace all changing 10,000 of 100,000 results < 5 s; unmarking 100,000 results < 5 s;
// a beam map of 10,000 results < 500 ms; a QSL label run's print copy, route countries and order
// of 10,000 results up to the file dialog < 3 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/log_program.h"
#include "bench/qso_log.h"
#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "data/log_location.h"
#include "data/ref_maps.h"
#include "framework/dialogs/dlgbitmap.h"
#include "log/log_classes.h"
#include "log/search/result_table.h"
#include "log/searchedit/searchedit.h"
#include "platform/grid/column.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/table/work_area.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

using xbase::Value;

// The log windows' program folder with a map table.
struct Program : bench::LogProgram {
  Program() {
    std::string error;
    data::writeMaps(folder.str() + "/", {{"WORLD", "World", 0, 360, -90, 90, "w"}}, &error);
  }
};

Program& program() {
  static Program p;
  return p;
}

// VEL_SRCH.DBF of `count` hits, every `step`-th QSO of the log.
void makeResult(std::uint32_t count, std::uint32_t step) {
  Program& p = program();
  table::WorkArea log;
  log.use(p.folder.str() + "/LOG.DBF", "akt_log", {.shared = true, .readOnly = true});
  std::vector<std::uint32_t> hits;
  for (std::uint32_t r = 1; r <= log.lastRec() && hits.size() < count; r += step) hits.push_back(r);
  if (!logsearch::buildResultTable(p.folder.str() + "/", log, hits, {}).ok) std::abort();
}

// The editor, open and shown, on the result made last.
struct Editor {
  Editor() {
    window = gui::create<logbook::SEARCHEDIT>(nullptr);
    window->show(gui::SW_SHOWNORMAL);
  }
  ~Editor() {
    window->destroy();
    gui::destroyAllWindows();
  }
  gui::test::Driver driver;
  std::shared_ptr<logbook::SEARCHEDIT> window;
};

void BM_OpenOn100kResult(benchmark::State& state) {
  makeResult(100000, 10);
  gui::test::Driver driver;
  for (auto _ : state) {
    auto w = gui::create<logbook::SEARCHEDIT>(nullptr);
    w->show(gui::SW_SHOWNORMAL);
    benchmark::DoNotOptimize(w->grid()->rows().size());
    state.PauseTiming();
    w->destroy();
    gui::destroyAllWindows();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenOn100kResult)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CellEditWrittenBack(benchmark::State& state) {
  makeResult(100000, 10);
  Editor e;
  table::DbServer& result = *e.window->server();
  std::uint32_t r = 1;
  bool flip = false;
  for (auto _ : state) {
    result.goTo(r);
    e.window->rememberCurrent();
    result.fieldPut(Value("BEM"), Value(flip ? "bench edit a" : "bench edit b"));
    result.notify(table::kNotifyFieldChange, Value("BEM"));
    r = r % 1000 + 1;
    flip = !flip;
  }
}
BENCHMARK(BM_CellEditWrittenBack)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ReplaceAll10000Of100k(benchmark::State& state) {
  makeResult(100000, 10);
  Editor e;
  table::DbServer& result = *e.window->server();
  result.suspendNotification();
  for (std::uint32_t r = 10; r <= result.lastRec(); r += 10) {
    result.goTo(r);
    result.fieldPut(Value("BEM"), Value("BENCH-A"));
  }
  result.commit();
  result.resetNotification();
  framework::BRWBBROWSER& g = *e.window->grid();
  if (grid::Column* c = g.findColumn(xbase::Symbol("BEM"))) g.setCurrentColumn(g.positionOf(*c));
  bool forth = true;
  for (auto _ : state) {
    e.driver.expectMessageBox({}, gui::IDYES);
    e.window->REPLALLLOG(forth ? "BENCH-A" : "BENCH-B", forth ? "BENCH-B" : "BENCH-A", true, true);
    forth = !forth;
  }
}
BENCHMARK(BM_ReplaceAll10000Of100k)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_UnmarkAll100k(benchmark::State& state) {
  makeResult(100000, 10);
  Editor e;
  for (auto _ : state) e.window->_LE_UNMARK();
}
BENCHMARK(BM_UnmarkAll100k)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BeamMapOf10k(benchmark::State& state) {
  makeResult(10000, 100);
  Editor e;
  for (auto _ : state) benchmark::DoNotOptimize(e.window->beamMapWindow(1));
}
BENCHMARK(BM_BeamMapOf10k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LabelRunPrintCopyOf10k(benchmark::State& state) {
  makeResult(10000, 100);
  Editor e;
  for (auto _ : state) {
    // Cancelled: what is timed is the way to the dialog.
    e.driver.expectFileDialog({});
    e.driver.run([&] { e.window->_QSL_DRUCK_ALL(); });
  }
}
BENCHMARK(BM_LabelRunPrintCopyOf10k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
