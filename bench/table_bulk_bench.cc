// Bulk work on a generated log side by side with SQLite (default journal and synchronous
// settings: both end durable on disk):
// - appending 1,000,000 records with one commit vs inserting the same rows in one transaction;
// - appending with the 13 log orders maintained live vs inserting into a table with 13 indexes
//   over the same columns;
// - building the 13 orders of a filled table vs CREATE INDEX x 13.
// SQLite's indexes hold the raw columns (no status normalisation, no unique-first-record rule),
// so its side does a little less work per key.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/log_sqlite.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace {

using Folder = os::testing::ScratchFolder;
using table::testing::logLayout;

// The filled fields of one typical QSO; every other field is blank (0 for numbers).
struct Row {
  std::string call;
  xbase::Date date;
  int band;
  int number;
};
// These texts are the same in each row. Both the engine and SQLite loops walk this array, so a
// change here keeps the two sides equal.
constexpr struct {
  int field;  // 1-based position in the log layout
  const char* text;
} kFixed[] = {{5, "12:34"}, {7, "SSB"},      {8, "14.205"},  {9, "59"},
              {10, "57"},   {13, "München"}, {14, "JO62QM"}, {22, "DL"}};

// Derives a row from its number alone, so both sides store identical data without keeping it in
// memory. Row 0 is DL0ABC on 1 May 2024 with number 1; row 10000 has the call DL0ABC again, but
// 10000 % 365 = 145 puts it on 23 September 2024, with number 10001.
Row rowOf(int i) {
  static const xbase::Date day = xbase::Date::fromYmd(2024, 5, 1);
  return {"DL" + std::to_string(i % 10000) + "ABC", day + i % 365, 20, i + 1};
}

// Creating the folder and the table is inside the timed loop, as it is in BM_SqliteInsert, and so
// is the single commit. The work area is declared after the folder, so it is destroyed before the
// folder is.
void BM_TableAppend(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Folder dir;
    table::createTable(dir / "log.dbf", logLayout());
    table::WorkArea w;
    w.use(dir / "log.dbf", {}, {false, false});
    for (int i = 0; i < n; ++i) {
      Row r = rowOf(i);
      w.append();
      w.fieldPut(2, r.call);
      w.fieldPut(4, r.date);
      for (const auto& f : kFixed) w.fieldPut(f.field, f.text);
      w.fieldPut(21, r.band);
      w.fieldPut(38, r.number);
    }
    if (!w.commit()) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TableAppend)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// SQLITE_DONE is what a finished INSERT step returns. SQLITE_ROW counts as an error here, since
// the statements passed through this check return no rows.
void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

void BM_SqliteInsert(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto layout = logLayout();
  std::string create = "CREATE TABLE log (", insert = "INSERT INTO log VALUES (";
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const auto& f = layout[i];
    create += (i ? ", " : "") + f.name + (f.type == 'N' ? " INTEGER" : " TEXT");
    // One placeholder per layout column makes the parameter number equal to the 1-based field
    // position, which lets the binds below use the same numbers (2, 4, 21, 38) as the fieldPut
    // calls in BM_TableAppend.
    insert += i ? ", ?" : "?";
  }
  create += ")";
  insert += ")";
  for (auto _ : state) {
    Folder dir;
    sqlite3* db = nullptr;
    check(sqlite3_open((dir / "log.sqlite").c_str(), &db), db);
    check(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr), db);
    for (int i = 0; i < n; ++i) {
      Row r = rowOf(i);
      // Blank values go in first: 0 for numbers, NULL for dates, empty text for the rest. The
      // binds after this loop replace those of the filled fields, since a later bind to the same
      // parameter wins.
      for (std::size_t c = 0; c < layout.size(); ++c) {
        int p = static_cast<int>(c) + 1;
        if (layout[c].type == 'N')
          sqlite3_bind_int(stmt, p, 0);
        else if (layout[c].type == 'D')
          sqlite3_bind_null(stmt, p);
        else
          sqlite3_bind_text(stmt, p, "", 0, SQLITE_STATIC);
      }
      // The call and the date live in strings that end with this pass, while a binding survives
      // sqlite3_reset, so SQLite is told to copy them. The fixed texts have static storage and
      // need no copy.
      sqlite3_bind_text(stmt, 2, r.call.c_str(), static_cast<int>(r.call.size()), SQLITE_TRANSIENT);
      std::string date = xbase::DTOS(r.date);
      // DTOS yields eight characters in the form YYYYMMDD, 20240501 for the first row, hence the
      // fixed length.
      sqlite3_bind_text(stmt, 4, date.c_str(), 8, SQLITE_TRANSIENT);
      for (const auto& f : kFixed) sqlite3_bind_text(stmt, f.field, f.text, -1, SQLITE_STATIC);
      sqlite3_bind_int(stmt, 21, r.band);
      sqlite3_bind_int(stmt, 38, r.number);
      check(sqlite3_step(stmt), db);
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SqliteInsert)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- With the 13 log orders

