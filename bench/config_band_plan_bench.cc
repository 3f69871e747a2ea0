// The band plan editor and the Europe map settings headless (the test driver as host), over the
// shipped seed band plan in a scratch program folder:
// - BandPlanOpen: the editor made, both grids filled (target < 100 ms);
// - BandPlanSort: "sort by frequency" with new work tables (target < 20 ms);
// - BandPlanOk: OK, a changed plan written and the program-wide band table rebuilt (target < 100
// ms);
// - EuropeMapOpen: the Europe map settings made and filled (target < 100 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "config/config_classes.h"
#include "config/k_bandplan.h"
#include "config/k_europaloc.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "radio/bands.h"
#include "radio/messages.h"
#include "settings/config_file.h"
#include "settings/config_reading.h"
#include "shell/app.h"
#include "shell/program_home.h"

namespace {

// A program folder with the shipped data and one configuration, active, its band table read.
class Program {
 public:
  Program() {
    shell::fillProgramFolder(folder_.str(),
                             {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES});
    os::setProgramFolder(folder_.str());
    os::setWorkingFolder(folder_.str());
    shell::registerProgramClasses();
    config::registerConfigClasses();
    folder_.write("VelCfg/Standard.cfg", "[velmar_config_general]\nlanguage=ENGLISH\n");
    framework::setActiveConfiguration("Standard");
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    settings::GETINIVALUES();
    radio::SETGENERALVALUES();
    radio::velBands().CREATEBANDSARRAY();
  }
  ~Program() {
    gui::destroyAllWindows();
    framework::setActiveConfiguration("");
  }

 private:
  os::testing::ScratchFolder folder_;
};

void BM_BandPlanOpen(benchmark::State& state) {
  Program program;
  gui::test::Driver driver;
  for (auto _ : state) {
    auto dialog = gui::create<config::K_BANDPLAN>(nullptr);
    state.PauseTiming();
    dialog->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BandPlanOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BandPlanSort(benchmark::State& state) {
  Program program;
  gui::test::Driver driver;
  auto dialog = gui::create<config::K_BANDPLAN>(nullptr);
  for (auto _ : state) dialog->SORTPB();
}
BENCHMARK(BM_BandPlanSort)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BandPlanOk(benchmark::State& state) {
  Program program;
  gui::test::Driver driver;
  bool odd = false;
  for (auto _ : state) {
    state.PauseTiming();
    auto dialog = gui::create<config::K_BANDPLAN>(nullptr);
    // 20 m's upper edge changes each time, so every OK writes the file.
    odd = !odd;
    dialog->bandRows().at(6).asArray().at(3) = xbase::Value(odd ? "14.351" : "14.350");
    state.ResumeTiming();
    dialog->OKPB();
    state.PauseTiming();
    if (!dialog->ended()) state.SkipWithError("OK did not end the dialog");
    dialog->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BandPlanOk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EuropeMapOpen(benchmark::State& state) {
  Program program;
  gui::test::Driver driver;
  for (auto _ : state) {
    auto dialog = gui::create<config::K_EUROPALOC>(nullptr);
    state.PauseTiming();
    dialog->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EuropeMapOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
