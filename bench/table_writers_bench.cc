// Several writers on one log: 1, 2 and 4 processes (forked) append and replace QSOs in the same
// generated 1,000,000-QSO log with its 13 orders open (shared, each change committed and synced).
// Each writer first makes a few hundred changes (so every process has met a representative
// leaving its key and holds its candidates), then all run for the same time; the result is
// changes per second per writer (mean and slowest).
//
// Beside it, the device alone: as many processes making only the file writes and syncs of a
// change (a record, five index pages, both files synced), no engine and no lock. How far that
// falls with more processes is what the disk's syncs allow any engine that syncs each commit.
// Both report the writes the disk completed meanwhile (its own count, so other activity on it
// shows too): per second, where the disk saturates, and per change.
//
// Against SQLite: the same processes and changes on the same log in SQLite in WAL mode with
// synchronous=FULL (each change on the disk when its commit returns, as the engine's), the total
// changes per second of all processes; engine and SQLite runs alternate (A, B, A, B), so that
// the machine's other load tilts neither side.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include "bench/generated_log.h"
#include "bench/sqlite_log.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace {

using Folder = os::testing::ScratchFolder;
constexpr std::uint32_t kQsos = 1000000;
constexpr int kSeconds = 5;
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

// Writes completed by the disk holding `folder` (the fifth figure of its block statistics); -1
// when the system does not tell.
double diskWrites(const std::filesystem::path& folder) {
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) return -1;
  std::ifstream in("/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" +
                   std::to_string(minor(st.st_dev)) + "/stat");
  double figure[5];
  for (double& f : figure)
    if (!(in >> f)) return -1;
  return figure[4];
}

// One process's part: gets ready, then changes the log while `more()` says so (its first call
// waits for the start); returns the changes it was refused, or a negative exit code.
using Writer = std::function<int(unsigned seed, const std::function<bool()>& more)>;

// What one run of the writers did, over its kSeconds.
struct RunFigures {
  bool ok = false;
  double total = 0;        // changes made by all processes
  double slowest = 0;      // by the slowest one
  double diskWrites = -1;  // completed by the disk meanwhile; -1 when the system does not tell
};

// Runs `writers` forked processes together on the log in `folder`, once.
RunFigures runOnce(const std::filesystem::path& folder, int writers, const Writer& writer) {
  // Each process of each run draws its own changes: a writer replaying an earlier run's would
  // find its records already holding the new values and change no key.
  static unsigned runs = 0;
  const unsigned run = ++runs;
  RunFigures figures;
  int ready[2], go[2], counts[2];
  if (::pipe(ready) || ::pipe(go) || ::pipe(counts)) std::abort();
  std::vector<pid_t> pids;
  for (int i = 0; i < writers; ++i) {
    pid_t pid = ::fork();
    if (pid == 0) {
      std::chrono::steady_clock::time_point end;
      bool started = false;
      std::uint64_t done = 0;
      // Called before each change: the first call waits for the start, the last says stop.
      auto more = [&] {
        if (!started) {
          char c = 1;
          if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(2);
          end = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
          started = true;
          return true;
        }
        ++done;
        return std::chrono::steady_clock::now() < end;
      };
      int r = writer(run * 100 + static_cast<unsigned>(i), more);
      if (r < 0) ::_exit(-r);
      std::uint64_t made = done - static_cast<std::uint64_t>(r);  // r: changes refused
      if (::write(counts[1], &made, sizeof made) != sizeof made) ::_exit(4);
      ::_exit(0);
    }
    pids.push_back(pid);
  }
  // The parent's own ends go first, so that a writer that dies ends the reads below.
  for (int fd : {ready[1], go[0], counts[1]}) ::close(fd);
  bool ok = true;
  char c;
  for (int i = 0; i < writers && ok; ++i) ok = ::read(ready[0], &c, 1) == 1;
  const double writesBefore = diskWrites(folder);
  std::string gos(static_cast<std::size_t>(writers), 'g');
  if (ok && ::write(go[1], gos.data(), gos.size()) != static_cast<ssize_t>(gos.size())) ok = false;
  ::close(go[1]);
  double slowest = 1e18;
  for (int i = 0; i < writers && ok; ++i) {
    std::uint64_t done = 0;
    ok = ::read(counts[0], &done, sizeof done) == sizeof done;
    figures.total += static_cast<double>(done);
    slowest = std::min(slowest, static_cast<double>(done));
  }
  const double writesAfter = diskWrites(folder);
  for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
  for (int fd : {ready[0], counts[0]}) ::close(fd);
  figures.ok = ok;
  figures.slowest = slowest;
  if (writesBefore >= 0 && writesAfter >= writesBefore)
    figures.diskWrites = writesAfter - writesBefore;
  return figures;
}

