// The log editor on the generated 1,000,000-QSO log (bench/qso_log.h) with the shipped grid
// layout of 38 and more columns. Targets: opening to the first page < 100 ms; Page Down with the
// repaint < 1 ms; switching to callsign order < 20 ms; a search-box keystroke < 1 ms; a record
// move with the form shown < 2 ms; Find first with the only hit in the last QSO and Find next
// without a hit < 1 s each; Replace all changing 10,000 QSOs in BEM < 2 s, in MODE (a key of
// most orders) < 5 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/log_program.h"
#include "bench/qso_log.h"
#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "browse/search_box.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "log/edit/logedit.h"
#include "log/edit/logfile_pages.h"
#include "log/log_classes.h"
#include "platform/grid/column.h"
#include "platform/gui/desktop.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

using xbase::Value;

using Program = bench::LogProgram;

Program& program() {
  static Program p;
  return p;
}

// The editor, open and shown, on the log of program().
struct Editor {
  Editor() {
    program();
    window = gui::create<logbook::LOGEDIT>(nullptr);
    window->show(gui::SW_SHOWNORMAL);
  }
  ~Editor() {
    window->destroy();
    gui::destroyAllWindows();
  }
  framework::BRWBBROWSER& grid() const { return *window->gridPage()->LOGFILEBROWSER(); }
  void toColumn(const char* field) const {
    grid::Column* c = grid().findColumn(xbase::Symbol(field));
    if (c) grid().setCurrentColumn(grid().positionOf(*c));
  }
  gui::test::Driver driver;
  std::shared_ptr<logbook::LOGEDIT> window;
};

void BM_OpenLogEditor(benchmark::State& state) {
  program();
  gui::test::Driver driver;
  for (auto _ : state) {
    auto w = gui::create<logbook::LOGEDIT>(nullptr);
    w->show(gui::SW_SHOWNORMAL);
    benchmark::DoNotOptimize(w->gridPage()->LOGFILEBROWSER()->rows().size());
    state.PauseTiming();
    w->destroy();
    gui::destroyAllWindows();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLogEditor)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PageDownWithRepaint(benchmark::State& state) {
  Editor e;
  framework::BRWBBROWSER& g = e.grid();
  g.goTop();
  gui::RecordingCanvas canvas({g.size().width, g.size().height});
  state.counters["columns"] = g.columnOpenCount();
  for (auto _ : state) {
    g.pageDown();
    canvas.clear();
    g.paintTo(canvas);
    benchmark::DoNotOptimize(canvas.ops().size());
  }
}
BENCHMARK(BM_PageDownWithRepaint)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_SwitchToCallsignOrder(benchmark::State& state) {
  Editor e;
  for (auto _ : state) {
    e.window->gridPage()->sortByCallsign(true);
    state.PauseTiming();
    e.window->gridPage()->sortByCallsign(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwitchToCallsignOrder)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_SearchBoxKeystroke(benchmark::State& state) {
  Editor e;
  e.window->gridPage()->sortByCallsign(true);
  browse::SUCHE_SINGLELINEEDIT& box = *e.window->searchBox();
  const char* texts[] = {"D", "DL", "DL1", "DL1A", "DL1AB", "K", "KA", "KA1"};
  std::size_t i = 0;
  for (auto _ : state) box.setText(texts[i++ % 8]);
}
BENCHMARK(BM_SearchBoxKeystroke)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_RecordMoveWithFormShown(benchmark::State& state) {
  Editor e;
  e.window->tabControl()->selectIndex(1);
  table::DbServer& log = *e.window->server();
  log.goTop();
  for (auto _ : state) log.skip(1);
}
BENCHMARK(BM_RecordMoveWithFormShown)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_FindFirstOnlyHitInLastQso(benchmark::State& state) {
  Editor e;
  table::DbServer& log = *e.window->server();
  log.goBottom();
  const std::string call = log.fieldGet(Value("CALLSIGN")).asString();
  e.toColumn("CALLSIGN");
  bool found = false;
  for (auto _ : state) found = e.window->SRCHLOG(call, "F", true, true);
  state.counters["found_record"] = found ? double(log.recNo()) : 0;
}
BENCHMARK(BM_FindFirstOnlyHitInLastQso)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindNextWithoutHit(benchmark::State& state) {
  Editor e;
  e.window->server()->goTop();
  e.toColumn("CALLSIGN");
  for (auto _ : state) benchmark::DoNotOptimize(e.window->SRCHLOG("ZZZZ9", "N", true, true));
}
BENCHMARK(BM_FindNextWithoutHit)->Unit(benchmark::kMillisecond)->Iterations(3);

// Marks every 100th QSO with `mark` in `field` (10,000 of a million), then times Replace all
// turning the marks into the other text and back.
void replaceAll(benchmark::State& state, const char* field, const char* a, const char* b) {
  Editor e;
  table::DbServer& log = *e.window->server();
  for (std::uint32_t r = 100; r <= log.lastRec(); r += 100) {
    log.goTo(r);
    log.fieldPut(Value(field), Value(a));
  }
  log.commit();
  e.toColumn(field);
  bool forth = true;
  for (auto _ : state) {
    e.driver.expectMessageBox({}, gui::IDYES);
    e.window->REPLALLLOG(forth ? a : b, forth ? b : a, true, true);
    forth = !forth;
  }
}

void BM_ReplaceAll10000InBem(benchmark::State& state) {
  replaceAll(state, "BEM", "BENCH-A", "BENCH-B");
}
BENCHMARK(BM_ReplaceAll10000InBem)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReplaceAll10000InMode(benchmark::State& state) {
  replaceAll(state, "MODE", "BENCHA", "BENCHB");
}
BENCHMARK(BM_ReplaceAll10000InMode)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
