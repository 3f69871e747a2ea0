// Start-up of velmar up to the shell shown and idle, headless (the test driver as host, so the
// desktop's own start is not counted), on a program folder whose log is the shared generated
// log (1,000,000 QSOs unless VELMAR_BENCH_RECORDS says otherwise):
// - StartToIdle/current: the log's index is current, as after a normal exit;
// - StartToIdle/stale: the table is newer than its index, so the 13 orders are rebuilt behind
//   the progress dialog (one run);
// - the parts of a start: the configuration and language, the log's index check, the side-table
//   index check;
// - ProcessStartToIdle: the program itself, spawned offscreen on the same folder, from the
//   process start (the splash, the desktop's start and all) to its first idle loop, which it
//   reports (VELMAR_EXIT_AT_IDLE) before it ends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/cached_log.h"
#include "bench/velmar_process.h"
#include "data/log_index.h"
#include "data/side_index.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "radio/bands.h"
#include "radio/messages.h"
#include "settings/config_file.h"
#include "settings/config_reading.h"
#include "settings/config_selection.h"
#include "shell/app.h"
#include "shell/home_qth.h"
#include "shell/program_home.h"
#include "shell/tests/fixture_files.h"

namespace {

namespace fs = std::filesystem;

using bench::programFolder;

// One start up to the shell shown and every waiting message run; the end is not timed.
void startOnce(benchmark::State& state) {
  gui::test::Driver driver;
  shell::APP app("");
  driver.run([&] { app.start(); });
  driver.drain();
  state.PauseTiming();
  bool running = app.outcome() == shell::APP::Outcome::kRunning;
  gui::destroyAllWindows();
  if (running) app.exitSteps();
  gui::clearQuit();
  if (!running) {
    state.SkipWithError("the start ended early");
    return;
  }
  state.ResumeTiming();
}

void BM_StartToIdle_Current(benchmark::State& state) {
  programFolder();
  for (auto _ : state) startOnce(state);
}
BENCHMARK(BM_StartToIdle_Current)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToIdle_Stale(benchmark::State& state) {
  fs::path dir = programFolder();
  for (auto _ : state) {
    state.PauseTiming();
    fs::last_write_time(dir / "MYLOG.DBF",
                        fs::last_write_time(dir / "MYLOG.CDX") + std::chrono::hours(1));
    state.ResumeTiming();
    startOnce(state);
  }
}
BENCHMARK(BM_StartToIdle_Stale)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Spawns velmar offscreen on the program folder and waits for its "idle" line; the time from the
// spawn to that line is the iteration's. Its own runtime folder keeps it apart from a running
// copy. CPU is the program's (user and system), from its exit.
void BM_ProcessStartToIdle(benchmark::State& state) {
  const std::string folder = programFolder();
  double cpuMs = 0;
  for (auto _ : state) {
    const bench::ProgramRun run = bench::runProgram(folder, {"VELMAR_EXIT_AT_IDLE=1"}, "idle\n");
    if (!run.ok) {
      state.SkipWithError("velmar did not reach an idle shell");
      break;
    }
    state.SetIterationTime(run.seconds);
    cpuMs += run.cpuMs;
  }
  state.counters["program_cpu_ms"] = cpuMs / double(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ProcessStartToIdle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The configuration, home QTHs, language and band table as the start reads them.
void BM_Part_Configuration(benchmark::State& state) {
  programFolder();
  for (auto _ : state) {
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    settings::GETACTUALCONFIG();
    shell::GETHOMEQTHVALUES();
    settings::GETINIVALUES();
    radio::SETGENERALVALUES();
    radio::velBands().CREATEBANDSARRAY();
  }
}
BENCHMARK(BM_Part_Configuration)->Unit(benchmark::kMillisecond)->UseRealTime();

// The log's index check on a current index: the exclusive open, the counts and dates.
void BM_Part_LogIndexCheck(benchmark::State& state) {
  programFolder();
  gui::test::Driver driver;
  for (auto _ : state) driver.run([] { data::CREATELOGINDEX(nullptr, false); });
}
BENCHMARK(BM_Part_LogIndexCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// The side tables' index check with every index current.
void BM_Part_SideIndexes(benchmark::State& state) {
  programFolder();
  gui::test::Driver driver;
  for (auto _ : state) driver.run([] { data::buildSideIndexes({}); });
}
BENCHMARK(BM_Part_SideIndexes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