// Runs `writers` forked processes together on the log in `folder` and reports changes per second
// per process.
void runWriters(benchmark::State& state, const std::filesystem::path& folder, int writers,
                const Writer& writer) {
  for (auto _ : state) {
    const RunFigures f = runOnce(folder, writers, writer);
    if (!f.ok) {
      state.SkipWithError("a writer failed");
      break;
    }
    state.SetIterationTime(kSeconds);
    state.counters["changes_per_s_per_writer"] = f.total / writers / kSeconds;
    state.counters["slowest_writer_per_s"] = f.slowest / kSeconds;
    if (f.diskWrites >= 0 && f.total > 0) {
      state.counters["disk_writes_per_s"] = f.diskWrites / kSeconds;
      state.counters["disk_writes_per_change"] = f.diskWrites / f.total;
    }
  }
}

// 1, 2 and 4 processes, once each, timed by the writers' own clock.
void oneTwoAndFourWriters(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
}

// The engine's writer: a few hundred changes to get ready, then changes while `more()` says so.
Writer engineWriter(const std::filesystem::path& dir) {
  return [dir](unsigned seed, const std::function<bool()>& more) {
    std::mt19937 rng(seed);
    table::WorkArea w;
    w.use((dir / "log.dbf").string(), {}, {true, false});
    int n = 0;
    for (; n < kWarmUp; ++n)
      if (change(w, rng, n) < 0) return -1;
    int refused = 0;
    while (more()) {
      int r = change(w, rng, n++);
      if (r < 0) return -3;
      refused += r == 0;
    }
    return refused;
  };
}

void BM_WritersOnOneLog(benchmark::State& state) {
  auto& dir = logFolder();
  runWriters(state, dir.path(), static_cast<int>(state.range(0)), engineWriter(dir.path()));
}
BENCHMARK(BM_WritersOnOneLog)->Apply(oneTwoAndFourWriters);

// The device alone: each change rewrites one record of the log's table and five pages of its
// index at random places (the bytes already there, so the log stays as it is) and syncs both
// files, as a committed change of the engine does.
void BM_DeviceAloneOnOneLog(benchmark::State& state) {
  auto& dir = logFolder();
  auto writer = [&](unsigned seed, const auto& more) {
    std::mt19937 rng(seed);
    int dbf = ::open((dir / "log.dbf").c_str(), O_RDWR | O_CLOEXEC);
    int cdx = ::open((dir / "log.cdx").c_str(), O_RDWR | O_CLOEXEC);
    if (dbf < 0 || cdx < 0) return -1;
    char record[496], page[512];
    const off_t records = ::lseek(dbf, 0, SEEK_END) / off_t{sizeof record};
    const off_t pages = ::lseek(cdx, 0, SEEK_END) / off_t{sizeof page};
    auto rewrite = [](int fd, char* bytes, std::size_t n, off_t at) {
      return ::pread(fd, bytes, n, at) == static_cast<ssize_t>(n) &&
             ::pwrite(fd, bytes, n, at) == static_cast<ssize_t>(n);
    };
    while (more()) {
      bool ok =
          rewrite(dbf, record, sizeof record, (1 + rng() % (records - 1)) * off_t{sizeof record});
      for (int p = 0; p < 5; ++p)
        ok = ok && rewrite(cdx, page, sizeof page, (rng() % pages) * off_t{sizeof page});
      if (!ok || ::fdatasync(dbf) != 0 || ::fdatasync(cdx) != 0) return -3;
    }
    ::close(dbf);
    ::close(cdx);
    return 0;
  };
  runWriters(state, dir.path(), static_cast<int>(state.range(0)), writer);
}
BENCHMARK(BM_DeviceAloneOnOneLog)->Apply(oneTwoAndFourWriters);

