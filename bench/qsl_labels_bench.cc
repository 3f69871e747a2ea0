// QSL labels on a generated 1,000,000-QSO log with 10,000 cards to send: the selection, the route
// country and the order up to the file dialog from the to-send view (target < 500 ms) and from
// the all-QSO view (< 1.5 s); folding 10,000 QSOs into labels of several QSOs (< 300 ms); and the
// mark step's "All QSLs printed" in the all-QSO view (< 1.5 s).
#include <benchmark/benchmark.h>

#include "bench/qsl_program.h"
#include "data/qsl_work_tables.h"
#include "exchange/label_fold.h"
#include "platform/gui/buttons.h"
#include "platform/xbase/object_model.h"
#include "qsl/qsl_selectall.h"

namespace {

using bench::Program;
using xbase::Symbol;

void selectUpToTheFileDialog(benchmark::State& state, void (shell::WINSHELL::*view)()) {
  Program p;
  auto* w = p.open<qsl::QSL_SELECTALL>(view);
  if (!w) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    // Cancelled: what is timed is the way to the dialog.
    p.driver.expectFileDialog({});
    p.driver.run([&] { w->printSelection(qsl::QslSelection::kToSend, qsl::QslReport::kLabels); });
  }
}

void BM_LabelSelectionFromTheToSendView(benchmark::State& state) {
  selectUpToTheFileDialog(state, &shell::WINSHELL::QSLSELECTOUTQSL);
}
BENCHMARK(BM_LabelSelectionFromTheToSendView)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LabelSelectionFromTheAllQsoView(benchmark::State& state) {
  selectUpToTheFileDialog(state, &shell::WINSHELL::QSLSELECTALL);
}
BENCHMARK(BM_LabelSelectionFromTheAllQsoView)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FoldTenThousandQsosIntoLabels(benchmark::State& state) {
  os::testing::ScratchFolder folder;
  const std::string sorted = folder / "qsl_sort.dbf", labels = folder / "qslMulti.dbf";
  table::createTable(sorted, data::qslSortLayout());
  table::createTable(labels, data::qslMultiLayout());
  table::WorkArea from, to;
  from.use(sorted, {}, {.shared = false});
  // Stations with one to four QSOs each.
  for (std::uint32_t i = 0; i < 10000; ++i) {
    from.append();
    from.fieldPut("CALLSIGN", xbase::Value("DL" + std::to_string(i / 3 + i % 2)));
    from.fieldPut("MODE", xbase::Value("SSB"));
  }
  from.commit();
  to.use(labels, {}, {.shared = false});
  for (auto _ : state) {
    state.PauseTiming();
    to.zap();
    state.ResumeTiming();
    state.counters["labels"] = double(qsl::foldLabels(from, to, 3));
  }
}
BENCHMARK(BM_FoldTenThousandQsosIntoLabels)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AllPrintedInTheAllQsoView(benchmark::State& state) {
  Program p;
  auto* w = p.open<qsl::QSL_SELECTALL>(&shell::WINSHELL::QSLSELECTALL);
  if (!w) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    p.driver.expectDialog(Symbol("QSL_MARKQSO"),
                          [&](gui::DialogWindow& d) { xbase::send(d, Symbol("OKPB")); });
    p.driver.run([&] { w->MARKPRINTEDALL("A"); });
    state.PauseTiming();
    // The cards to send again for the next run, straight into the file.
    table::DbServer& log = *w->server();
    log.suspendNotification();
    for (std::uint32_t r = 100; r <= log.lastRec(); r += 100) {
      log.goTo(r);
      log.fieldPut(xbase::Value("GQSL"), xbase::Value("J"));
    }
    log.commit();
    log.resetNotification();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AllPrintedInTheAllQsoView)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
