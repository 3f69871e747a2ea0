// The log in SQLite for side-by-side benchmarks: the same rows as a generated log table, the 13
// log orders as 13 indexes over the same columns, and the engine's cache budget.
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/sqlite_log.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace bench {

// The fields the generated log fills, in the order rows are bound.
inline const char* const kFilledFields[] = {"CALLSIGN", "DATUM", "AZEIT", "DXCC",    "WPX",
                                            "WAE",      "ZONE",  "DOK",   "LOCATOR", "IOTA",
                                            "USSTATE",  "MODE",  "BAND",  "EQSL",    "QSONBR"};

class LogDb {
 public:
  // Opens (creating) the database with the log table, the engine's cache budget and SQLite's
  // default durability (rollback journal, synchronous FULL: a commit is on the disk).
  explicit LogDb(const std::string& path, int cacheKb = kEngineCacheKib) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("sqlite open");
    exec("PRAGMA cache_size = -" + std::to_string(cacheKb));
    exec("PRAGMA busy_timeout = 60000");
    std::string create = "CREATE TABLE IF NOT EXISTS log (";
    const auto layout = table::testing::logLayout();
    for (std::size_t i = 0; i < layout.size(); ++i)
      create += (i ? ", " : "") + layout[i].name + (layout[i].type == 'N' ? " INTEGER" : " TEXT");
    exec(create + ")");
  }
  ~LogDb() { sqlite3_close(db_); }
  LogDb(const LogDb&) = delete;
  LogDb& operator=(const LogDb&) = delete;

  sqlite3* handle() { return db_; }
  void exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
  }
  void createIndexes() {
    int n = 1;
    for (const char* columns : kSqliteLogIndexes)
      exec("CREATE INDEX log" + std::to_string(n++) + " ON log (" + columns + ")");
  }
  // The INSERT of one row's filled fields.
  sqlite3_stmt* prepareInsert() {
    std::string sql = "INSERT INTO log (", values;
    for (const char* f : kFilledFields) {
      sql += std::string(values.empty() ? "" : ", ") + f;
      values += values.empty() ? "?" : ", ?";
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, (sql + ") VALUES (" + values + ")").c_str(), -1, &stmt, nullptr) !=
        SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
    return stmt;
  }
  // Binds the filled fields of the current record of `w` (a log table) and steps.
  void insertCurrent(sqlite3_stmt* stmt, const table::WorkArea& w, const std::vector<int>& pos) {
    for (std::size_t i = 0; i < pos.size(); ++i) {
      std::string raw = w.fieldGetRaw(pos[i]);
      sqlite3_bind_text(stmt, static_cast<int>(i) + 1, raw.data(), static_cast<int>(raw.size()),
                        SQLITE_TRANSIENT);
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    sqlite3_reset(stmt);
  }
  // Copies every record of the log table `w` into the database, in one transaction.
  void copyFrom(table::WorkArea& w) {
    std::vector<int> pos;
    for (const char* f : kFilledFields) pos.push_back(w.fieldPos(f));
    sqlite3_stmt* stmt = prepareInsert();
    exec("BEGIN");
    for (std::uint32_t r = 1; r <= w.lastRec(); ++r) {
      w.goTo(r);
      insertCurrent(stmt, w, pos);
    }
    exec("COMMIT");
    sqlite3_finalize(stmt);
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace bench
