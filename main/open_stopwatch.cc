#include "main/open_stopwatch.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/menus.h"
#include "platform/gui/messages.h"
#include "platform/gui/qt/screen.h"
#include "shell/app.h"
#include "shell/winshell.h"

namespace velmar_main {

namespace {

double cpuMs() {
  rusage use{};
  ::getrusage(RUSAGE_SELF, &use);
  return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
         double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
}

// The process's read calls so far, from the kernel's count.
long readCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value)
    if (key == "syscr:") return value;
  return 0;
}

struct Mark {
  std::chrono::steady_clock::time_point wall;
  double cpu;
  long reads;
  static Mark now() { return {std::chrono::steady_clock::now(), cpuMs(), readCalls()}; }
};

struct Run {
  gui::qt::Screen& screen;
  shell::WINSHELL& shell;
  shell::APP& app;
  int command;
  std::set<gui::Handle> before;
  Mark start{};
  int rounds = 2;  // openings in all; more than two repeat the second (for a profile)
  int done = 0;
};

double monotonicSeconds(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

void finish(const std::shared_ptr<Run>& run, const char* what) {
  std::fprintf(stdout, "failed %s\n", what);
  std::fflush(stdout);
  run->app.quit();
}

void open(const std::shared_ptr<Run>& run);

// The windows the command made: the new ones whose owner is not new itself.
std::vector<gui::Handle> opened(const Run& run) {
  std::set<gui::Handle> fresh;
  for (gui::Window* w : gui::allWindows())
    if (!run.before.count(w->handle())) fresh.insert(w->handle());
  std::vector<gui::Handle> roots;
  for (gui::Window* w : gui::allWindows())
    if (fresh.count(w->handle()) && !(w->owner() && fresh.count(w->owner()->handle())))
      roots.push_back(w->handle());
  return roots;
}

void measured(const std::shared_ptr<Run>& run) {
  const Mark end = Mark::now();
  const std::vector<gui::Handle> windows = opened(*run);
  if (windows.empty()) return finish(run, "nothing opened");
  const char* which = run->done++ == 0 ? "first" : "second";
  std::fprintf(stdout, "%s %.3f %.3f %ld\n", which,
               std::chrono::duration<double, std::milli>(end.wall - run->start.wall).count(),
               end.cpu - run->start.cpu, end.reads - run->start.reads);
  std::fflush(stdout);
  // The opening's span on the monotonic clock, for a profile recorded on that clock
  // (perf record -k CLOCK_MONOTONIC; perf report --time).
  std::fprintf(stderr, "span %s %.6f,%.6f\n", which, monotonicSeconds(run->start.wall),
               monotonicSeconds(end.wall));
  if (run->done >= run->rounds) {
    run->app.quit();
    return;
  }
  for (gui::Handle h : windows)
    gui::postMessage(h, gui::WM_SYSCOMMAND, std::uint64_t(gui::SC_CLOSE));
  run->screen.atNextIdle([run] { open(run); });
}

void open(const std::shared_ptr<Run>& run) {
  run->before.clear();
  for (gui::Window* w : gui::allWindows()) run->before.insert(w->handle());
  run->start = Mark::now();
  gui::postMessage(run->shell, gui::WM_COMMAND, std::uint64_t(run->command));
  run->screen.atNextIdle([run] { measured(run); });
}

}  // namespace

void timeMenuOpenings(gui::qt::Screen& screen, shell::WINSHELL& shell, shell::APP& app,
                      const std::string& event) {
  auto run = std::make_shared<Run>(
      Run{screen, shell, app, shell.menu()->idOf(xbase::Symbol(event)), {}, {}});
  if (const char* rounds = std::getenv("VELMAR_TIME_OPEN_ROUNDS"))
    run->rounds = std::max(2, std::atoi(rounds));
  // The first opening once the start's work ahead is done, as a user's first command finds it.
  screen.whenPrepared([run] {
    if (run->command == 0) return finish(run, "no such menu command");
    open(run);
  });
}

}  // namespace velmar_main
