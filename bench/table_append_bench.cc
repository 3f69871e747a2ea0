// Appending generated QSOs (the real 59-field log layout) with the 13 log orders maintained, side
// by side with SQLite inserting the same rows into a table with 13 indexes: both copy all 59
// fields of each QSO from the same source table, both run in one transaction ended by one durable
// commit (the engine syncs table and index, SQLite runs synchronous FULL with its rollback
// journal), and SQLite's page cache is set to the engine's cache budget (272 MB). The CPU time is
// the whole process's, every thread counted. 1,000,000 QSOs for the comparison; 100,000 to
// 3,000,000 for the growth.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/generated_log.h"
#include "bench/sqlite_log.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace {

using Folder = os::testing::ScratchFolder;

// The QSOs to append, generated into their own table; the same seed makes the first n QSOs of
// a larger log those of a log of n, so a table is made again only for a larger count. The area is
// never destroyed: at exit the engine's registries it would still use may be gone.
table::WorkArea& source(std::uint32_t records) {
  static std::unique_ptr<Folder> dir;
  static auto& w = *new table::WorkArea;
  if (!w.used() || w.lastRec() < records) {
    w.close();
    dir = std::make_unique<Folder>();
    if (!table::createTable(*dir / "source.dbf", table::testing::logLayout())) std::abort();
    w.use(*dir / "source.dbf", {}, {false, false});
    bench::appendGeneratedQsos(w, records);
    if (!w.commit()) std::abort();
  }
  return w;
}

void BM_TableAppendWithThirteenOrders(benchmark::State& state) {
  const auto n = static_cast<std::uint32_t>(state.range(0));
  table::WorkArea& from = source(n);
  const int fields = from.fcount();
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<Folder>();
    table::createTable(*dir / "log.dbf", table::testing::logLayout());
    table::WorkArea w;
    w.use(*dir / "log.dbf", {}, {false, false});
    if (table::createOrders(w, {}, table::testing::logOrderSpecs()) != table::CreateResult::kOk)
      std::abort();
    state.ResumeTiming();
    for (std::uint32_t r = 1; r <= n; ++r) {
      from.goTo(r);
      w.append();
      for (int p = 1; p <= fields; ++p) w.fieldPutRaw(p, from.fieldGetRaw(p));
    }
    if (!w.commit()) state.SkipWithError("commit failed");
    state.PauseTiming();
    w.close();
    dir.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TableAppendWithThirteenOrders)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Arg(3000000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_SqliteInsertWithThirteenIndexes(benchmark::State& state) {
  const auto n = static_cast<std::uint32_t>(state.range(0));
  table::WorkArea& from = source(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<Folder>();
    {
      bench::SqliteLog db(*dir / "log.sqlite");
      db.createIndexes();
      sqlite3_stmt* stmt = db.prepareInsertAll();
      state.ResumeTiming();
      db.exec("BEGIN");
      for (std::uint32_t r = 1; r <= n; ++r) {
        from.goTo(r);
        db.insertRecord(stmt, from);
      }
      db.exec("COMMIT");
      sqlite3_finalize(stmt);
      state.PauseTiming();
    }
    dir.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SqliteInsertWithThirteenIndexes)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Arg(3000000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
