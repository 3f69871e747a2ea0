// The engine side by side with SQLite in one process, on the cached generated log (see
// cachedLog; 1,000,000 QSOs unless VELMAR_BENCH_RECORDS says otherwise). Pairs are named
// BM_<what>_Engine and BM_<what>_Sqlite; scripts/bench prints their ratios. Seek keys are drawn
// uniformly from the whole log. SQLite has the
// engine's cache budget (bench/sqlite_log.h) and reads in one read transaction per benchmark,
// its fastest way: it then checks for other processes' changes once, where the engine checks at
// every positioning.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/cached_log.h"
#include "bench/sqlite_log.h"
#include "internal/bag.h"
#include "internal/cdx_file.h"
#include "internal/table_file.h"

namespace {

// The files of one side, whose pages the operating system is made to forget before each cold
// seek. They are synced once first (nothing writes them during the run), so that every cached
// page is clean and can be dropped; the sync is not repeated before each seek, where the disk's
// flush would still be under way when the timed reads begin.
class DroppedFiles {
 public:
  explicit DroppedFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      ::fdatasync(fd);
      fds_.push_back(fd);
    }
  }
  ~DroppedFiles() {
    for (int fd : fds_) ::close(fd);
  }
  DroppedFiles(const DroppedFiles&) = delete;
  DroppedFiles& operator=(const DroppedFiles&) = delete;
  void drop() {
    for (int fd : fds_) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  }

 private:
  std::vector<int> fds_;
};

