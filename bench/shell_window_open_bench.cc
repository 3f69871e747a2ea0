// The real program's windows from the menu command to the window's first paint: velmar spawned
// offscreen on the program folder of bench/velmar_process.h (the generated log, 1,000,000 QSOs
// unless VELMAR_BENCH_RECORDS says otherwise), which chooses the command once its shell is idle
// and the work it prepares ahead while it waits for its user is done, stops the clock at the next
// idle (the window mirrored and painted), closes the window and opens it again (VELMAR_TIME_OPEN,
// main/open_stopwatch.h). One untimed start per window first does whatever its first use in a
// configuration writes. Counters: first and second opening in ms (wall, and the process's CPU), and
// the read calls each made; median of the rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bench/velmar_process.h"

namespace {

struct Opening {
  double firstMs = 0, firstCpuMs = 0, firstReads = 0;
  double secondMs = 0, secondCpuMs = 0, secondReads = 0;
};

bool parse(const std::string& said, Opening& o) {
  std::istringstream in(said);
  std::string word;
  bool first = false, second = false;
  while (in >> word) {
    if (word == "first") first = bool(in >> o.firstMs >> o.firstCpuMs >> o.firstReads);
    if (word == "second") second = bool(in >> o.secondMs >> o.secondCpuMs >> o.secondReads);
  }
  return first && second;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_OpenWindowFromMenu(benchmark::State& state, const char* event) {
  const std::string folder = bench::programFolder();
  const std::vector<std::string> env = {std::string("VELMAR_TIME_OPEN=") + event};
  if (!bench::runProgram(folder, env, "second ").ok) {
    state.SkipWithError("the window did not open twice");
    return;
  }
  std::vector<double> first, firstCpu, firstReads, second, secondCpu, secondReads;
  for (auto _ : state) {
    const bench::ProgramRun run = bench::runProgram(folder, env, "second ");
    Opening o;
    if (!run.ok || !parse(run.said, o)) {
      state.SkipWithError(("velmar said: " + run.said).c_str());
      break;
    }
    state.SetIterationTime(o.firstMs / 1e3);
    first.push_back(o.firstMs);
    firstCpu.push_back(o.firstCpuMs);
    firstReads.push_back(o.firstReads);
    second.push_back(o.secondMs);
    secondCpu.push_back(o.secondCpuMs);
    secondReads.push_back(o.secondReads);
  }
  state.counters["first_ms"] = median(first);
  state.counters["first_cpu_ms"] = median(firstCpu);
  state.counters["first_reads"] = median(firstReads);
  state.counters["second_ms"] = median(second);
  state.counters["second_cpu_ms"] = median(secondCpu);
  state.counters["second_reads"] = median(secondReads);
}

// The QSO entry window, the log editor, the search, the ADIF import, the DXCC award start and
// the QSL windows; the manual time is the first opening.
#define VELMAR_OPENING(name, event)                     \
  BENCHMARK_CAPTURE(BM_OpenWindowFromMenu, name, event) \
      ->UseManualTime()                                 \
      ->Unit(benchmark::kMillisecond)                   \
      ->Iterations(5)
VELMAR_OPENING(QsoEntry, "_CALLIN");
VELMAR_OPENING(LogEditor, "_LOGEDIT");
VELMAR_OPENING(LogSearch, "_LOGSUCHE");
VELMAR_OPENING(ImportAdif, "_IMPORTADIF");
VELMAR_OPENING(DxccAwardStart, "_DXCC_DIPLOM");
VELMAR_OPENING(IncomingQsl, "_QSLEINGANG");
VELMAR_OPENING(OutgoingQsl, "_QSLSELECTOUTQSL");

}  // namespace
