// Runs a piece of a benchmark in a forked child and reports what the child used: its wall time,
// its CPU time over all its threads, and its peak memory above what it started with (the parent's
// resident set at the fork), so that one benchmark's leftovers never count against another.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace bench {

struct ChildUse {
  bool ok = false;
  double wallSeconds = 0;
  double cpuSeconds = 0;  // user + system, every thread
  double peakMb = 0;      // peak resident set above the parent's at the fork
};

inline double residentMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// `body` returns true on success; it runs in the child, which ends with _exit.
inline ChildUse runForked(const std::function<bool()>& body) {
  ChildUse use;
  double base = residentMb();
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(body() ? 0 : 1);
  if (pid < 0) return use;
  int status = 0;
  struct rusage ru = {};
  if (::wait4(pid, &status, 0, &ru) != pid) return use;
  use.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  use.cpuSeconds = seconds(ru.ru_utime) + seconds(ru.ru_stime);
  use.peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0 - base;
  use.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return use;
}

}  // namespace bench