// Reads `path` whole, so that the benchmarks after a cold one find it in the file cache as before.
void warmFileCache(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  std::vector<char> block(1 << 20);
  while (::read(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
}

// Puts a side's files into the file cache as one whole read after a drop leaves them, so that a
// benchmark finds them alike whether a cold one ran before it or not: how the cache came to hold a
// file (read whole, or page by page by earlier runs) changes what each later read costs.
void freshFileCache(const std::vector<std::string>& paths) {
  DroppedFiles(paths).drop();
  for (const std::string& path : paths) warmFileCache(path);
}

struct Log1Key {
  std::string call, date, time;  // as stored (the call padded to its field)
  std::string engine() const { return call + date + time; }
};

struct Log {
  std::string dir;
  std::vector<Log1Key> keys;  // of records drawn uniformly from the whole log
};

const Log& log() {
  static const Log log = [] {
    Log l;
    l.dir = bench::cachedLog(bench::benchRecords());
    table::WorkArea w;
    w.use(l.dir + "/log.dbf", {}, {true, true});
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint32_t> recno(1, w.lastRec());
    const int call = w.fieldPos("CALLSIGN"), date = w.fieldPos("DATUM"), time = w.fieldPos("AZEIT");
    for (int i = 0; i < 1 << 16; ++i) {
      w.goTo(recno(rng));
      l.keys.push_back({w.fieldGetRaw(call), w.fieldGetRaw(date), w.fieldGetRaw(time)});
    }
    std::string sqlite = l.dir + "/log.sqlite";
    if (!std::filesystem::exists(l.dir + "/sqlite-ready")) {
      std::filesystem::remove(sqlite);
      bench::SqliteLog db(sqlite);
      db.copyFrom(w);
      db.createIndexes();
      std::ofstream(l.dir + "/sqlite-ready") << "\n";
    }
    return l;
  }();
  return log;
}

// The log open shared in log1 order, as the program opens it.
struct EngineLog {
  EngineLog() { open(); }
  void open() {
    area.use(log().dir + "/log.dbf", {}, {true, true});
    area.setOrder("log1");
  }
  bool seek(const Log1Key& key) { return area.seek(xbase::Value(key.engine())); }
  // Drops what the engine caches of the files: the table's records and the index pages with
  // the nodes decoded from them.
  void dropCaches() {
    area.file()->dropCachedRecords();
    for (std::size_t i = 0; i < area.bagCount(); ++i) area.bag(i)->file->dropCache();
  }
  const std::vector<std::string> files = {log().dir + "/log.dbf", log().dir + "/log.cdx"};
  table::WorkArea area;
};

struct SqliteSeek {
  SqliteSeek() {
    prepare();
    db->exec("BEGIN");
  }
  ~SqliteSeek() {
    sqlite3_finalize(stmt);
    db->exec("COMMIT");
  }
  void prepare() {
    bench::sqliteCheck(sqlite3_prepare_v2(db->db,
                                          "SELECT rowid FROM log WHERE callsign = ?1 AND "
                                          "datum = ?2 AND azeit = ?3",
                                          -1, &stmt, nullptr),
                       db->db);
  }
  // Frees SQLite's page cache, as dropCaches() does the engine's.
  void dropCaches() { sqlite3_db_release_memory(db->db); }
  const std::vector<std::string> files = {log().dir + "/log.sqlite"};
  // The key's record number, 0 when it is not there.
  std::int64_t seek(const Log1Key& key) {
    std::string call = key.call.substr(0, key.call.find_last_not_of(' ') + 1);
    sqlite3_bind_text(stmt, 1, call.data(), static_cast<int>(call.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, key.date.data(), static_cast<int>(key.date.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, key.time.data(), static_cast<int>(key.time.size()), SQLITE_STATIC);
    std::int64_t rowid = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_reset(stmt);
    return rowid;
  }
  std::unique_ptr<bench::SqliteLog> db =
      std::make_unique<bench::SqliteLog>(log().dir + "/log.sqlite");
  sqlite3_stmt* stmt = nullptr;
};

// ---- Exact seek of a random key in log1, warm: every key of the set is sought once first.

template <class Side>
void warmSeeks(benchmark::State& state) {
  const Log& l = log();
  Side side;
  for (const Log1Key& key : l.keys) side.seek(key);
  std::size_t i = 0;
  for (auto _ : state)
    if (!side.seek(l.keys[i++ % l.keys.size()])) state.SkipWithError("key not found");
}

void BM_SeekLog1Warm_Engine(benchmark::State& state) {
  warmSeeks<EngineLog>(state);
}
BENCHMARK(BM_SeekLog1Warm_Engine);

void BM_SeekLog1Warm_Sqlite(benchmark::State& state) {
  warmSeeks<SqliteSeek>(state);
}
BENCHMARK(BM_SeekLog1Warm_Sqlite);

// ---- The same with every cache dropped before each seek: the engine's (or SQLite's) own, and
// the operating system's pages of that side's files (after a sync), so that each seek reads from
// the disk what it needs. The seek alone is timed (manual time); the files are read back into the
// operating system's cache afterwards, for the benchmarks that follow.

template <class Side>
void coldSeeks(benchmark::State& state) {
  const Log& l = log();
  Side side;
  DroppedFiles files(side.files);
  std::size_t i = 0;
  for (auto _ : state) {
    side.dropCaches();
    files.drop();
    const auto start = std::chrono::steady_clock::now();
    bool found = side.seek(l.keys[i++ % l.keys.size()]);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!found) state.SkipWithError("key not found");
  }
  for (const std::string& file : side.files) warmFileCache(file);
}

void BM_SeekLog1Cold_Engine(benchmark::State& state) {
  coldSeeks<EngineLog>(state);
}
BENCHMARK(BM_SeekLog1Cold_Engine)->Iterations(3000)->UseManualTime();

void BM_SeekLog1Cold_Sqlite(benchmark::State& state) {
  coldSeeks<SqliteSeek>(state);
}
BENCHMARK(BM_SeekLog1Cold_Sqlite)->Iterations(3000)->UseManualTime();

// The two sides' cold seeks one by one in turn, each seeking the same key, the side that goes
// first changing at every key: the disk's latency moves within seconds, so that two runs of 3,000
// seeks each, one after the other, meet it in different states; here both meet it alike. The
// counters: each side's mean and median seek, and the engine's mean over SQLite's.
void BM_SeekLog1Cold_Alternating(benchmark::State& state) {
  const Log& l = log();
  EngineLog engine;
  SqliteSeek sqlite;
  DroppedFiles engineFiles(engine.files), sqliteFiles(sqlite.files);
  std::vector<double> engineTimes, sqliteTimes;
  const auto timed = [&](auto& side, DroppedFiles& files, const Log1Key& key) {
    side.dropCaches();
    files.drop();
    const auto start = std::chrono::steady_clock::now();
    const bool found = side.seek(key);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!found) state.SkipWithError("key not found");
    return took;
  };
  std::size_t i = 0;
  for (auto _ : state) {
    const Log1Key& key = l.keys[i % l.keys.size()];
    double e = 0, q = 0;
    if (i++ % 2 == 0) {
      e = timed(engine, engineFiles, key);
      q = timed(sqlite, sqliteFiles, key);
    } else {
      q = timed(sqlite, sqliteFiles, key);
      e = timed(engine, engineFiles, key);
    }
    engineTimes.push_back(e);
    sqliteTimes.push_back(q);
    state.SetIterationTime(e + q);
  }
  for (const std::string& file : engine.files) warmFileCache(file);
  for (const std::string& file : sqlite.files) warmFileCache(file);
  if (engineTimes.empty()) return;
  const auto mean = [](const std::vector<double>& t) {
    double sum = 0;
    for (double v : t) sum += v;
    return sum / double(t.size());
  };
  const auto median = [](std::vector<double> t) {
    std::nth_element(t.begin(), t.begin() + std::ptrdiff_t(t.size() / 2), t.end());
    return t[t.size() / 2];
  };
  state.counters["engine_us"] = mean(engineTimes) * 1e6;
  state.counters["sqlite_us"] = mean(sqliteTimes) * 1e6;
  state.counters["engine_median_us"] = median(engineTimes) * 1e6;
  state.counters["sqlite_median_us"] = median(sqliteTimes) * 1e6;
  state.counters["ratio"] = mean(engineTimes) / mean(sqliteTimes);
}
BENCHMARK(BM_SeekLog1Cold_Alternating)->Iterations(3000)->UseManualTime();

// ---- A seek to a random key, then 1,000 steps in log1 order reading the MODE of each record.

void BM_ThousandSkipsReadingAField_Engine(benchmark::State& state) {
  const Log& l = log();
  EngineLog e;
  freshFileCache(e.files);
  const int mode = e.area.fieldPos("MODE");
  std::size_t i = 0, read = 0;
  for (auto _ : state) {
    e.seek(l.keys[i++ % l.keys.size()]);
    for (int n = 0; n < 1000 && !e.area.eof(); ++n, e.area.skip(1))
      read += e.area.fieldGetRaw(mode).size();
  }
  benchmark::DoNotOptimize(read);
}
BENCHMARK(BM_ThousandSkipsReadingAField_Engine)->Unit(benchmark::kMicrosecond);

void BM_ThousandSkipsReadingAField_Sqlite(benchmark::State& state) {
  const Log& l = log();
  freshFileCache({l.dir + "/log.sqlite"});
  bench::SqliteLog db(l.dir + "/log.sqlite");
  sqlite3_stmt* stmt = nullptr;
  bench::sqliteCheck(sqlite3_prepare_v2(db.db,
                                        "SELECT mode FROM log WHERE (callsign, datum, azeit) >= "
                                        "(?1, ?2, ?3) ORDER BY callsign, datum, azeit LIMIT 1000",
                                        -1, &stmt, nullptr),
                     db.db);
  db.exec("BEGIN");
  std::size_t i = 0, read = 0;
  for (auto _ : state) {
    const Log1Key& key = l.keys[i++ % l.keys.size()];
    std::string call = key.call.substr(0, key.call.find_last_not_of(' ') + 1);
    sqlite3_bind_text(stmt, 1, call.data(), static_cast<int>(call.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, key.date.data(), static_cast<int>(key.date.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, key.time.data(), static_cast<int>(key.time.size()), SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW) read += sqlite3_column_bytes(stmt, 0);
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  db.exec("COMMIT");
  benchmark::DoNotOptimize(read);
}
BENCHMARK(BM_ThousandSkipsReadingAField_Sqlite)->Unit(benchmark::kMicrosecond);

// ---- A scan of the whole log in record order reading the BAND of each record.

void BM_ScanReadingAField_Engine(benchmark::State& state) {
  const Log& l = log();
  table::WorkArea w;
  w.use(l.dir + "/log.dbf", {}, {true, true});
  const int band = w.fieldPos("BAND");
  for (auto _ : state) {
    double sum = 0;
    for (w.goTop(); !w.eof(); w.skip()) sum += w.fieldGet(band).asNumber();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ScanReadingAField_Engine)->Unit(benchmark::kMillisecond);

void BM_ScanReadingAField_Sqlite(benchmark::State& state) {
  const Log& l = log();
  freshFileCache({l.dir + "/log.sqlite"});
  bench::SqliteLog db(l.dir + "/log.sqlite");
  sqlite3_stmt* stmt = nullptr;
  bench::sqliteCheck(
      sqlite3_prepare_v2(db.db, "SELECT band FROM log ORDER BY rowid", -1, &stmt, nullptr), db.db);
  db.exec("BEGIN");
  for (auto _ : state) {
    double sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) sum += sqlite3_column_double(stmt, 0);
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_finalize(stmt);
  db.exec("COMMIT");
}
BENCHMARK(BM_ScanReadingAField_Sqlite)->Unit(benchmark::kMillisecond);

}  // namespace
