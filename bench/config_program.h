// The program folder the configuration dialog benchmarks open their dialogs over: made in the
// temporary folder from the shipped resources, `configuration` the active Standard
// configuration, the shell's and the configuration dialogs' classes registered.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "config/config_classes.h"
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
#include "shell/winshell.h"

namespace bench {

// Makes the folder `name` anew and starts the configuration as the program does.
inline void configProgram(const std::string& name, const std::string& configuration) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(os::tempFolder()) / name;
  fs::remove_all(dir);
  shell::fillProgramFolder(dir.string(), {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES});
  fs::create_directories(dir / "VelCfg");
  std::ofstream(dir / "velmar.ini") << "[Velmar_Config]\nActual_Config=STANDARD\n";
  std::ofstream(dir / "VelCfg" / "Standard.cfg") << configuration;
  os::setProgramFolder(dir.string());
  os::setWorkingFolder(dir.string());
  shell::registerProgramClasses();
  config::registerConfigClasses();
  framework::setActiveConfiguration("Standard");
  framework::SETGLOBAL(
      xbase::Symbol("VELMARINIFILE"),
      xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  settings::GETINIVALUES();
}

// The shell the dialogs are owned by, shown.
inline std::shared_ptr<shell::WINSHELL> configShell() {
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  shell->show(gui::SW_SHOWNORMAL);
  return shell;
}

// Times making a `Dialog` owned by the shell; `missing` names what a dialog made lacks (null:
// nothing), which ends the run with that error.
template <typename Dialog>
void timeOpening(benchmark::State& state, const std::function<const char*(Dialog&)>& missing = {}) {
  gui::test::Driver driver;
  auto shell = configShell();
  for (auto _ : state) {
    auto dialog = gui::create<Dialog>(shell.get());
    state.PauseTiming();
    if (const char* what = missing ? missing(*dialog) : nullptr) state.SkipWithError(what);
    dialog->destroy();
    state.ResumeTiming();
  }
  gui::destroyAllWindows();
}

}  // namespace bench
