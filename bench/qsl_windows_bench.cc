// The incoming-QSL window on a generated 1,000,000-QSO log with every 1,000th QSO marked for
// printing: opening it from the shell with the count of marks (target < 300 ms), one keystroke
// of the callsign search (< 1 ms), one record move with the radio groups and the card-picture
// look-up (< 2 ms), and "Unmark QSOs" (< 1 s).
#include <benchmark/benchmark.h>

#include "bench/qsl_program.h"
#include "browse/search_box.h"
#include "framework/grid/brwbbrowser.h"

namespace {

using bench::Program;

void BM_OpenIncomingWindowWithMarks(benchmark::State& state) {
  Program p;
  for (auto _ : state) {
    qsl::QSL_EINGANG* w = p.open();
    if (!w) {
      state.SkipWithError("no window");
      break;
    }
    state.PauseTiming();
    state.counters["marked"] = double(w->GETMARKEDQSO());
    p.driver.close(*w);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenIncomingWindowWithMarks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SearchKeystroke(benchmark::State& state) {
  Program p;
  qsl::QSL_EINGANG* w = p.open();
  if (!w || !w->searchBox()) {
    state.SkipWithError("no window");
    return;
  }
  const char* texts[] = {"D", "DL", "DL1", "K", "KA"};
  std::size_t i = 0;
  for (auto _ : state) {
    w->searchBox()->setText(texts[i++ % 5]);
    w->editChange(*w->searchBox());
  }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_RecordMoveWithStatesAndPicture(benchmark::State& state) {
  Program p;
  qsl::QSL_EINGANG* w = p.open();
  if (!w || !w->pageGrid()) {
    state.SkipWithError("no window");
    return;
  }
  framework::BRWBBROWSER& grid = *w->pageGrid();
  bool forward = true;
  for (auto _ : state) {
    grid.skip(forward ? 1 : -1);
    forward = !forward;
  }
}
BENCHMARK(BM_RecordMoveWithStatesAndPicture)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_UnmarkQsos(benchmark::State& state) {
  Program p;
  qsl::QSL_EINGANG* w = p.open();
  if (!w) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    w->QSLUNSELECTQSO();
    state.PauseTiming();
    // The marks back for the next run, straight into the file.
    w->server()->suspendNotification();
    for (std::uint32_t r = 1000; r <= w->server()->lastRec(); r += 1000) {
      w->server()->goTo(r);
      w->server()->fieldPut(xbase::Value("SQSL"), xbase::Value("M"));
    }
    w->server()->commit();
    w->server()->resetNotification();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UnmarkQsos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
