// The beacon clock: from the program's start to its first painted window (a process started
// offscreen on a configured program folder, ended by its first paint), and one tick of its
// 500 ms timer, a slot start among them one in twenty, through the test driver.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "beaconclock/mainwindow.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"

extern char** environ;

namespace {

void writeFolder(os::testing::ScratchFolder& folder) {
  folder.write("velmar.ini", "[Velmar_Config]\r\nActual_Config=STANDARD\r\n");
  folder.write("VelCfg/standard.cfg",
               "[velmar_config_general]\r\nownLongitude=10.000000\r\nownLatitude=50.000000\r\n"
               "timediff=-1\r\nDaylight_time=YES\r\n");
  folder.write("velbaken.txt", "255\n200\n0\n");
}

void BM_StartToFirstPaint(benchmark::State& state) {
  os::testing::ScratchFolder folder;
  writeFolder(folder);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string exe = BEACONCLOCK_EXE, dir = folder.str();
  char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>("--folder"),
                  const_cast<char*>(dir.c_str()), const_cast<char*>("--quit-when-shown"), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("beaconclock does not start");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("beaconclock failed");
      return;
    }
  }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneTick(benchmark::State& state) {
  os::testing::ScratchFolder folder;
  writeFolder(folder);
  gui::test::Driver driver;
  driver.clock().set({2024, 3, 1, 12, 0, 0});
  auto w = gui::create<beaconclock::MAINWINDOW>(nullptr, folder.str());
  w->show(gui::SW_SHOWNORMAL);
  for (auto _ : state) driver.advance(500);
  benchmark::DoNotOptimize(w->activeRow());
}
BENCHMARK(BM_OneTick)->Unit(benchmark::kMicrosecond);

}  // namespace
