// Counts and times the syncs (fdatasync, fsync) the engine makes, so that a benchmark can report
// a change's CPU time and its wait on the disk apart. Include it in one source file of a
// benchmark program: it puts its own fdatasync and fsync in front of the C library's.
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace bench {

struct SyncClock {
  std::atomic<std::int64_t> count{0};
  std::atomic<std::int64_t> nanoseconds{0};
  double milliseconds() const { return double(nanoseconds.load()) / 1e6; }
};

inline SyncClock& syncClock() {
  static SyncClock clock;
  return clock;
}

namespace detail {

template <typename Sync>
int timedSync(const char* name, int fd) {
  static const auto real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, name));
  const auto start = std::chrono::steady_clock::now();
  const int result = real(fd);
  syncClock().nanoseconds +=
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
          .count();
  ++syncClock().count;
  return result;
}

}  // namespace detail
}  // namespace bench

extern "C" int fdatasync(int fd) {
  return bench::detail::timedSync<int (*)(int)>("fdatasync", fd);
}
extern "C" int fsync(int fd) {
  return bench::detail::timedSync<int (*)(int)>("fsync", fd);
}
