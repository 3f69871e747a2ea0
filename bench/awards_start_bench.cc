// The award start windows: opening the DXCC start window (target < 50 ms), "&Start" of the DXCC
// 9-band run on the generated log until the 9-band window is shown (< 1.2 s on 1,000,000 QSOs)
// and saving the WAE result (< 50 ms).
//   VELMAR_BENCH_RECORDS=1000000 build/bench/awards_start_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "awards/windows/award_start.h"
#include "awards/windows/award_window.h"
#include "bench/award_program.h"
#include "bench/qso_log.h"
#include "data/log_location.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "shell/app.h"

namespace {

os::testing::ScratchFolder& program() {
  static os::testing::ScratchFolder* folder = bench::newAwardProgram(bench::qsoLog());
  return *folder;
}

std::shared_ptr<awards::AWARDSTART> startWindow(const char* className) {
  return gui::create<awards::AWARDSTART>(nullptr, *awards::startAward(className));
}

void choose(awards::AWARDSTART& w, const char* list, int item) {
  auto* l = dynamic_cast<gui::ListBox*>(w.control(list));
  l->selectItem(item - 1);
  w.listBoxSelect(*l);
}

// Starts the chosen run and returns its result window (null when none came). The window is
// shown first: a hidden window's button takes no click.
awards::AWARDDIPLOM* run(gui::test::Driver& driver, awards::AWARDSTART& w) {
  w.show(gui::SW_SHOWNORMAL);
  dynamic_cast<gui::Button*>(w.control("DIPLSTARTPB"))->click();
  for (const awards::AwardMember& m : awards::awardMembers())
    if (gui::Window* r = driver.find(xbase::Symbol(m.className)))
      return dynamic_cast<awards::AWARDDIPLOM*>(r);
  return nullptr;
}

void BM_OpenStartWindow(benchmark::State& state) {
  program();
  gui::test::Driver driver;
  for (auto _ : state) {
    auto w = startWindow("DXCCDIPLOMPRO");
    benchmark::DoNotOptimize(w.get());
    w->destroy();
  }
}
BENCHMARK(BM_OpenStartWindow)->Unit(benchmark::kMillisecond);

void BM_StartDxccNineBand(benchmark::State& state) {
  program();
  gui::test::Driver driver;
  for (auto _ : state) {
    auto w = startWindow("DXCCDIPLOMPRO");
    choose(*w, "DIPLBANDLB", 4);
    choose(*w, "DIPLMODELB", 2);
    awards::AWARDDIPLOM* result = run(driver, *w);
    if (!result) {
      state.SkipWithError("no result window");
      w->destroy();
      break;
    }
    state.PauseTiming();
    result->destroy();
    w->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartDxccNineBand)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveWae(benchmark::State& state) {
  program();
  gui::test::Driver driver;
  auto w = startWindow("WAEDIPLOMPRO");
  choose(*w, "DIPLBANDLB", 1);
  choose(*w, "DIPLMODELB", 4);
  awards::AWARDDIPLOM* result = run(driver, *w);
  if (!result) {
    state.SkipWithError("no result window");
    return;
  }
  for (auto _ : state) {
    driver.expectMessageBox({}, gui::IDOK);  // the save reports itself done
    result->DIPL_SAVE();
  }
  result->destroy();
  w->destroy();
}
// One run of the function: a second one's window would first ask before replacing the file
// the first one saved.
BENCHMARK(BM_SaveWae)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
