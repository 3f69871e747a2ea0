// The ADIF import of 100,000 QSOs in the import corpus's shapes (make_corpus.py --qsos: ADIF 2
// with comment lines, lower-case tags, MFSK/FT4, 60 m and 4 m, digital reports, satellites, the
// WSJT-X form) into the generated 1,000,000-QSO log, as the user does it: the import run into
// "Import.dbf", then its merge into the log with the 13 orders kept (target < 5 s together).
// Beside it SQLite inserts the same 100,000 QSOs, every column bound, into the same log with its
// 13 indexes in one transaction (goal: at most 1.5 x SQLite). Rounds alternate the two on fresh
// copies of the log; counters are medians, the spread (slowest - fastest) and the CPU of all
// threads. The import run alone on the same input, without the log, is timed apart for profiling.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/import_program.h"
#include "bench/qso_log.h"
#include "bench/sqlite_log.h"
#include "data/log_location.h"
#include "log/log_classes.h"
#include "log/maintenance/log_merge.h"
#include "platform/table/raw_scan.h"
#include "platform/table/work_area.h"
#include "settings/settings.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQsos = 100000;
constexpr int kRounds = 3;

struct Times {
  double wall = 0, cpu = 0;
};

// Wall and process CPU (all threads) of `run`.
template <typename Run>
Times timed(Run&& run) {
  using Clock = std::chrono::steady_clock;
  timespec c0{}, c1{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
  const auto start = Clock::now();
  run();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
  return {wall, double(c1.tv_sec - c0.tv_sec) + double(c1.tv_nsec - c0.tv_nsec) * 1e-9};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double spread(const std::vector<double>& v) {
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  return *hi - *lo;
}

// One table's columns as SQLite binds them: by name, numbers as integers, text trimmed.
struct Columns {
  explicit Columns(const table::WorkArea& w) {
    for (int f = 1; f <= w.fcount(); ++f) {
      names.push_back(w.fieldName(f));
      numeric.push_back(w.fieldInfo(f)->type == 'N');
    }
  }
  std::string insertSql() const {
    std::string sql = "INSERT INTO log (", values;
    for (std::size_t i = 0; i < names.size(); ++i) {
      sql += (i ? ", " : "") + names[i];
      values += i ? ", ?" : "?";
    }
    return sql + ") VALUES (" + values + ")";
  }
  void bind(sqlite3_stmt* stmt, const std::vector<std::string>& row) const {
    for (std::size_t i = 0; i < row.size(); ++i) {
      const int pos = static_cast<int>(i) + 1;
      if (numeric[i])
        sqlite3_bind_int64(stmt, pos, std::atoll(row[i].c_str()));
      else
        sqlite3_bind_text(stmt, pos, row[i].data(), static_cast<int>(row[i].size()),
                          SQLITE_TRANSIENT);
    }
  }
  std::vector<std::string> row(const table::RawScan& scan) const {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string raw(scan.field(static_cast<int>(i) + 1));
      raw.erase(raw.find_last_not_of(' ') + 1);
      r.push_back(std::move(raw));
    }
    return r;
  }
  std::vector<std::string> names;
  std::vector<bool> numeric;
};

// Inserts the rows `next` gives (false at the end) in one transaction.
template <typename Next>
void insertRows(bench::SqliteLog& db, const Columns& cols, Next&& next) {
  sqlite3_stmt* stmt = nullptr;
  bench::sqliteCheck(sqlite3_prepare_v2(db.db, cols.insertSql().c_str(), -1, &stmt, nullptr),
                     db.db);
  db.exec("BEGIN");
  std::vector<std::string> row;
  while (next(row)) {
    cols.bind(stmt, row);
    bench::sqliteCheck(sqlite3_step(stmt), db.db);
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  db.exec("COMMIT");
}

// The generated log in SQLite with its 13 indexes, made once beside the kept log and kept.
std::string sqliteLog(const std::string& logFolder) {
  const fs::path kept = fs::path(logFolder) / "log.sqlite";
  if (fs::exists(kept)) return kept.string();
  const fs::path making = fs::path(logFolder) / "log.sqlite.making";
  fs::remove(making);
  {
    table::WorkArea log;
    log.use(logFolder + "LOG.DBF", {}, {.shared = true, .readOnly = true});
    const Columns cols(log);
    bench::SqliteLog db(making.string());
    table::RawScan scan(log);
    insertRows(db, cols, [&](std::vector<std::string>& row) {
      if (!scan.next()) return false;
      row = cols.row(scan);
      return true;
    });
    db.createIndexes();
  }
  fs::rename(making, kept);
  return kept.string();
}

// Writes the corpus-shaped input of `qsos` QSOs into `folder`; empty when the generator failed.
std::string corpusInput(const std::string& folder, int qsos) {
  const std::string command = "python3 " VELMAR_SOURCE_DIR
                              "/import/testdata/corpus/make_corpus.py '" +
                              folder + "' --qsos " + std::to_string(qsos);
  if (std::system(command.c_str()) != 0) return {};
  return folder + "/corpus_" + std::to_string(qsos) + ".adi";
}

// The import run alone on the same input, without the log: the figure to profile. To compare
// what two builds write, VELMAR_IMPORT_INPUT names another input file and VELMAR_IMPORT_KEEP a
// folder the output table and its loss report are copied into (the merge below copies the log).
void BM_ImportAdif100000Run(benchmark::State& state) {
  bench::ImportProgram program;
  const char* given = std::getenv("VELMAR_IMPORT_INPUT");
  const char* keep = std::getenv("VELMAR_IMPORT_KEEP");
  const std::string input = given ? std::string(given) : corpusInput(program.folder.str(), kQsos);
  qsoimport::QSOIMPORT* w = input.empty() ? nullptr : program.open("_IMPORTADIF", input);
  if (!w) {
    state.SkipWithError("no input or no import window");
    return;
  }
  double cpu = 0;
  for (auto _ : state) {
    fs::remove(program.output());
    program.driver.expectMessageBox({"QSO Import", "Import complete"});
    const Times run = timed([&] { program.driver.run([&] { w->QSOIMPSTARTPB(); }); });
    state.SetIterationTime(run.wall);
    cpu += run.cpu;
  }
  state.counters["cpu_s"] = cpu / double(state.iterations());
  if (keep) {
    for (const char* file : {"Import.dbf", "Import.txt"})
      if (fs::exists(program.folder.path() / file))
        fs::copy_file(program.folder.path() / file, fs::path(keep) / file,
                      fs::copy_options::overwrite_existing);
  }
  table::WorkArea written;
  written.use(program.output(), "", {.shared = false, .readOnly = true});
  if (!given && written.lastRec() != kQsos) state.SkipWithError("not every QSO became a record");
}
BENCHMARK(BM_ImportAdif100000Run)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ImportAdif100000IntoLogAndMerge(benchmark::State& state) {
  const std::string logFolder = bench::qsoLog();
  const std::string sqliteSource = sqliteLog(logFolder);
  bench::ImportProgram program;
  const std::string folder = program.folder.str();
  logbook::registerLogClasses();
  settings::definitions() = settings::VEL_DEFINITIONS();
  data::setLogLocation(folder + "/", "LOG");
  const std::string input = corpusInput(folder, kQsos);
  if (input.empty()) {
    state.SkipWithError("the corpus generator failed");
    return;
  }
  qsoimport::QSOIMPORT* w = program.open("_IMPORTADIF", input);
  if (!w) {
    state.SkipWithError("no import window");
    return;
  }
  // As the merge dialog with "new only" and both QSL checks ticked.
  logbook::MergeOptions options;
  options.newOnly = true;
  options.sent = {true, true, true};
  options.received = {true, true, true};

  std::vector<double> imports, merges, engine, engineCpu, sqlite, sqliteCpu;
  std::uint32_t imported = 0, appended = 0;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (const char* file : {"LOG.DBF", "LOG.cdx"})
        fs::copy_file(logFolder + file, program.folder.path() / file,
                      fs::copy_options::overwrite_existing);
      fs::remove(program.output());
      program.driver.expectMessageBox({"QSO Import", "Import complete"});
      const Times import = timed([&] { program.driver.run([&] { w->QSOIMPSTARTPB(); }); });
      logbook::MergeResult result;
      const Times merge = timed([&] {
        data::LOG_FILE log;
        table::WorkArea src;
        src.use(program.output(), "old_dbf", {.shared = true, .readOnly = true});
        imported = src.lastRec();
        result = logbook::mergeLog(log, src, options);
      });
      if (result.refused || result.failed) state.SkipWithError("the log refused a QSO");
      appended = result.appended;
      imports.push_back(import.wall);
      merges.push_back(merge.wall);
      engine.push_back(import.wall + merge.wall);
      engineCpu.push_back(import.cpu + merge.cpu);

      const std::string dbFile = folder + "/log.sqlite";
      fs::copy_file(sqliteSource, dbFile, fs::copy_options::overwrite_existing);
      fs::remove(dbFile + "-journal");
      std::vector<std::vector<std::string>> rows;
      table::WorkArea written;
      written.use(program.output(), "", {.shared = false, .readOnly = true});
      const Columns cols(written);
      for (table::RawScan scan(written); scan.next();) rows.push_back(cols.row(scan));
      bench::SqliteLog db(dbFile);
      std::size_t at = 0;
      const Times peer = timed([&] {
        insertRows(db, cols, [&](std::vector<std::string>& row) {
          if (at == rows.size()) return false;
          row = rows[at++];
          return true;
        });
      });
      sqlite.push_back(peer.wall);
      sqliteCpu.push_back(peer.cpu);
    }
    state.SetIterationTime(median(engine));
  }
  if (imported != kQsos) {
    std::string said;
    for (const auto& box : program.driver.messageBoxes()) said += " [" + box.text() + "]";
    state.SkipWithError(("only " + std::to_string(imported) + " of " + std::to_string(kQsos) +
                         " QSOs became records; the run said:" + said)
                            .c_str());
  }
  state.counters["import_s"] = median(imports);
  state.counters["merge_s"] = median(merges);
  state.counters["engine_s"] = median(engine);
  state.counters["engine_spread_s"] = spread(engine);
  state.counters["engine_cpu_s"] = median(engineCpu);
  state.counters["sqlite_s"] = median(sqlite);
  state.counters["sqlite_spread_s"] = spread(sqlite);
  state.counters["sqlite_cpu_s"] = median(sqliteCpu);
  state.counters["ratio"] = median(engine) / median(sqlite);
  state.counters["appended"] = appended;
  // The log as the last round's merge left it, for comparing two builds (see the run above).
  if (const char* keep = std::getenv("VELMAR_IMPORT_KEEP")) {
    for (const char* file : {"LOG.DBF", "LOG.cdx", "Import.dbf"})
      fs::copy_file(program.folder.path() / file, fs::path(keep) / file,
                    fs::copy_options::overwrite_existing);
  }
}
BENCHMARK(BM_ImportAdif100000IntoLogAndMerge)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
