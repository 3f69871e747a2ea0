// Start-up of velmar up to the shell shown and idle, headless (the test driver as host, so the
// desktop's own start is not counted), on a program folder whose log is the shared generated
// log (1,000,000 QSOs unless VELMAR_BENCH_RECORDS says otherwise):
// - StartToIdle/current: the log's index is current, as after a normal exit;
// - StartToIdle/stale: the table is newer than its index, so the 13 orders are rebuilt behind
//   the progress dialog (one run);
// - the parts of a start: the configuration and language, the log's index check, the side-table
//   index check.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/cached_log.h"
#include "data/log_index.h"
#include "data/side_index.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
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
