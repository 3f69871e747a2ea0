// The configuration dialogs headless (the test driver as host), on a program folder whose log is
// the shared generated log (1,000,000 QSOs unless VELMAR_BENCH_RECORDS says otherwise), its
// index current:
// - GeneralSettingsOpen: the general settings dialog made and filled (target < 100 ms);
// - ConfigurationOk: OK in the configuration selection, from the check of the chosen
//   configuration's log to the dialog's end (target < 300 ms);
// - HomeQthList50: the List button with 50 configuration files, the home-QTH table rebuilt and
//   its list shown (target < 100 ms);
// - EntryDefaultsOpen/n: the field defaults (0), the search defaults over the shipped band plan
//   (1), the field order (2) and the copy fields (3) made and filled (target < 100 ms each).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/cached_log.h"
#include "config/config_classes.h"
#include "config/k_allg.h"
#include "config/k_copy_prev_qso.h"
#include "config/k_fields.h"
#include "config/k_vorbes.h"
#include "config/k_vorein.h"
#include "config/konfiguration.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "radio/bands.h"
#include "radio/messages.h"
#include "settings/config_file.h"
#include "settings/config_reading.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace {

namespace fs = std::filesystem;
using xbase::Symbol;
using xbase::Value;

constexpr int kConfigurations = 50;

// The program folder, made once beside the cached log: shipped data, a copy of the generated log
// with its index, and 50 configurations naming it.
std::string programFolder() {
  static const std::string folder = [] {
    fs::path log = bench::cachedLog(bench::benchRecords());
    fs::path dir = log.parent_path() / ("config-" + log.filename().string());
    if (!fs::exists(dir / "ready")) {
      fs::remove_all(dir);
      shell::fillProgramFolder(dir.string(),
                               {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES});
      fs::copy_file(log / "log.dbf", dir / "MYLOG.DBF");
      fs::copy_file(log / "log.cdx", dir / "MYLOG.CDX");
      fs::create_directories(dir / "VelCfg");
      std::ofstream(dir / "velmar.ini") << "[Velmar_Config]\nActual_Config=STANDARD\n";
      for (int i = 0; i < kConfigurations; ++i) {
        const std::string name = i == 0 ? "Standard" : "Config" + std::to_string(i);
        std::ofstream(dir / "VelCfg" / (name + ".cfg"))
            << "[velmar_paths]\nLogfile_Path=" << dir.string() << "/\nLogfile_name=MYLOG\n"
            << "[velmar_config_general]\nlanguage=ENGLISH\nConfigurationNbr=" << i + 1
            << "\nownCallsign=DL" << i << "ABC\nownLocator=JO31AB\n";
      }
    }
    os::setProgramFolder(dir.string());
    os::setWorkingFolder(dir.string());
    shell::registerProgramClasses();
    config::registerConfigClasses();
    if (!fs::exists(dir / "ready")) {
      // The QSOs get their serial numbers and the index is made current once, as the first
      // start leaves them.
      gui::test::Driver driver;
      data::setLogLocation(dir.string() + "/", "MYLOG");
      driver.run([] { data::CREATELOGINDEX(nullptr, false); });
      std::ofstream(dir / "ready") << "1\n";
    }
    return dir.string();
  }();
  return folder;
}

void activate(const std::string& name) {
  framework::setActiveConfiguration(name);
  framework::SETGLOBAL(Symbol("VELMARINIFILE"),
                       Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  settings::GETINIVALUES();
  radio::SETGENERALVALUES();
}

std::shared_ptr<shell::WINSHELL> makeShell() {
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  shell->setRect({0, 0, 900, 700});
  shell->show(gui::SW_SHOWNORMAL);
  return shell;
}

void BM_GeneralSettingsOpen(benchmark::State& state) {
  programFolder();
  activate("Standard");
  gui::test::Driver driver;
  auto shell = makeShell();
  for (auto _ : state) {
    auto dialog = gui::create<config::K_ALLG>(shell.get());
    state.PauseTiming();
    dialog->destroy();
    state.ResumeTiming();
  }
  gui::destroyAllWindows();
}
BENCHMARK(BM_GeneralSettingsOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConfigurationOk(benchmark::State& state) {
  programFolder();
  activate("Standard");
  gui::test::Driver driver;
  auto shell = makeShell();
  bool toggle = false;
  for (auto _ : state) {
    state.PauseTiming();
    auto dialog = gui::create<config::KONFIGURATION>(shell.get());
    auto* list = static_cast<gui::ListBox*>(dialog->control("KONFIGLISTBOX"));
    list->selectItem(list->find(toggle ? "Standard" : "Config1"));
    dialog->listBoxSelect(*list);
    toggle = !toggle;
    state.ResumeTiming();
    driver.run([&] { dialog->KONFIG_OK_PB(); });
    state.PauseTiming();
    if (!dialog->ended()) state.SkipWithError("the switch was refused");
    dialog->destroy();
    state.ResumeTiming();
  }
  gui::destroyAllWindows();
}
BENCHMARK(BM_ConfigurationOk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HomeQthList50(benchmark::State& state) {
  programFolder();
  activate("Standard");
  gui::test::Driver driver;
  auto shell = makeShell();
  auto dialog = gui::create<config::K_ALLG>(shell.get());
  for (auto _ : state) {
    driver.expectDialog(Symbol("K_ALLG_LIST"), gui::test::Driver::endWith(gui::IDOK));
    driver.run([&] { dialog->K_ALLG_LIST_PB(); });
  }
  gui::destroyAllWindows();
}
BENCHMARK(BM_HomeQthList50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EntryDefaultsOpen(benchmark::State& state) {
  programFolder();
  activate("Standard");
  radio::velBands().CREATEBANDSARRAY();  // the shipped band plan
  gui::test::Driver driver;
  auto shell = makeShell();
  for (auto _ : state) {
    std::shared_ptr<gui::Window> dialog;
    switch (state.range(0)) {
      case 0:
        dialog = gui::create<config::K_VORBES>(shell.get());
        break;
      case 1:
        dialog = gui::create<config::K_VOREIN>(shell.get());
        break;
      case 2:
        dialog = gui::create<config::K_FIELDS>(shell.get());
        break;
      default:
        dialog = gui::create<config::K_COPY_PREV_QSO>(shell.get());
        break;
    }
    state.PauseTiming();
    dialog->destroy();
    state.ResumeTiming();
  }
  gui::destroyAllWindows();
}
BENCHMARK(BM_EntryDefaultsOpen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
