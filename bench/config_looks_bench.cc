// The look dialogs headless (the test driver as host), in the QSO entry benchmarks' program
// folder (bench/entry_program.h):
// - LookDialogsOpen/n: the field colours (0), shell background (1), contest (2), QSL criteria
//   (3), various switches (4) and grid edit mode (5) made and filled (target < 100 ms each);
// - VariousSaveWithServerAndEntryOpen: the various switches saved with the frequency and mode
//   server running and the QSO entry window open, its station lists read again (target < 50 ms).
#include <benchmark/benchmark.h>

#include "bench/entry_program.h"
#include "config/config_classes.h"
#include "config/k_browsereditmode.h"
#include "config/k_contest.h"
#include "config/k_fieldcolor.h"
#include "config/k_qsl_criteria.h"
#include "config/k_shellbg.h"
#include "config/k_various.h"
#include "platform/gui/test/driver.h"
#include "shell/winshell.h"
#include "station/station_classes.h"

namespace {

std::shared_ptr<shell::WINSHELL> makeShell() {
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  shell->setRect({0, 0, 1000, 760});
  shell->show(gui::SW_SHOWNORMAL);
  return shell;
}

void BM_LookDialogsOpen(benchmark::State& state) {
  bench::EntryProgram program;
  config::registerConfigClasses();
  gui::test::Driver driver;
  auto shell = makeShell();
  for (auto _ : state) {
    std::shared_ptr<gui::Window> dialog;
    switch (state.range(0)) {
      case 0:
        dialog = gui::create<config::K_FIELDCOLOR>(shell.get());
        break;
      case 1:
        dialog = gui::create<config::K_SHELLBG>(shell.get());
        break;
      case 2:
        dialog = gui::create<config::K_CONTEST>(shell.get());
        break;
      case 3:
        dialog = gui::create<config::K_QSL_CRITERIA>(shell.get());
        break;
      case 4:
        dialog = gui::create<config::K_VARIOUS>(shell.get());
        break;
      default:
        dialog = gui::create<config::K_BROWSEREDITMODE>(shell.get());
        break;
    }
    state.PauseTiming();
    dialog->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LookDialogsOpen)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VariousSaveWithServerAndEntryOpen(benchmark::State& state) {
  bench::EntryProgram program;
  config::registerConfigClasses();
  station::registerStationClasses();
  gui::test::Driver driver;
  settings::definitions().DEF_DDE_SERVER = true;
  auto shell = makeShell();
  shell->CREATEQSXER();
  auto* window = gui::create<qso::CALLINPUT>(shell.get()).get();
  window->show(gui::SW_SHOWNORMAL);
  driver.drain();
  if (shell->GETCHILD(xbase::Symbol("CALLINPUT")) != window)
    state.SkipWithError("the shell does not know the entry window");
  for (auto _ : state) {
    state.PauseTiming();
    auto dialog = gui::create<config::K_VARIOUS>(shell.get());
    state.ResumeTiming();
    driver.run([&] { dialog->K_VARIOUS_PB(); });
    state.PauseTiming();
    if (!dialog->ended()) state.SkipWithError("the save failed");
    dialog->destroy();
    state.ResumeTiming();
  }
  if (shell->GETVELQSXERSERVER().isNil()) state.SkipWithError("the server stopped");
}
BENCHMARK(BM_VariousSaveWithServerAndEntryOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
