// The QSO import window headless (the test driver as host), opened from the shell's menu in each
// mode with its three reference servers and all five pages, the 232-control field page among
// them, and closed again (target < 100 ms a mode).
#include <benchmark/benchmark.h>

#include "bench/import_program.h"
#include "platform/gui/window.h"

namespace {

using xbase::Symbol;

const char* const kEvents[] = {"_IMPORTASCII", "_IMPORTADIF", "_IMPORTDBF"};

void BM_ImportWindowOpen(benchmark::State& state) {
  bench::ImportProgram program;
  gui::test::Driver& driver = program.driver;
  const Symbol event(kEvents[state.range(0)]);
  for (auto _ : state) {
    driver.chooseMenuItem(*program.shell, event);
    gui::Window* w = driver.find(Symbol("QSOIMPORT"));
    if (!w) {
      state.SkipWithError("no import window");
      break;
    }
    state.PauseTiming();
    w->destroy();
    driver.drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportWindowOpen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
