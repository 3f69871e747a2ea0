// Building a window from a layout table: a 150-control form made by class name, placed in dialog
// units and shown. Target: under 2 ms. (Repainting a coloured list view: gui_views_bench.)
#include <benchmark/benchmark.h>

#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/layout.h"
#include "platform/gui/test/big_layout.h"

namespace {

void BM_BuildLayout150Controls(benchmark::State& state) {
  gui::registerClasses();
  const gui::LayoutSpec& spec = gui::testing::bigLayout(150);
  std::size_t built = 0;
  for (auto _ : state) {
    auto form = gui::create<gui::DialogWindow>(nullptr, false);
    gui::Layout layout(*form, spec);
    built = layout.entries().size();
    benchmark::DoNotOptimize(built);
    state.PauseTiming();
    form->destroy();
    state.ResumeTiming();
  }
  if (built != 150) state.SkipWithError("not every control was built");
  gui::destroyAllWindows();
}
BENCHMARK(BM_BuildLayout150Controls)->Unit(benchmark::kMicrosecond);

}  // namespace