// The same log in SQLite, WAL mode (a setting the database keeps), made once per run.
const std::filesystem::path& sqliteLogPath() {
  static const std::filesystem::path path = [] {
    auto& dir = logFolder();
    std::filesystem::path db = dir / "log.sqlite";
    bench::SqliteLog log(db.string());
    log.exec("PRAGMA journal_mode = WAL");
    table::WorkArea w;
    w.use(dir / "log.dbf", {}, {true, true});
    log.copyFrom(w);
    log.createIndexes();
    return db;
  }();
  return path;
}

// SQLite's writer: the changes of `change` as one transaction each (autocommit), synchronous=FULL
// in WAL mode; a change that waited out the busy time counts as refused.
Writer sqliteWriter(const std::filesystem::path& db) {
  return [db](unsigned seed, const std::function<bool()>& more) {
    std::mt19937 rng(seed);
    bench::SqliteLog log(db.string());
    log.exec("PRAGMA synchronous = FULL");
    log.exec("PRAGMA busy_timeout = 10000");
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* update = nullptr;
    if (sqlite3_prepare_v2(log.db,
                           "INSERT INTO log (callsign, dxcc, band, eqsl, mode) "
                           "VALUES (?, 'K', 20, ?, ?)",
                           -1, &insert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(log.db, "UPDATE log SET eqsl = ?, mode = ? WHERE rowid = ?", -1, &update,
                           nullptr) != SQLITE_OK)
      return -1;
    static const char* status[] = {"N", "J", "E", "R", "Y"};
    static const char* modes[] = {"SSB", "CW", "FT8", "RTTY"};
    auto changeOne = [&](int n) {
      sqlite3_stmt* stmt = update;
      if (n % 2 == 0) {
        char call[16];
        std::snprintf(call, sizeof call, "W%u%c%c", static_cast<unsigned>(rng() % 10),
                      static_cast<char>('A' + rng() % 26), static_cast<char>('A' + rng() % 26));
        stmt = insert;
        sqlite3_bind_text(stmt, 1, call, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, status[rng() % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, modes[rng() % 4], -1, SQLITE_STATIC);
      } else {
        sqlite3_bind_text(stmt, 1, status[rng() % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, modes[rng() % 4], -1, SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 3, 1 + rng() % kQsos);
      }
      const int rc = sqlite3_step(stmt);
      sqlite3_reset(stmt);
      return rc == SQLITE_DONE ? 1 : rc == SQLITE_BUSY ? 0 : -1;
    };
    int n = 0;
    for (; n < kWarmUp; ++n)
      if (changeOne(n) < 0) return -1;
    int refused = 0;
    while (more()) {
      int r = changeOne(n++);
      if (r < 0) return -3;
      refused += r == 0;
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(update);
    return refused;
  };
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Total changes per second of all processes, engine and SQLite alternating, three rounds each:
// the medians, the lowest and highest of each, and engine / SQLite of the medians.
void BM_WritersTotalBesideSqliteWal(benchmark::State& state) {
  auto& dir = logFolder();
  const std::filesystem::path& db = sqliteLogPath();
  const int writers = static_cast<int>(state.range(0));
  constexpr int kRounds = 3;
  for (auto _ : state) {
    std::vector<double> engine, sqlite;
    for (int round = 0; round < kRounds; ++round) {
      const RunFigures a = runOnce(dir.path(), writers, engineWriter(dir.path()));
      const RunFigures b = runOnce(dir.path(), writers, sqliteWriter(db));
      if (!a.ok || !b.ok) {
        state.SkipWithError("a writer failed");
        return;
      }
      engine.push_back(a.total / kSeconds);
      sqlite.push_back(b.total / kSeconds);
    }
    state.SetIterationTime(2.0 * kRounds * kSeconds);
    state.counters["engine_per_s"] = median(engine);
    state.counters["engine_min"] = *std::min_element(engine.begin(), engine.end());
    state.counters["engine_max"] = *std::max_element(engine.begin(), engine.end());
    state.counters["sqlite_wal_per_s"] = median(sqlite);
    state.counters["sqlite_min"] = *std::min_element(sqlite.begin(), sqlite.end());
    state.counters["sqlite_max"] = *std::max_element(sqlite.begin(), sqlite.end());
    state.counters["engine_over_sqlite"] = median(engine) / median(sqlite);
  }
}
BENCHMARK(BM_WritersTotalBesideSqliteWal)->Apply(oneTwoAndFourWriters);

}  // namespace
