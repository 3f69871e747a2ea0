// The generated log in SQLite, for the benchmarks that compare the engine with it: the same
// cache budget as the engine and the same durability (a sync at every commit).
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace bench {

// The engine's own cache budget: 256 MB of index pages (CdxFile, the whole index of a 1M log) and
// 16 MB of records per table (the file registry's pages). SQLite gets the same, in KiB.
constexpr int kEngineCacheKib = (256 + 16) * 1024;

// The 13 log orders as SQLite indexes over the same columns (LEFT(LOCATOR,4) as an expression).
inline const char* const kSqliteLogIndexes[] = {"callsign, datum, azeit",
                                                "dxcc, band, eqsl, mode",
                                                "zone, band, eqsl, mode",
                                                "dok, dxcc, band, eqsl, mode",
                                                "locator, band, eqsl, mode",
                                                "wpx, band, eqsl, mode",
                                                "iota, band, eqsl, mode",
                                                "callsign, band, eqsl, mode",
                                                "substr(locator, 1, 4), band, eqsl, mode",
                                                "wae, band, eqsl, mode",
                                                "callsign, dxcc, datum, azeit",
                                                "callsign, band",
                                                "usstate, band, eqsl, mode"};

inline void sqliteCheck(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(sqlite3_errmsg(db));
}

// One connection with the engine's cache budget and synchronous=FULL (rollback journal): a
// commit is on the disk when it returns, as the engine's commit (fdatasync) is.
struct SqliteLog {
  sqlite3* db = nullptr;
  explicit SqliteLog(const std::string& path) {
    sqliteCheck(sqlite3_open(path.c_str(), &db), db);
    exec("PRAGMA cache_size = -" + std::to_string(kEngineCacheKib));
    exec("PRAGMA synchronous = FULL");
    std::string create = "CREATE TABLE IF NOT EXISTS log (";
    const auto layout = table::testing::logLayout();
    for (std::size_t i = 0; i < layout.size(); ++i)
      create += (i ? ", " : "") + layout[i].name + (layout[i].type == 'N' ? " INTEGER" : " TEXT");
    exec(create + ")");
  }
  ~SqliteLog() { sqlite3_close(db); }
  SqliteLog(const SqliteLog&) = delete;
  SqliteLog& operator=(const SqliteLog&) = delete;
  void exec(const std::string& sql) {
    sqliteCheck(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db);
  }
  void createIndexes() {
    int n = 1;
    for (const char* columns : kSqliteLogIndexes)
      exec("CREATE INDEX log" + std::to_string(n++) + " ON log (" + columns + ")");
  }
  // The INSERT of a whole row, every column bound by bindRecord.
  sqlite3_stmt* prepareInsertAll() {
    std::string sql = "INSERT INTO log VALUES (";
    for (std::size_t i = 0; i < table::testing::logLayout().size(); ++i) sql += i ? ", ?" : "?";
    sqlite3_stmt* stmt = nullptr;
    sqliteCheck(sqlite3_prepare_v2(db, (sql + ")").c_str(), -1, &stmt, nullptr), db);
    return stmt;
  }
  // Binds every field of the current record of `w` (a log table): numbers as integers, the
  // character fields trimmed, dates as DTOS text.
  static void bindRecord(sqlite3_stmt* stmt, const table::WorkArea& w) {
    for (int pos = 1; pos <= w.fcount(); ++pos) {
      std::string raw = w.fieldGetRaw(pos);
      if (w.fieldInfo(pos)->type == 'N') {
        sqlite3_bind_int64(stmt, pos, std::atoll(raw.c_str()));
      } else {
        raw.erase(raw.find_last_not_of(' ') + 1);
        sqlite3_bind_text(stmt, pos, raw.data(), static_cast<int>(raw.size()), SQLITE_TRANSIENT);
      }
    }
  }
  void insertRecord(sqlite3_stmt* stmt, const table::WorkArea& w) {
    bindRecord(stmt, w);
    sqliteCheck(sqlite3_step(stmt), db);
    sqlite3_reset(stmt);
  }
  // Every record of `w` (in record order, so rowid = record number) with all its fields.
  void copyFrom(table::WorkArea& w) {
    exec("BEGIN");
    sqlite3_stmt* stmt = prepareInsertAll();
    for (w.goTop(); !w.eof(); w.skip()) insertRecord(stmt, w);
    sqlite3_finalize(stmt);
    exec("COMMIT");
  }
};

}  // namespace bench
