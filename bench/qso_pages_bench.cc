// Page 7 of the QSO entry window on the generated 1,000,000-QSO log (bench/qso_log.h): the scope
// of a callsign with 200 earlier QSOs set, and the cursor moved to the latest of them, as the
// callsign analysis does it. The grid of the page reads only the rows it shows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/qso_log.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "qso/pages/prevqso_page.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

void BM_PrevQsoScopeToLatest(benchmark::State& state) {
  os::testing::ScratchFolder program;
  const std::string source = bench::qsoLog();
  for (const char* file : {"LOG.DBF", "LOG.cdx"})
    std::filesystem::copy_file(source + file, program.path() / file);
  const std::string previousFolder = os::programFolder();
  os::setProgramFolder(program.str());
  const std::string previousWorking = os::workingFolder();
  os::setWorkingFolder(program.str());
  std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                             program.path() / "velbrows.ini");
  bench::useBenchConfiguration(program);
  shell::registerProgramClasses();
  qso::registerQsoClasses();
  settings::definitions() = settings::VEL_DEFINITIONS();
  data::setLogLocation(program.str() + "/", "LOG");
  {
    gui::test::Driver driver;
    auto owner = gui::create<gui::Window>(nullptr);
    auto page = gui::create<qso::TABQSOPREVQSO>(owner.get());
    page->setSize({800, 160});
    table::DbServer* log = page->server();
    if (!log || !log->used()) {
      state.SkipWithError("page 7 has no log");
    } else {
      for (auto _ : state) {
        state.PauseTiming();
        page->SETSCOPE("#");
        state.ResumeTiming();
        page->SETSCOPE("DL1ABC    ");
        log->goBottom();
      }
      state.counters["shown_rows"] = double(page->grid()->rows().size());
    }
    page->destroy();
  }
  gui::destroyAllWindows();
  framework::AXITGLOBAL();
  os::setProgramFolder(previousFolder);
  os::setWorkingFolder(previousWorking);
}
BENCHMARK(BM_PrevQsoScopeToLatest)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
