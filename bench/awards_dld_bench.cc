// The DLD award on a generated 1,000,000-QSO log (the generated QSOs, 30 % of them DL, a quarter
// of all with a DOK, and 1,200 more of DOK A1 on 80 m) with a 1,200-DOK table: a "New" run
// (target < 2 s), the recount of a "Saved" run (< 50 ms; the run also builds the result's log
// order, reported as index_s), opening the result window (< 100 ms), "S&ort Status" (< 10 ms)
// and the alternate list of A1 on 80 m, whose 1,200 QSOs give the 1,000 lines (< 50 ms).
//   VELMAR_BENCH_RECORDS=1000000 build/bench/awards_dld_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "awards/dld/dld_evaluation.h"
#include "awards/windows/award_members.h"
#include "awards/windows/award_window.h"
#include "bench/award_program.h"
#include "bench/award_runs.h"
#include "bench/kept_log.h"
#include "bench/qso_log.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "data/ref_lists.h"
#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/gui/listbox.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "shell/app.h"

namespace {

constexpr std::uint32_t kBusyDokQsos = 1200;

// The log, made once and kept beside the benchmarks like the other generated logs.
std::string dldLog() {
  const std::uint32_t records = bench::qsoBenchRecords();
  return bench::keptGeneratedLog(
      "dld-award-log", records,
      [records](table::WorkArea& w, std::uint32_t r) {
        if (r % 10 < 3) w.fieldPutRaw(w.fieldPos("DXCC"), "DL   ");
        if (r + kBusyDokQsos > records) {
          w.fieldPutRaw(w.fieldPos("DXCC"), "DL   ");
          w.fieldPutRaw(w.fieldPos("DOK"), "A1          ");
          w.fieldPutRaw(w.fieldPos("BAND"), " 80");
        }
      },
      false);
}

// The program folder: the bench configuration, the grid layouts, 1,200 DOKs (A0 ... X49) and the
// log; made once.
os::testing::ScratchFolder& program() {
  static os::testing::ScratchFolder* folder = [] {
    auto* f = bench::newAwardProgram(dldLog(), false);
    data::ensureDokTable();
    table::WorkArea doks;
    doks.use(*f / "dok.dbf", "", {.shared = false});
    for (char letter = 'A'; letter <= 'X'; ++letter)
      for (int n = 0; n < 50; ++n) {
        doks.append();
        doks.fieldPut("DOK", xbase::Value(letter + std::to_string(n)));
        doks.fieldPut("DOK_NAME", xbase::Value("District " + std::string(1, letter)));
        doks.fieldPut("DXCC", xbase::Value("DL"));
      }
    doks.close();
    return f;
  }();
  return *folder;
}

const awards::DldRequest kRun = {.band = 80, .bandName = "80m", .mode = "Mixed   ", .entity = "DL"};

// A "New" run once, for the benchmarks that need its result.
awards::DldEvaluation& evaluated() {
  static awards::DldEvaluation* e = [] {
    program();
    auto* made = new awards::DldEvaluation;
    if (!made->EVALUATEDLD(kRun)) std::abort();
    framework::SETGLOBAL(xbase::Symbol("GCDLDFNAME"), xbase::Value("DLD_DPL.DBF"));
    return made;
  }();
  return *e;
}

void BM_DldNew(benchmark::State& state) {
  program();
  awards::DldEvaluation e;
  bench::measureRuns(state, e, [&] { return e.EVALUATEDLD(kRun); });
  state.counters["confirmed"] = std::stod(e.totals().confirmed);
  state.counters["doks"] = std::stod(e.totals().doks);
}
BENCHMARK(BM_DldNew)->Unit(benchmark::kMillisecond)->Iterations(3);

// Manual time: the recount and the result index; index_s is the log order the run rebuilds.
void BM_DldSavedRecount(benchmark::State& state) {
  evaluated();
  const std::string saved = awards::dldSavedName(kRun.bandName, kRun.mode, kRun.entity);
  std::filesystem::copy_file(program() / "DLD_DPL.DBF", program() / (saved + ".DBF"),
                             std::filesystem::copy_options::overwrite_existing);
  awards::DldEvaluation e;
  awards::DldRequest request = kRun;
  request.saved = true;
  request.savedName = saved;
  double index = 0;
  for (auto _ : state) {
    if (!e.EVALUATEDLD(request)) state.SkipWithError("the run failed");
    state.SetIterationTime(e.lastRunTimes().pass + e.lastRunTimes().resultIndex);
    index += e.lastRunTimes().index;
  }
  state.counters["index_s"] = index / static_cast<double>(state.iterations());
  state.counters["confirmed"] = std::stod(e.totals().confirmed);
}
BENCHMARK(BM_DldSavedRecount)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The window as the start window opens it: counters, band, SHOW and the natural order.
std::shared_ptr<awards::AWARDDIPLOM> openWindow() {
  auto w = gui::create<awards::AWARDDIPLOM>(nullptr, *awards::awardMember("DLDDIPLOM"));
  const awards::DldTotals& t = evaluated().totals();
  w->setCounter("DIPLALLCOUNT", t.doks);
  w->setCounter("DIPLCFMDACTCOUNT", t.confirmed);
  w->setCounter("DIPLWRKDACTCOUNT", t.worked);
  w->setCounter("DIPLWRKDMISSEDCOUNT", t.missing);
  w->state().mode = "New";
  w->state().selectedBand = std::uint32_t(kRun.band);
  w->state().bandText = " " + kRun.bandName;
  w->state().modeText = kRun.mode;
  w->SHOW();
  w->SET0ORDER();
  return w;
}

void BM_DldOpenResultWindow(benchmark::State& state) {
  evaluated();
  gui::test::Driver driver;
  std::size_t rows = 0;
  for (auto _ : state) {
    auto w = openWindow();
    rows = w->grid()->rows().size();
    w->destroy();
  }
  state.counters["rows shown"] = double(rows);
}
BENCHMARK(BM_DldOpenResultWindow)->Unit(benchmark::kMillisecond);

void BM_DldSortStatus(benchmark::State& state) {
  evaluated();
  gui::test::Driver driver;
  auto w = openWindow();
  for (auto _ : state) w->_SORTSTATUS();
  w->destroy();
}
BENCHMARK(BM_DldSortStatus)->Unit(benchmark::kMillisecond);

// The choice dialog is closed at once: the time is the list's.
void BM_DldAlternateList(benchmark::State& state) {
  evaluated();
  gui::test::Driver driver;
  auto w = openWindow();
  table::DbServer* s = w->server();
  for (s->goTop(); !s->eof(); s->skip())
    if (xbase::TRIM(s->fieldGet(xbase::Value("DOK")).asString()) == "A1") break;
  int lines = 0;
  for (auto _ : state) {
    driver.expectDialog(xbase::Symbol("ALTERNATECALL"), [&](gui::DialogWindow& d) {
      if (auto* list = dynamic_cast<gui::ListBox*>(
              gui::test::Driver::findChild(d, xbase::Symbol("ALTCALLLISTBOX"))))
        lines = list->itemCount();
      d.close();
    });
    w->_ALTERNATECALL();
  }
  if (lines != 1000) state.SkipWithError("the list does not hold 1,000 lines");
  state.counters["lines"] = lines;
  w->destroy();
}
BENCHMARK(BM_DldAlternateList)->Unit(benchmark::kMillisecond);

}  // namespace
