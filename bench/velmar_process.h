// The real program for the benchmarks that time it: a program folder beside the cached generated
// log (shipped data, the standard configuration naming MYLOG, the log with its index current
// after one headless start), and velmar spawned offscreen on it with a runtime folder of its own,
// read until it says a given word on standard output.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/cached_log.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "shell/app.h"
#include "shell/program_home.h"

extern char** environ;

namespace bench {

// Made once per log size; later calls only make it the program folder again.
inline std::string programFolder() {
  namespace fs = std::filesystem;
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

struct ProgramRun {
  bool ok = false;     // it said the word and ended with 0
  std::string said;    // its standard output
  double seconds = 0;  // spawn to the word
  double cpuMs = 0;    // the whole process, user and system, from its exit
};

// Spawns velmar offscreen on `folder` with `extra` added to the environment and reads its output
// until `word` or its end.
inline ProgramRun runProgram(const std::string& folder, const std::vector<std::string>& extra,
                             const std::string& word) {
  os::testing::ScratchFolder runtime;
  std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string_view v = *e;
    if (!v.starts_with("XDG_RUNTIME_DIR=") && !v.starts_with("QT_QPA_PLATFORM="))
      environment.emplace_back(v);
  }
  environment.push_back("XDG_RUNTIME_DIR=" + runtime.str());
  environment.push_back("QT_QPA_PLATFORM=offscreen");
  environment.insert(environment.end(), extra.begin(), extra.end());
  std::vector<std::string> args = {VELMAR_EXECUTABLE, "--folder", folder};
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : environment) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  ProgramRun run;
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
  char buffer[256];
  ssize_t n = 0;
  while (spawned == 0 && run.said.find(word) == std::string::npos &&
         (n = ::read(out[0], buffer, sizeof buffer)) > 0)
    run.said.append(buffer, static_cast<std::size_t>(n));
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The rest of what it says, up to its end.
  while (spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0)
    run.said.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  struct rusage use {};
  if (spawned == 0) ::wait4(pid, &status, 0, &use);
  run.cpuMs = double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
              double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
  run.ok =
      run.said.find(word) != std::string::npos && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace bench
