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
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/cached_log.h"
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

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program folder, made once beside the cached log: shipped data, the standard configuration
// naming MYLOG, and a copy of the generated log, started once so its QSOs carry their serial
// numbers and its index is current.
std::string programFolder() {
  static const std::string folder = [] {
    fs::path log = bench::cachedLog(bench::benchRecords());
    fs::path dir = log.parent_path() / ("program-" + log.filename().string());
    if (!fs::exists(dir / "ready")) {
      fs::remove_all(dir);
      shell::fillProgramFolder(dir.string(),
                               {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES});
      fs::copy_file(log / "log.dbf", dir / "MYLOG.DBF");
      fs::copy_file(log / "log.cdx", dir / "MYLOG.CDX");
      fs::create_directories(dir / "VelCfg");
      std::ofstream(dir / "velmar.ini") << "[Velmar_Config]\nActual_Config=STANDARD\n";
      std::ofstream(dir / "VelCfg" / "standard.cfg")
          << "[velmar_paths]\nLogfile_Path=" << dir.string() << "/\nLogfile_name=MYLOG\n"
          << "[velmar_config_general]\nlanguage=ENGLISH\nownCallsign=DL1ABC\n";
    }
    os::setProgramFolder(dir.string());
    shell::registerProgramClasses();
    if (!fs::exists(dir / "ready")) {
      gui::test::Driver driver;
      shell::APP app("");
      driver.run([&] { app.start(); });
      gui::destroyAllWindows();
      app.exitSteps();
      std::ofstream(dir / "ready") << "1\n";
    }
    return dir.string();
  }();
  return folder;
}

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
  os::testing::ScratchFolder runtime;
  fs::permissions(runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string_view v = *e;
    if (!v.starts_with("XDG_RUNTIME_DIR=") && !v.starts_with("QT_QPA_PLATFORM="))
      environment.emplace_back(v);
  }
  environment.push_back("XDG_RUNTIME_DIR=" + runtime.str());
  environment.push_back("QT_QPA_PLATFORM=offscreen");
  environment.push_back("VELMAR_EXIT_AT_IDLE=1");
  std::vector<std::string> args = {VELMAR_EXECUTABLE, "--folder", folder};
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : environment) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  double cpuMs = 0;
  for (auto _ : state) {
    int out[2];
    if (::pipe(out) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string said;
    char buffer[64];
    ssize_t n = 0;
    while (spawned == 0 && said.find("idle\n") == std::string::npos &&
           (n = ::read(out[0], buffer, sizeof buffer)) > 0)
      said.append(buffer, static_cast<std::size_t>(n));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(out[0]);
    int status = 0;
    struct rusage use {};
    if (spawned == 0) ::wait4(pid, &status, 0, &use);
    if (said.find("idle\n") == std::string::npos || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError("velmar did not reach an idle shell");
      break;
    }
    state.SetIterationTime(seconds);
    cpuMs += (double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
              double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3);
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
