// Several writers on one log: 1, 2 and 4 processes (forked) append and replace QSOs in the same
// generated 1,000,000-QSO log with its 13 orders open (shared, each change committed and synced).
// Each writer first makes a few hundred changes (so every process has met a representative
// leaving its key and holds its candidates), then all run for the same time; the result is
// changes per second per writer (mean and slowest).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>

#include "bench/generated_log.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace {

using Folder = os::testing::ScratchFolder;
constexpr std::uint32_t kQsos = 1000000;
constexpr double kSeconds = 5;
constexpr int kWarmUp = 300;

// The log with its 13 orders in the table's own index file, made once per run.
Folder& logFolder() {
  static auto dir = [] {
    auto d = std::make_unique<Folder>();
    if (!table::createTable(*d / "log.dbf", table::testing::logLayout())) std::abort();
    table::WorkArea w;
    w.use(*d / "log.dbf", {}, {false, false});
    bench::appendGeneratedQsos(w, kQsos);
    if (table::createOrders(w, {}, table::testing::logOrderSpecs()) != table::CreateResult::kOk)
      std::abort();
    if (!w.commit()) std::abort();
    return d;
  }();
  return *dir;
}

// One change: every other one appends a QSO, the others give a random QSO a new card status and
// mode (which moves it in the 11 unique orders), each committed. 1 when changed, 0 when the QSO
// was held by another writer, -1 on a failure.
int change(table::WorkArea& w, std::mt19937& rng, int n) {
  static const char* status[] = {"N", "J", "E", "R", "Y"};
  static const char* modes[] = {"SSB", "CW", "FT8", "RTTY"};
  if (n % 2 == 0) {
    if (!w.append()) return -1;
    char call[16];
    std::snprintf(call, sizeof call, "W%u%c%c", static_cast<unsigned>(rng() % 10),
                  static_cast<char>('A' + rng() % 26), static_cast<char>('A' + rng() % 26));
    w.fieldPutRaw(w.fieldPos("CALLSIGN"), call);
    w.fieldPutRaw(w.fieldPos("DXCC"), "K");
    w.fieldPutRaw(w.fieldPos("BAND"), " 20");
  } else {
    w.goTo(1 + rng() % w.lastRec());
    if (!w.rlock()) return 0;
  }
  w.fieldPutRaw(w.fieldPos("EQSL"), status[rng() % 5]);
  w.fieldPutRaw(w.fieldPos("MODE"), modes[rng() % 4]);
  bool ok = w.commit();
  w.unlock();
  return ok ? 1 : -1;
}

void BM_WritersOnOneLog(benchmark::State& state) {
  const int writers = static_cast<int>(state.range(0));
  auto& dir = logFolder();
  for (auto _ : state) {
    int ready[2], go[2], counts[2];
    if (::pipe(ready) || ::pipe(go) || ::pipe(counts)) std::abort();
    std::vector<pid_t> pids;
    for (int i = 0; i < writers; ++i) {
      pid_t pid = ::fork();
      if (pid == 0) {
        std::mt19937 rng(1000 + i);
        table::WorkArea w;
        w.use(dir / "log.dbf", {}, {true, false});
        int n = 0;
        for (; n < kWarmUp; ++n)
          if (change(w, rng, n) < 0) ::_exit(1);
        char c = 1;
        if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(2);
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSeconds);
        std::uint64_t done = 0;
        while (std::chrono::steady_clock::now() < end) {
          int r = change(w, rng, n++);
          if (r < 0) ::_exit(3);
          done += static_cast<std::uint64_t>(r);
        }
        if (::write(counts[1], &done, sizeof done) != sizeof done) ::_exit(4);
        ::_exit(0);
      }
      pids.push_back(pid);
    }
    char c;
    for (int i = 0; i < writers; ++i)
      if (::read(ready[0], &c, 1) != 1) state.SkipWithError("a writer failed to start");
    std::string gos(static_cast<std::size_t>(writers), 'g');
    if (::write(go[1], gos.data(), gos.size()) != static_cast<ssize_t>(gos.size())) std::abort();
    double total = 0, slowest = 1e18;
    for (int i = 0; i < writers; ++i) {
      std::uint64_t done = 0;
      if (::read(counts[0], &done, sizeof done) != sizeof done) {
        state.SkipWithError("a writer failed");
        break;
      }
      total += static_cast<double>(done);
      slowest = std::min(slowest, static_cast<double>(done));
    }
    for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
    for (int fd : {ready[0], ready[1], go[0], go[1], counts[0], counts[1]}) ::close(fd);
    state.SetIterationTime(kSeconds);
    state.counters["changes_per_s_per_writer"] = total / writers / kSeconds;
    state.counters["slowest_writer_per_s"] = slowest / kSeconds;
  }
}
BENCHMARK(BM_WritersOnOneLog)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
