// Bulk append of 1,000,000 log records with one commit, side by side with SQLite inserting the same
// rows in one transaction (default journal and synchronous settings: both end durable on disk).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "platform/table/create.h"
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
constexpr struct {
  int field;  // 1-based position in the log layout
  const char* text;
} kFixed[] = {{5, "12:34"}, {7, "SSB"},      {8, "14.205"},  {9, "59"},
              {10, "57"},   {13, "München"}, {14, "JO62QM"}, {22, "DL"}};

Row rowOf(int i) {
  static const xbase::Date day = xbase::Date::fromYmd(2024, 5, 1);
  return {"DL" + std::to_string(i % 10000) + "ABC", day + i % 365, 20, i + 1};
}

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
      for (std::size_t c = 0; c < layout.size(); ++c) {
        int p = static_cast<int>(c) + 1;
        if (layout[c].type == 'N')
          sqlite3_bind_int(stmt, p, 0);
        else if (layout[c].type == 'D')
          sqlite3_bind_null(stmt, p);
        else
          sqlite3_bind_text(stmt, p, "", 0, SQLITE_STATIC);
      }
      sqlite3_bind_text(stmt, 2, r.call.c_str(), static_cast<int>(r.call.size()), SQLITE_TRANSIENT);
      std::string date = xbase::DTOS(r.date);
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

}  // namespace
