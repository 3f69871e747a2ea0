// Loading an import definition file into the pages of the import window, the 232-control field
// page included (target < 50 ms), headless through the test driver.
#include <benchmark/benchmark.h>

#include <string>

#include "import/import_classes.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportfilenames.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace {

using xbase::Symbol;

const char* const kEvents[] = {"_IMPORTASCII", "_IMPORTDBF"};

void BM_ImportDefinitionLoad(benchmark::State& state) {
  os::testing::ScratchFolder folder;
  shell::fillProgramFolder(folder.str(), {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES});
  os::setProgramFolder(folder.str() + "/");
  os::setWorkingFolder(folder.str());
  gui::test::Driver driver;
  shell::registerProgramClasses();
  qsoimport::registerImportClasses();
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  shell->show(gui::SW_SHOWNORMAL);
  driver.chooseMenuItem(*shell, Symbol(kEvents[state.range(0)]));
  auto* w = dynamic_cast<qsoimport::QSOIMPORT*>(driver.find(Symbol("QSOIMPORT")));
  if (!w) {
    state.SkipWithError("no import window");
    return;
  }
  // A file with every section, saved from the pages as they stand.
  const std::string file = folder.str() + "/bench.fdn";
  driver.expectFileDialog({file}, true);
  w->QSOIMPSAVEPB();
  for (auto _ : state) {
    driver.expectFileDialog({file});
    w->fileNamesPage()->QSOIMPDEFFILEPB();
  }
  gui::destroyAllWindows();
}
BENCHMARK(BM_ImportDefinitionLoad)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