// One generated QSO: the fields the keys read, as stored text.
struct Qso {
  std::string call, date, time, dxcc, wpx, wae, zone, dok, locator, iota, state, mode, eqsl;
  int band;
};
// The order must match the pointer array in qsoField: index i names the column here and selects
// its text there. The loops over both use the literal 13.
const char* kQsoFields[] = {"CALLSIGN", "DATUM",   "AZEIT", "DXCC",    "WPX",  "WAE", "ZONE",
                            "DOK",      "LOCATOR", "IOTA",  "USSTATE", "MODE", "EQSL"};

// Keeps one list for the whole run and returns it even when it is longer than asked, so callers
// count to n and not to its size. A larger request clears the list and starts again from the fixed
// seed, which invalidates references and text pointers taken earlier.
const std::vector<Qso>& qsos(std::size_t n) {
  static std::vector<Qso> all;
  if (all.size() >= n) return all;
  all.clear();
  std::mt19937 rng(42);
  auto c = [&](unsigned k) { return static_cast<char>('A' + rng() % k); };
  auto u = [&](unsigned k) { return static_cast<unsigned>(rng() % k); };
  const char* modes[] = {"SSB", "CW", "FT8", "RTTY"};
  const int bands[] = {160, 80, 40, 20, 15, 10, 2};
  const char* qsl = "NJEJRY ";
  char buf[32];
  for (std::size_t i = 0; i < n; ++i) {
    Qso q;
    std::snprintf(buf, sizeof buf, "%c%c%u%c%c%c", c(26), c(26), u(10), c(26), c(26), c(26));
    q.call = buf;
    // Days stop at 28 so that any month gives a valid date; the range is 20000101 to 20241228.
    std::snprintf(buf, sizeof buf, "20%02u%02u%02u", u(25), 1 + u(12), 1 + u(28));
    q.date = buf;
    std::snprintf(buf, sizeof buf, "%02u:%02u", u(24), u(60));
    q.time = buf;
    // The prefixes are cut from the call, so these keys are correlated as well as repetitive.
    // AB1CDE gives a dxcc of A, AB or AB1, the wpx AB1 and the wae AB.
    q.dxcc = q.call.substr(0, 1 + rng() % 3);
    q.wpx = q.call.substr(0, 3);
    q.wae = q.call.substr(0, 2);
    std::snprintf(buf, sizeof buf, "%02u", 1 + u(40));
    q.zone = buf;
    // About three QSOs in four keep an empty dok, so many keys of that order begin alike; iota and
    // state are filled more rarely still.
    if (rng() % 4 == 0) q.dok = std::string(1, c(26)) + std::to_string(rng() % 50);
    std::snprintf(buf, sizeof buf, "%c%c%u%u%c%c", c(18), c(18), u(10), u(10), c(24), c(24));
    q.locator = buf;
    if (rng() % 10 == 0) q.iota = "EU-" + std::to_string(rng() % 200);
    if (rng() % 8 == 0) q.state = std::string{c(26), c(26)};
    q.mode = modes[rng() % 4];
    q.band = bands[rng() % 7];
    // J stands twice among the seven characters, so it is drawn about twice as often as the
    // others, and the last character is a blank.
    q.eqsl = std::string(1, qsl[rng() % 7]);
    all.push_back(std::move(q));
  }
  return all;
}

// Returns a pointer into the QSO itself, valid as long as that QSO stays in place. The index must
// be 0 to 12; it is not checked.
const std::string* qsoField(const Qso& q, int i) {
  const std::string* f[] = {&q.call, &q.date,    &q.time, &q.dxcc,  &q.wpx,  &q.wae, &q.zone,
                            &q.dok,  &q.locator, &q.iota, &q.state, &q.mode, &q.eqsl};
  return f[i];
}

// Appends `n` QSOs to an exclusive work area on `dir`/log.dbf.
void appendQsos(table::WorkArea& w, std::size_t n) {
  // Field positions are looked up once, before the loop, to keep name searches out of the
  // per-record cost. Texts go in raw as generated, the band as a number. Committing is left to the
  // caller.
  const auto& all = qsos(n);
  int pos[13];
  for (int i = 0; i < 13; ++i) pos[i] = w.fieldPos(kQsoFields[i]);
  int band = w.fieldPos("BAND");
  for (std::size_t r = 0; r < n; ++r) {
    w.append();
    for (int i = 0; i < 13; ++i) w.fieldPutRaw(pos[i], *qsoField(all[r], i));
    w.fieldPut(band, all[r].band);
  }
}

