// The callbook and QSL-manager list settings headless (the test driver as host), on a program
// folder of its own with one configuration:
// - CallbookSettingsOpen, QslManagerSettingsOpen: the dialog made and filled (target < 100 ms);
// - CallbookSave: Save with a password, the configuration and the secrets file written and the
//   dialog ended (target < 20 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/config_program.h"
#include "config/config_classes.h"
#include "config/k_callbook.h"
#include "config/k_qslmgr.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "settings/config_file.h"
#include "settings/config_reading.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace {

namespace fs = std::filesystem;
using xbase::Symbol;
using xbase::Value;

// The program folder, made once in the temporary folder, with the Standard configuration active.
void programFolder() {
  static const bool ready = [] {
    bench::configProgram("velmar-bench-lookup-settings",
                         "[velmar_config_general]\nlanguage=ENGLISH\nownCallsign=DL1ABC\n"
                         "[velmar_cd_mgr_config]\ncallbook_used=NO\ncallbook_qrz_installed=YES\n"
                         "callbook_search_order=102203311\nqslmgr_tessel_inst=YES\n"
                         "[velmar_paths]\ncallbook_path=/MNT/CD/\nqslmgr_path=/MNT/TESSEL/\n");
    return true;
  }();
  (void)ready;
}

void BM_CallbookSettingsOpen(benchmark::State& state) {
  programFolder();
  bench::timeOpening<config::K_CALLBOOK>(state);
}
BENCHMARK(BM_CallbookSettingsOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QslManagerSettingsOpen(benchmark::State& state) {
  programFolder();
  bench::timeOpening<config::K_QSLMGR>(state);
}
BENCHMARK(BM_QslManagerSettingsOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CallbookSave(benchmark::State& state) {
  programFolder();
  gui::test::Driver driver;
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto dialog = gui::create<config::K_CALLBOOK>(shell.get());
    static_cast<gui::Edit*>(dialog->control("K_CD_QRZPW_VAR"))
        ->setTextValue("pw" + std::to_string(++n % 10));
    state.ResumeTiming();
    dialog->K_CD_QSL_SAVE();
    state.PauseTiming();
    if (dialog->alive()) dialog->destroy();
    state.ResumeTiming();
  }
  gui::destroyAllWindows();
}
BENCHMARK(BM_CallbookSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
