// The CAT settings headless (the test driver as host) over a program folder with the shipped
// transceiver table, the shell's CAT links recorded by the fakes:
// - CatSettingsOpen: the dialog made and filled, the whole table read (target < 100 ms);
// - CatSaveWithRestart: the save, from the controls to the written section, with the model's
//   record written back and the serial link stopped and started again (target < 50 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/config_program.h"
#include "config/config_classes.h"
#include "config/k_cat.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "settings/config_file.h"
#include "settings/config_reading.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/tests/cat_link_fakes.h"
#include "shell/winshell.h"

namespace {

namespace fs = std::filesystem;
using xbase::Symbol;
using xbase::Value;

void prepare() {
  static const bool ready = [] {
    shell::testing::registerFakeCatLinks();
    bench::configProgram(
        "velmar-bench-station-links",
        "[velmar_config_general]\nlanguage=ENGLISH\nownCallsign=DL1ABC\n"
        "[velmar_cat]\nCatCom=COM2\nCatBaud=9600\nCatDbit=8\nCatSbit=0\nCatTransceiver=310\n"
        "CatActive=YES\nYaesuPollTime=3\nCatRigCompany=YAESU\n");
    return true;
  }();
  (void)ready;
}

void BM_CatSettingsOpen(benchmark::State& state) {
  prepare();
  bench::timeOpening<config::K_CAT>(state, [](config::K_CAT& d) {
    return d.TRANSCEIVERLIST().empty() ? "no transceiver table" : nullptr;
  });
}
BENCHMARK(BM_CatSettingsOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatSaveWithRestart(benchmark::State& state) {
  prepare();
  gui::test::Driver driver;
  auto shell = bench::configShell();
  driver.run([&] { shell->STARTCAT(); });
  for (auto _ : state) {
    state.PauseTiming();
    settings::definitions().DEF_COMRIG = true;
    shell::testing::catScript().calls.clear();
    auto dialog = gui::create<config::K_CAT>(shell.get());
    state.ResumeTiming();
    driver.run([&] { dialog->K_CAT_SAVE_PB(); });
    state.PauseTiming();
    if (!dialog->ended() || !shell->ISCATACTIVE()) state.SkipWithError("the link did not restart");
    dialog->destroy();
    state.ResumeTiming();
  }
  gui::destroyAllWindows();
}
BENCHMARK(BM_CatSaveWithRestart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