struct Sqlite {
  sqlite3* db = nullptr;
  explicit Sqlite(const std::string& path) {
    check(sqlite3_open(path.c_str(), &db), db);
    // IF NOT EXISTS lets the same constructor open a file that is already filled, which
    // BM_SqliteCreateThirteenIndexes relies on.
    std::string create = "CREATE TABLE IF NOT EXISTS log (";
    const auto layout = logLayout();
    for (std::size_t i = 0; i < layout.size(); ++i)
      create += (i ? ", " : "") + layout[i].name + (layout[i].type == 'N' ? " INTEGER" : " TEXT");
    check(sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr), db);
  }
  ~Sqlite() { sqlite3_close(db); }
  void exec(const std::string& sql) {
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db);
  }
  // Names the indexes log1, log2 and so on in list order; the DROP INDEX loop in
  // BM_SqliteCreateThirteenIndexes counts on these names up to log13.
  void createIndexes() {
    int n = 1;
    for (const char* columns : bench::kLogIndexColumns)
      exec("CREATE INDEX log" + std::to_string(n++) + " ON log (" + columns + ")");
  }
  // Band is parameter 1 and the thirteen texts are 2 to 14, hence i + 2 below. Columns that are
  // not listed become NULL. One transaction surrounds the rows, so there is one commit however
  // large n is.
  void insert(std::size_t n) {
    const auto& all = qsos(n);
    std::string sql = "INSERT INTO log (band";
    for (const char* f : kQsoFields) sql += std::string(", ") + f;
    sql += ") VALUES (?";
    for (int i = 0; i < 13; ++i) sql += ", ?";
    sql += ")";
    exec("BEGIN");
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), db);
    for (std::size_t r = 0; r < n; ++r) {
      sqlite3_bind_int(stmt, 1, all[r].band);
      for (int i = 0; i < 13; ++i) {
        const std::string* v = qsoField(all[r], i);
        // No copy is needed: the texts belong to the static list in qsos, which does not change
        // while the rows are inserted.
        sqlite3_bind_text(stmt, i + 2, v->data(), static_cast<int>(v->size()), SQLITE_STATIC);
      }
      check(sqlite3_step(stmt), db);
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    exec("COMMIT");
  }
};

void BM_TableAppendWithThirteenOrders(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  // Generates the QSOs before the timed loop, so that the call inside appendQsos finds them ready.
  qsos(n);
  for (auto _ : state) {
    // The orders are created on the empty table while the clock stands, so the timed part is the
    // appends with their key maintenance and the commit. The folder is held by pointer so that it
    // can be removed before the clock resumes, after the table is closed.
    state.PauseTiming();
    auto dir = std::make_unique<Folder>();
    table::createTable(*dir / "log.dbf", logLayout());
    table::WorkArea w;
    w.use(*dir / "log.dbf", {}, {false, false});
    if (table::createOrders(w, {}, table::testing::logOrderSpecs()) != table::CreateResult::kOk)
      std::abort();
    state.ResumeTiming();
    appendQsos(w, n);
    if (!w.commit()) state.SkipWithError("commit failed");
    state.PauseTiming();
    w.close();
    dir.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TableAppendWithThirteenOrders)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_SqliteInsertWithThirteenIndexes(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  qsos(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<Folder>();
    {
      Sqlite db(*dir / "log.sqlite");
      db.createIndexes();
      state.ResumeTiming();
      db.insert(n);
      // The clock stops before the block ends, so closing the connection is not timed, and the
      // file is closed before its folder is removed.
      state.PauseTiming();
    }
    dir.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SqliteInsertWithThirteenIndexes)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The table is filled and closed before the loop, so the measured part is opening it, building the
// orders from the stored records and committing.
void BM_TableBuildThirteenOrders(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Folder dir;
  table::createTable(dir / "log.dbf", logLayout());
  {
    table::WorkArea w;
    w.use(dir / "log.dbf", {}, {false, false});
    appendQsos(w, n);
    w.commit();
  }
  for (auto _ : state) {
    table::WorkArea w;
    w.use(dir / "log.dbf", {}, {false, false});
    if (table::createOrders(w, {}, table::testing::logOrderSpecs()) != table::CreateResult::kOk)
      std::abort();
    if (!w.commit()) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_TableBuildThirteenOrders)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Rows are inserted before any index exists. Outside a BEGIN, each CREATE INDEX commits on its
// own, so a pass has thirteen commits. The indexes are dropped with the clock stopped, which
// leaves the names free for another pass.
void BM_SqliteCreateThirteenIndexes(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Folder dir;
  {
    Sqlite db(dir / "log.sqlite");
    db.insert(n);
  }
  for (auto _ : state) {
    Sqlite db(dir / "log.sqlite");  // the filled file
    db.createIndexes();
    state.PauseTiming();
    for (int i = 1; i <= 13; ++i) db.exec("DROP INDEX log" + std::to_string(i));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SqliteCreateThirteenIndexes)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
