// The CAT watcher's latency: from a byte written on the pseudo-terminal to its WM_COMMNOTIFY
// taken from the GUI thread's queue. Target: below 5 ms at the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/gui/message_queue.h"
#include "platform/serial/serial.h"
#include "platform/serial/testing/pty_pair.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_WatcherLatency(benchmark::State& state) {
  serial::testing::PtyPair pty;
  serial::Serial port(/*notify=*/9);
  if (!pty.valid() || !port.open(pty.slavePath()) || !port.enableEvents(serial::EV_RXCHAR)) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  gui::messageQueue().clear();
  std::vector<double> micros;
  for (auto _ : state) {
    auto sent = Clock::now();
    pty.send("A");
    if (!gui::messageQueue().waitUntil(sent + std::chrono::seconds(1))) {
      state.SkipWithError("no notification within a second");
      break;
    }
    gui::messageQueue().take();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
    port.read(1);
  }
  port.close();
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_WatcherLatency)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
