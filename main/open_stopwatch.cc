#include "main/open_stopwatch.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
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
};

void finish(const std::shared_ptr<Run>& run, const char* what) {
  std::fprintf(stdout, "failed %s\n", what);
  std::fflush(stdout);
  run->app.quit();
}

void open(const std::shared_ptr<Run>& run, bool second);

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

void measured(const std::shared_ptr<Run>& run, bool second) {
  const Mark end = Mark::now();
  const std::vector<gui::Handle> windows = opened(*run);
  if (windows.empty()) return finish(run, "nothing opened");
  std::fprintf(stdout, "%s %.3f %.3f %ld\n", second ? "second" : "first",
               std::chrono::duration<double, std::milli>(end.wall - run->start.wall).count(),
               end.cpu - run->start.cpu, end.reads - run->start.reads);
  std::fflush(stdout);
  if (second) {
    run->app.quit();
    return;
  }
  for (gui::Handle h : windows)
    gui::postMessage(h, gui::WM_SYSCOMMAND, std::uint64_t(gui::SC_CLOSE));
  run->screen.atNextIdle([run] { open(run, true); });
}

void open(const std::shared_ptr<Run>& run, bool second) {
  run->before.clear();
  for (gui::Window* w : gui::allWindows()) run->before.insert(w->handle());
  run->start = Mark::now();
  gui::postMessage(run->shell, gui::WM_COMMAND, std::uint64_t(run->command));
  run->screen.atNextIdle([run, second] { measured(run, second); });
}

}  // namespace

void timeMenuOpenings(gui::qt::Screen& screen, shell::WINSHELL& shell, shell::APP& app,
                      const std::string& event) {
  auto run = std::make_shared<Run>(
      Run{screen, shell, app, shell.menu()->idOf(xbase::Symbol(event)), {}, {}});
  screen.atNextIdle([run] {
    if (run->command == 0) return finish(run, "no such menu command");
    open(run, false);
  });
}

}  // namespace velmar_main
