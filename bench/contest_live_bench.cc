// The live score windows on the 1,000,000-QSO generated log (see cachedLog; targets): opening the
// field-day, WPX, VHF/UHF and both DIG windows with their full count (each under 1 s), the update
// after one saved QSO as it runs inside the QSO entry window's save (under 2 ms), and painting the
// contest number (under 1 ms). The update appends to a copy of the log in a scratch folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/cached_log.h"
#include "contest/contest_classes.h"
#include "contest/contestnummer.h"
#include "contest/digeval.h"
#include "contest/fdeval.h"
#include "contest/ukweval.h"
#include "contest/wpxeval.h"
#include "data/log_location.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/recording_canvas.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

namespace fs = std::filesystem;

// The classes registered, the contest period open and the program folder a scratch folder; the
// generated log made or found.
const std::string& prepared() {
  static const std::string log = [] {
    static os::testing::ScratchFolder program;
    os::setProgramFolder(program.str() + "/");
    shell::registerProgramClasses();
    contest::registerContestClasses();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_HQ_SDATE = d.DEF_HQ_EDATE = xbase::Date();
    d.DEF_DXCC = "DL   ";
    d.DEF_CONT = "EU";
    return bench::cachedLog(bench::benchRecords());
  }();
  return log;
}

template <class W>
void BM_OpenScoreWindow(benchmark::State& state) {
  data::setLogLocation(prepared() + "/", "log");
  for (auto _ : state) {
    auto w = gui::create<W>(nullptr);
    benchmark::DoNotOptimize(w.get());
    w->destroy();
  }
}
BENCHMARK(BM_OpenScoreWindow<contest::FDEVAL>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScoreWindow<contest::WPXEVAL>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScoreWindow<contest::UKWEVAL>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScoreWindow<contest::DIGEVAL>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScoreWindow<contest::DIGEVALVHF>)->Unit(benchmark::kMillisecond);

// A QSO appended to a copy of the log (outside the timing), then the window's update.
template <class W>
void BM_UpdateAfterSavedQso(benchmark::State& state, const char* update) {
  static os::testing::ScratchFolder copy;
  const std::string file = copy / "VELMARW.DBF";
  if (!fs::exists(file)) fs::copy_file(prepared() + "/log.dbf", file);
  data::setLogLocation(copy.str() + "/", "VELMARW");
  auto w = gui::create<W>(nullptr);
  table::WorkArea log;
  log.use(file, {}, {.shared = true});
  for (auto _ : state) {
    state.PauseTiming();
    log.append();
    log.fieldPut("BAND", xbase::Value(20.0));
    log.fieldPut("DXCC", xbase::Value("DL"));
    log.fieldPut("LOCATOR", xbase::Value("JO31AB"));
    log.unlock();
    state.ResumeTiming();
    xbase::send(*w, xbase::Symbol(update));
  }
  w->destroy();
}
void BM_FieldDayUpdate(benchmark::State& state) {
  BM_UpdateAfterSavedQso<contest::FDEVAL>(state, "FDPUNKTE");
}
void BM_WpxUpdate(benchmark::State& state) {
  BM_UpdateAfterSavedQso<contest::WPXEVAL>(state, "WPXPUNKTE");
}
void BM_VhfUpdate(benchmark::State& state) {
  BM_UpdateAfterSavedQso<contest::UKWEVAL>(state, "UKWPUNKTE");
}
void BM_DigUpdate(benchmark::State& state) {
  BM_UpdateAfterSavedQso<contest::DIGEVAL>(state, "DIGPUNKTE");
}
void BM_DigVhfUpdate(benchmark::State& state) {
  BM_UpdateAfterSavedQso<contest::DIGEVALVHF>(state, "DIGREFRESH");
}
// A fixed number of QSOs: the copy grows by each one.
BENCHMARK(BM_FieldDayUpdate)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_WpxUpdate)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_VhfUpdate)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_DigUpdate)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_DigVhfUpdate)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_PaintContestNumber(benchmark::State& state) {
  prepared();
  auto w = gui::create<contest::CONTESTNUMMER>(nullptr);
  w->show(gui::SW_SHOWNORMAL);
  w->CONTESTNBR("599123 ");
  w->CWRB->click();
  gui::RecordingCanvas canvas(w->NUMBERTEXT->size());
  for (auto _ : state) {
    canvas.clear();
    w->NUMBERTEXT->paintTo(canvas);
    benchmark::DoNotOptimize(canvas.ops().size());
  }
  w->destroy();
}
BENCHMARK(BM_PaintContestNumber)->Unit(benchmark::kMicrosecond);

}  // namespace
