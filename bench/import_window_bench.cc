// The QSO import window headless (the test driver as host), opened from the shell's menu in each
// mode with its three reference servers and all five pages, the 232-control field page among
// them, and closed again (target < 100 ms a mode).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "import/import_classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace {

using xbase::Symbol;

const char* const kEvents[] = {"_IMPORTASCII", "_IMPORTADIF", "_IMPORTDBF"};

void BM_ImportWindowOpen(benchmark::State& state) {
  os::testing::ScratchFolder folder;
  shell::fillProgramFolder(folder.str(), {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES});
  os::setProgramFolder(folder.str() + "/");
  os::setWorkingFolder(folder.str());
  gui::test::Driver driver;
  shell::registerProgramClasses();
  qsoimport::registerImportClasses();
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  shell->show(gui::SW_SHOWNORMAL);
  const Symbol event(kEvents[state.range(0)]);
  for (auto _ : state) {
    driver.chooseMenuItem(*shell, event);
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
  gui::destroyAllWindows();
}
BENCHMARK(BM_ImportWindowOpen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
