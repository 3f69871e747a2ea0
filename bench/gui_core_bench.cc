// The window model's message paths: posting and dispatching in bulk, and a send that passes
// through nested handlers.
#include <benchmark/benchmark.h>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/window.h"

namespace {

// Counts what reaches it; optionally sends each message on to the next window.
class Relay : public gui::Window {
 public:
  explicit Relay(Relay* next = nullptr) : next_(next) {}
  std::int64_t dispatch(const gui::Message& m) override {
    ++count;
    if (next_) return gui::sendMessage(*next_, m.msg, m.wParam, m.lParam) + 1;
    return 1;
  }
  long long count = 0;

 private:
  Relay* next_;
};

// Target: 100,000 posts and their dispatch in under 50 ms.
void BM_PostAndDispatch100k(benchmark::State& state) {
  auto w = gui::create<Relay>();
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i) gui::postMessage(*w, gui::WM_USER, std::uint64_t(i));
    gui::processPending();
  }
  benchmark::DoNotOptimize(w->count);
  w->destroy();
}
BENCHMARK(BM_PostAndDispatch100k)->Unit(benchmark::kMillisecond);

void BM_SendThroughThreeLevels(benchmark::State& state) {
  auto c = gui::create<Relay>();
  auto b = gui::create<Relay>(c.get());
  auto a = gui::create<Relay>(b.get());
  for (auto _ : state) benchmark::DoNotOptimize(gui::sendMessage(*a, gui::WM_USER));
  a->destroy();
  b->destroy();
  c->destroy();
}
BENCHMARK(BM_SendThroughThreeLevels);

}  // namespace
